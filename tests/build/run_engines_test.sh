#!/bin/sh
# ./run test on an archive that lacks some of the browser packages (as Ubuntu
# lacks firefox-esr and a chromium that runs), on fakes: dpkg-query finds
# every package installed but the browser edition's, apt-cache and apt-get
# know every package but those in $lacking, and make, cmake and ctest do
# nothing but succeed. For a user the rest is installed, one line names each
# engine left out and why, and the tests run; under CI it fails instead.
# Usage: run_engines_test.sh SOURCE_DIR WORK_DIR
# The fakes' scripts are written unexpanded on purpose; the package lists come
# from .ci/packages.sh.
# shellcheck disable=SC2016,SC1091,SC2154
set -eu
source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" "$work/checkout/.ci"
fakes=$work/bin calls=$work/calls.txt
cp "$source_dir/run" "$work/checkout/"
cp "$source_dir/.ci/packages.sh" "$work/checkout/.ci/"
. "$source_dir/.ci/packages.sh"

cat >"$fakes/dpkg-query" <<'END'
#!/bin/sh
case " $browser_packages " in *" $3 "*) exit 1 ;; esac
printf 'install ok installed'
END
cat >"$fakes/apt-cache" <<'END'
#!/bin/sh
case " $lacking " in *" $2 "*) ;; *) echo "  Candidate: 1.0" ;; esac
END
cat >"$fakes/apt-get" <<'END'
#!/bin/sh
echo "apt-get $*" >>"$calls"
for package in "$@"; do
  case " $lacking " in *" $package "*) echo "E: Unable to locate package $package" >&2 && exit 100 ;; esac
done
END
printf '#!/bin/sh\necho "make $*" >>"$calls"\n' >"$fakes/make"
printf '#!/bin/sh\n[ "$1" = --build ] || { mkdir -p "$4" && : >"$4/Makefile"; }\n' >"$fakes/cmake"
printf '#!/bin/sh\necho "the tests ran"\n' >"$fakes/ctest"
printf '#!/bin/sh\necho 0\n' >"$fakes/id"
chmod +x "$fakes"/*

failures=0
# expect NAME CI LACKING STATUS CALLS SAID: ./run test's exit status, the calls
# of apt-get and make, and the lines of its standard error that say what is
# left out (|-separated); the tests run when it succeeds.
expect() {
  : >"$calls"
  rm -rf "$work/checkout/build"
  status=0
  out=$(env -u QUORVEL_APT_UPDATED PATH="$fakes:$PATH" CI="$2" lacking="$3" calls="$calls" \
    browser_packages="$browser_packages" sh "$work/checkout/run" test 2>"$work/err.txt") || status=$?
  got=$(tr '\n' ';' <"$calls")
  said=$(grep 'left out' "$work/err.txt" | tr '\n' '|') || :
  want_out=''
  [ "$4" -ne 0 ] || want_out="the tests ran"
  if [ "$status" != "$4" ] || [ "$got" != "$5" ] || [ "$said" != "$6" ] || [ "$out" != "$want_out" ]; then
    echo "$1: status $status, calls '$got', saying '$said', output '$out'" >&2
    echo "  expected status $4, calls '$5', saying '$6'" >&2
    cat "$work/err.txt" >&2
    failures=$((failures + 1))
  fi
}

install="apt-get install -y --no-install-recommends"
all=$(echo "$browser_packages" | tr ' ' '\n' | sed 's/^/ /' | tr -d '\n')
without() { echo "$all" | sed "s/ $1\( \|$\)/\1/"; }
expect "archive with every engine" "" "" 0 "apt-get update;$install$all;make web;" ""
expect "no firefox-esr" "" firefox-esr 0 "apt-get update;$install$(without firefox-esr);make web;" \
  "Browser tests in Firefox left out: the package archive has no firefox-esr.|"
expect "neither chromium nor xvfb" "" "chromium xvfb" 0 \
  "apt-get update;$install$(without chromium | sed 's/ xvfb$//');make web;" \
  "Browser tests in chromium left out: the package archive has no chromium.|Browser tests in WebKit left out: the package archive has no xvfb.|"
expect "no emscripten" "" emscripten 0 "apt-get update;$install$(without emscripten);" \
  "Browser tests left out: the package archive has no emscripten.|"
expect "no firefox-esr under CI" true firefox-esr 100 "apt-get update;$install$all;" ""
[ "$failures" -eq 0 ]
