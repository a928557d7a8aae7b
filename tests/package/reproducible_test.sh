#!/usr/bin/env bash
# The release is reproducible: made from a clone of the checked-out commit,
# and then from that release's source archive, unpacked in a folder of a
# longer path with git out of reach (as a distribution's packager makes it),
# it gives the same bytes. The source archive is the one file the second
# release leaves out; the other files' SHA256SUMS lines are compared, and
# every file that differs (or is in one release only) is named.
# Usage: reproducible_test.sh WORK_DIR [DIST]
# With DIST, a release of the same commit made elsewhere (the checkout's own
# dist/) is the first release, and no clone is built.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
commit=$(git -C "$source_dir" rev-parse HEAD)

# release_in FOLDER: make release there; the path of its dist/.
release_in() {
  make -C "$1" release >"$1.log" 2>&1 || { tail -40 "$1.log" >&2; return 1; }
  echo "$1/dist"
}

# A PATH of links to every command on this one but git's.
without_git=$work/path-without-git
rm -rf "$without_git" && mkdir -p "$without_git"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  for command in "$folder"/*; do
    name=${command##*/}
    [[ $name == git* || -e $without_git/$name || ! -x $command ]] || ln -s "$command" "$without_git/$name"
  done
done

if [[ $# -ge 2 ]]; then
  first=$(cd "$2" && pwd)
else
  rm -rf "$work/clone"
  git clone -q --no-checkout "$source_dir" "$work/clone"
  git -C "$work/clone" checkout -q --detach "$commit"
  first=$(release_in "$work/clone")
fi
unpacked=$work/unpacked-source-archive-at-a-longer-path
rm -rf "$unpacked" && mkdir -p "$unpacked"
archive=$(cd "$first" && ls quorvel-*.tar.gz)
tar -xzf "$first/$archive" -C "$unpacked" --strip-components=1
second=$(PATH=$without_git release_in "$unpacked")

if [[ -e "$second/$archive" ]]; then
  echo "not reproducible: the release from $archive holds a source archive of its own" >&2
  exit 1
fi
if cmp -s <(grep -v "  $archive\$" "$first/SHA256SUMS") "$second/SHA256SUMS"; then
  echo "reproducible: $(wc -l <"$second/SHA256SUMS") files the same in $first and $second (made from $archive, no git)"
  exit 0
fi
# The files of either release, each named with what differs.
{ ls "$first"; ls "$second"; } | grep -vx -e SHA256SUMS -e "$archive" | sort -u |
  while read -r file; do
    if [[ ! -e "$first/$file" || ! -e "$second/$file" ]]; then
      echo "not reproducible: $file is in one release only" >&2
    elif ! cmp -s "$first/$file" "$second/$file"; then
      echo "not reproducible: $file differs ($first/$file, $second/$file)" >&2
    fi
  done
exit 1
