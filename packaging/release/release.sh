#!/usr/bin/env bash
# The release of the checked-out commit, every edition built into dist/:
#   quorvel-VERSION.html            the browser page (make web)
#   quorvel_VERSION_amd64.deb       the Debian package (make deb)
#   quorvel_VERSION_arm64.deb       the same, cross-built for 64-bit ARM (make deb-arm64)
#   quorvel-VERSION-web.zip         the web edition for a school's web site (make web)
#   quorvel-VERSION-windows-x86_64.zip  quorvel.exe and quorvel-table.exe (make windows), the licence, a README.txt
#   quorvel-VERSION.tar.gz          the source (git archive)
#   SHA256SUMS                      over all of them
# The same commit gives the same bytes in any folder at any time: every time
# stamp is the last commit's (SOURCE_DATE_EPOCH), no build path is compiled in,
# and archive members are sorted, with fixed times and owners.
# Made from that source archive, unpacked (where there may be no git), it gives
# the same bytes for every edition but the source archive, which is left out:
# it is the one the release is made from.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
source packaging/release/architecture.sh

version=$(sed -n 's/^project(quorvel VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
# The commit's time: git archive wrote it into the source archive's copy of
# this file; a checkout has only the placeholder, and git.
commit_time=$(cat packaging/release/commit-time)
if [[ $commit_time == "\$Format"* ]]; then
  from_archive=''
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
else
  from_archive=yes
  SOURCE_DATE_EPOCH=$commit_time
fi
export SOURCE_DATE_EPOCH
# Names sorted, zip's local times and file modes the same for everyone.
export LC_ALL=C TZ=UTC
umask 022
dist=dist
web_build=build-web

# shellcheck disable=SC2086
ensure_packages --for "needed to build the release" $release_packages $windows_build_packages
command -v npm >/dev/null 2>&1 || ensure_packages --for "needed to fetch xterm.js" npm
ensure_architecture arm64
# shellcheck disable=SC2086
ensure_packages --for "the 64-bit ARM libraries the arm64 package depends on" $arm64_library_packages

[[ -n $from_archive || -z "$(git status --porcelain --untracked-files=no)" ]] ||
  echo "release: the checkout has changes that are not committed; the source archive holds the commit only" >&2

rm -rf "$dist" && mkdir -p "$dist"
# Each package build brings the page up to date first.
make deb WEB_BUILD="$web_build"
make deb-arm64 WEB_BUILD="$web_build"
cp "$web_build/quorvel.html" "$dist/quorvel-$version.html"
cp build-deb/package/quorvel_*.deb build-deb-arm64/package/quorvel_*.deb "$dist/"

# zip_folder FOLDER ZIP: the folder's files under one top folder named as the
# zip, copied with fixed times and modes, in name order, without the extra
# fields that hold owners and further times (-X).
zip_folder() {
  local top stage
  top=$(basename "$2" .zip)
  stage=$(mktemp -d)
  cp -R "$1" "$stage/$top"
  chmod -R u=rwX,go=rX "$stage/$top"
  find "$stage/$top" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  (cd "$stage" && find "$top" -type f | sort | zip -X -D -q -9 "$stage/out.zip" -@)
  mv "$stage/out.zip" "$2"
  rm -rf "$stage"
}

zip_folder "$web_build/site" "$dist/quorvel-$version-web.zip"
make windows
windows=$(mktemp -d)
cp build-windows-release/quorvel.exe build-windows-release/quorvel-table.exe "$windows/"
# Windows' text files end their lines with CR LF (older Notepad shows LF
# files as one line).
sed 's/$/\r/' LICENSE >"$windows/LICENSE.txt"
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/windows/README.txt.in >"$windows/README.txt"
zip_folder "$windows" "$dist/quorvel-$version-windows-x86_64.zip"
rm -rf "$windows"

if [[ -n $from_archive ]]; then
  echo "release: made from a source archive, which dist/ leaves out (it is that archive)" >&2
else
  git archive --format=tar --prefix="quorvel-$version/" HEAD | gzip -n -9 >"$dist/quorvel-$version.tar.gz"
fi

(cd "$dist" && sha256sum -- quorvel* >SHA256SUMS)
echo "release: $dist/" >&2
(cd "$dist" && ls -l -- *) >&2
