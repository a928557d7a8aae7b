#!/bin/sh
# ./run in a checkout that was moved, and in one it cannot write to, on a fake
# cmake that refuses a build folder made for another source path as CMake
# does, and a dpkg-query that finds every package installed; and ./run from
# another folder, whose program writes its notebook where the user typed it.
# Usage: run_checkout_test.sh SOURCE_DIR WORK_DIR
# The fakes' scripts are written unexpanded on purpose.
# shellcheck disable=SC2016
set -eu
source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" && chmod 755 "$work"
fakes=$work/bin

printf '#!/bin/sh\nprintf "install ok installed"\n' >"$fakes/dpkg-query"
printf '#!/bin/sh\necho "apt-get must not be needed" >&2\nexit 1\n' >"$fakes/apt-get"
cat >"$fakes/cmake" <<'END'
#!/bin/sh
home="CMAKE_HOME_DIRECTORY:INTERNAL=$(pwd -P)"
if [ "$1" = --build ]; then
  grep -Fqx "$home" "$2/CMakeCache.txt" || {
    echo "CMake Error: The current CMakeCache.txt directory is different" >&2
    exit 1
  }
  printf '#!/bin/sh\necho ran\n[ "${1:-}" != --notebook ] || : >"$2"\n' >"$2/quorvel"
  chmod +x "$2/quorvel"
else
  mkdir -p "$4" && echo "$home" >"$4/CMakeCache.txt" && : >"$4/Makefile"
  echo configured >&2
fi
END
chmod +x "$fakes"/*

# checkout FOLDER: the set-up's two files, in a new checkout at that path.
checkout() {
  mkdir -p "$1/.ci"
  cp "$source_dir/run" "$1/"
  cp "$source_dir/.ci/packages.sh" "$1/.ci/"
}
failures=0
# expect NAME STATUS OUT SAID CHECKOUT [AS...]: ./run's exit status, its
# standard output, and a text its standard error holds.
expect() {
  name=$1 want_status=$2 want_out=$3 said=$4 folder=$5
  shift 5
  status=0
  out=$("$@" env PATH="$fakes:$PATH" sh "$folder/run" 2>"$work/err.txt") || status=$?
  case $(cat "$work/err.txt") in *"$said"*) said_right=yes ;; *) said_right=no ;; esac
  if [ "$status" != "$want_status" ] || [ "$out" != "$want_out" ] || [ $said_right = no ]; then
    echo "$name: status $status, output '$out'; expected $want_status, '$want_out', saying '$said'" >&2
    cat "$work/err.txt" >&2
    failures=$((failures + 1))
  fi
}

checkout "$work/first"
expect "first run" 0 ran configured "$work/first"
mv "$work/first" "$work/moved"
expect "moved checkout" 0 ran "build-program/ was made for the checkout at another path" "$work/moved"
expect "moved checkout, run again" 0 ran "" "$work/moved"
grep -q configured "$work/err.txt" && {
  echo "moved checkout, run again: configured once more" >&2
  failures=$((failures + 1))
}

# A notebook's path is the user's folder's, not the checkout's.
mkdir -p "$work/biology"
(cd "$work/biology" && PATH="$fakes:$PATH" sh ../moved/run --notebook lab1.csv >/dev/null 2>&1)
if [ ! -f "$work/biology/lab1.csv" ] || [ -e "$work/moved/lab1.csv" ]; then
  echo "run from another folder: the notebook is not in the folder it was typed in" >&2
  failures=$((failures + 1))
fi

# Root may write anywhere: the read-only checkout is tried as nobody, in a
# folder of its own that nobody can reach (the build folder may lie below
# one that only root may enter, as /root is).
read_only=$work/read-only as=""
if [ "$(id -u)" -eq 0 ]; then
  read_only=$(mktemp -d)/read-only as="setpriv --reuid=65534 --regid=65534 --clear-groups"
  chmod 755 "${read_only%/*}"
  trap 'chmod -R u+w "$read_only" && rm -rf "${read_only%/*}"' EXIT
fi
checkout "$read_only"
chmod -R a-w "$read_only"
# $as is a command and its options: split on purpose.
# shellcheck disable=SC2086
expect "read-only checkout" 1 "" "./run needs to write build-program/ in $read_only" "$read_only" $as
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || {
  echo "read-only checkout: more than one line" >&2
  failures=$((failures + 1))
}
chmod -R u+w "$read_only"
[ "$failures" -eq 0 ]
