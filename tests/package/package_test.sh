#!/bin/sh
# The Debian package of a built tree (made by make deb or make deb-arm64):
# checked by lintian (no errors, no warnings), unpacked into a scratch root and
# both programs run from there (through qemu-user for a package of another
# processor) and checked by hardening-check, its manual pages with the
# version, its desktop entry valid, the browser page and the example
# worksheet in place; and cmake
# --install into a scratch prefix puts the same in place.
# Usage: package_test.sh BUILD_DIR
set -eu
. "$(dirname "$0")/../../.ci/packages.sh"
# shellcheck disable=SC2086
ensure_packages --for "needed to check the packaged programs' hardening" $hardening_check_packages
build=$(cd "$1" && pwd)
work=$build/package-test
rm -rf "$work" && mkdir -p "$work"

deb=$(ls "$build"/package/quorvel_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends | grep -q 'libc6' ||
  { echo "no dependencies found for the package" >&2; exit 1; }
if dpkg-deb --field "$deb" Description | grep -q 'at once'; then
  echo "the description says the equilibrium shows at once (it follows the ninth row)" >&2
  exit 1
fi
lintian --fail-on error,warning "$deb"

# The programs of a package for another processor run through qemu-user.
case $(dpkg-deb --field "$deb" Architecture) in
  "$(dpkg --print-architecture)") run_program= ;;
  arm64) run_program="qemu-aarch64 -L /usr/aarch64-linux-gnu" ;;
  *) echo "no way to run the programs of $deb here" >&2; exit 1 ;;
esac
version=$(dpkg-deb --field "$deb" Version)

# check_tree ROOT: what the package and an install put under the prefix ROOT.
check_tree() {
  for page in quorvel quorvel-table; do
    zcat "$1/share/man/man1/$page.1.gz" | grep -q "^\.TH .*\"QUORVEL $version\"" ||
      { echo "$1: the manual page of $page does not carry the version $version" >&2; exit 1; }
  done
  test -s "$1/share/doc/quorvel/copyright"
  desktop-file-validate "$1/share/applications/quorvel.desktop"
  grep -qx 'Terminal=true' "$1/share/applications/quorvel.desktop"
  grep -qx 'Icon=quorvel' "$1/share/applications/quorvel.desktop"
  cmp "$1/share/icons/hicolor/512x512/apps/quorvel.png" \
    "$(sed -n 's/^QUORVEL_ICON:FILEPATH=//p' "$build/CMakeCache.txt")"
  cmp "$1/share/quorvel/quorvel.html" "$(sed -n 's/^QUORVEL_PAGE:FILEPATH=//p' "$build/CMakeCache.txt")"
  $run_program "$1/bin/quorvel" --version | grep -qx "quorvel $version" ||
    { echo "$1: quorvel --version does not say $version" >&2; exit 1; }
  # The cardiac output with the left ventricle half as strong, as the screen shows it.
  $run_program "$1/bin/quorvel-table" --csv CL=.5 | grep -q '^CARDIAC OUTPUT,4828,3808' ||
    { echo "$1: quorvel-table does not print the simulator's numbers" >&2; exit 1; }
  $run_program "$1/bin/quorvel-table" --csv --key \
    --worksheet "$1/share/doc/quorvel/examples/left-ventricle-worksheet.txt" | grep -q '^1,CL=.5,3808,' ||
    { echo "$1: the example worksheet's key is not the simulator's numbers" >&2; exit 1; }
}

dpkg -x "$deb" "$work/root"
check_tree "$work/root/usr"
# Built with what Debian 12's dpkg-buildflags gives for hardening (stack
# protector, _FORTIFY_SOURCE, RELRO, BIND_NOW, PIE); control-flow protection
# is not among that, so it is not asked for here.
hardening-check --nocfprotection "$work/root/usr/bin/quorvel" "$work/root/usr/bin/quorvel-table"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"
echo "package and install: fine"
