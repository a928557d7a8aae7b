#!/usr/bin/env bash
# The release is reproducible: made from clones of the checked-out commit in
# folders of different paths, one after the other, it gives the same bytes.
# The clones' SHA256SUMS are compared, and every file that differs (or is in
# one release only) is named.
# Usage: reproducible_test.sh WORK_DIR [DIST]
# With DIST, a release of the same commit made elsewhere (the checkout's own
# dist/), one clone is built and compared with it; without, two clones.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
commit=$(git -C "$source_dir" rev-parse HEAD)

# release_in FOLDER: a clone of the commit there, and its release; the path of its dist/.
release_in() {
  rm -rf "$1"
  git clone -q --no-checkout "$source_dir" "$1"
  git -C "$1" checkout -q --detach "$commit"
  make -C "$1" release >"$1.log" 2>&1 || { tail -40 "$1.log" >&2; return 1; }
  echo "$1/dist"
}

if [[ $# -ge 2 ]]; then
  first=$(cd "$2" && pwd)
else
  first=$(release_in "$work/first")
fi
second=$(release_in "$work/second-clone-at-a-longer-path")

if cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS"; then
  echo "reproducible: $(wc -l <"$first/SHA256SUMS") files the same in $first and $second"
  exit 0
fi
# The files of either release, each named with what differs.
{ ls "$first"; ls "$second"; } | grep -vx SHA256SUMS | sort -u |
  while read -r file; do
    if [[ ! -e "$first/$file" || ! -e "$second/$file" ]]; then
      echo "not reproducible: $file is in one release only" >&2
    elif ! cmp -s "$first/$file" "$second/$file"; then
      echo "not reproducible: $file differs ($first/$file, $second/$file)" >&2
    fi
  done
exit 1
