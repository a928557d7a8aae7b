#!/bin/sh
# ensure_packages, as ./run and the CI use it, on a PATH of fakes: dpkg-query
# knows the packages in $installed, apt-cache those in $archive, apt-get and
# sudo write down how they were called, id says the user is $uid. Only what is
# missing is installed, as root directly, through sudo otherwise, and without
# sudo nothing is tried; asked for what the archive has, the rest is left out.
# Usage: packages_test.sh SOURCE_DIR WORK_DIR
# The fakes' scripts are written unexpanded on purpose.
# shellcheck disable=SC2016
set -eu
source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" "$work/sudo"
fakes=$work/bin calls=$work/calls.txt

cat >"$fakes/dpkg-query" <<'END'
#!/bin/sh
for package in $installed; do
  [ "$package" = "$3" ] && { printf 'install ok installed'; exit 0; }
done
exit 1
END
printf '#!/bin/sh\necho "apt-get $*" >>"$calls"\n' >"$fakes/apt-get"
printf '#!/bin/sh\ncase " $archive " in *" $2 "*) echo "  Candidate: 1.0" ;; esac\n' >"$fakes/apt-cache"
printf '#!/bin/sh\necho "$uid"\n' >"$fakes/id"
printf '#!/bin/sh\necho sudo >>"$calls"\nexec "$@"\n' >"$work/sudo/sudo"
chmod +x "$fakes"/* "$work/sudo/sudo"
# Nothing else on the PATH, so that a real sudo or apt-get cannot be reached.
for tool in sh env grep sed head cat mktemp rm; do ln -s "$(command -v "$tool")" "$fakes/$tool"; done

failures=0
# check NAME UID SUDO INSTALLED STATUS CALLS SAID [OPTION], for ensure_packages
# --for why [OPTION] a b c, with an archive of a and c: its exit status, the
# calls of apt-get and sudo, and a text its standard error holds (nothing at
# all when SAID is empty); with an option, it then says what it left out.
check() {
  path=$fakes
  [ "$3" = sudo ] && path=$fakes:$work/sudo
  : >"$calls"
  status=0
  env -i PATH="$path" calls="$calls" uid="$2" installed="$4" archive="a c" sh -c \
    ". '$source_dir/.ci/packages.sh' && ensure_packages --for why ${8:-} a b c &&
      if [ -n '${8:-}' ]; then echo \"left out:\$not_in_archive\" >&2; fi" 2>"$work/err.txt" ||
    status=$?
  got=$(tr '\n' ';' <"$calls")
  said=$(cat "$work/err.txt")
  case $said in *"$7"*) said_right=yes ;; *) said_right=no ;; esac
  [ -n "$7" ] || [ -z "$said" ] || said_right=no
  if [ "$status" != "$5" ] || [ "$got" != "$6" ] || [ "$said_right" = no ]; then
    echo "$1: status $status, calls '$got'; expected status $5, calls '$6', saying '$7'" >&2
    cat "$work/err.txt" >&2
    failures=$((failures + 1))
  fi
}

install="apt-get install -y --no-install-recommends"
check "all there" 0 sudo "a b c" 0 "" ""
check "root, one missing" 0 sudo "a c" 0 "apt-get update;$install b;" "apt-get: b, why"
check "user with sudo" 1000 sudo "b" 0 "sudo;apt-get update;sudo;$install a c;" \
  "apt-get through sudo: a c, why"
check "user without sudo" 1000 none "" 1 "" "as root, run apt-get install a b c"
check "user without sudo, all there" 1000 none "a b c" 0 "" ""
check "the archive lacks b" 0 sudo "" 0 "apt-get update;$install a c;" "left out: b" --what-the-archive-has
check "the archive lacks b, the rest there" 0 sudo "a c" 0 "apt-get update;" "left out: b" --what-the-archive-has
[ "$failures" -eq 0 ]
