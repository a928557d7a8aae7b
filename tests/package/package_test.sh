#!/bin/sh
# The Debian package of a built tree: made by cpack, checked by lintian (no
# errors), unpacked into a scratch root and both programs run from there; and
# cmake --install into a scratch prefix puts programs and manual pages in place.
# Usage: package_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
work=$build/package-test
rm -rf "$work" "$build/package" && mkdir -p "$work"

(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/package/quorvel_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends | grep -q 'libc6' ||
  { echo "no dependencies found for the package" >&2; exit 1; }
lintian --fail-on error "$deb"

dpkg -x "$deb" "$work/root"
for page in quorvel quorvel-table; do
  gzip -t "$work/root/usr/share/man/man1/$page.1.gz"
done
test -s "$work/root/usr/share/doc/quorvel/copyright"
"$work/root/usr/bin/quorvel" --version
"$work/root/usr/bin/quorvel-table" --version
# The cardiac output with the left ventricle half as strong, as the screen shows it.
"$work/root/usr/bin/quorvel-table" --csv CL=.5 | grep -q '^CARDIAC OUTPUT,4828,3808' ||
  { echo "the unpacked quorvel-table does not print the simulator's numbers" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/quorvel bin/quorvel-table share/man/man1/quorvel.1.gz \
  share/man/man1/quorvel-table.1.gz; do
  test -e "$work/prefix/$file" || { echo "cmake --install left out $file" >&2; exit 1; }
done
echo "package and install: fine"
