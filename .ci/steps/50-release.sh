#!/usr/bin/env bash
# The release (make release), whose builds serve the checks of the packages and
# of 64-bit ARM too:
# - both Debian packages checked by lintian, unpacked and run by the package
#   test (the arm64 one through qemu-user);
# - 64-bit ARM, where long double is not the x87 format and the extended format
#   is computed in software: the release's cross build gets the headless tests
#   and the stored vectors, run under qemu-user (binfmt need not be set up);
#   then the main build's end-to-end program tests start its ARM program through qemu;
# - the release made again from its source archive, unpacked at another path
#   with git out of reach, gives the same bytes (but for that archive).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086
ensure_packages $test_packages $release_check_packages

time make release
sh tests/package/package_test.sh build-deb
# The Windows zip's texts have Windows' line ends on every line.
python3 - dist/quorvel-*-windows-x86_64.zip <<'CHECK'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    for name in archive.namelist():
        if name.endswith(".txt"):
            lines = archive.read(name).split(b"\n")[:-1]
            assert lines and all(line.endswith(b"\r") for line in lines), f"{name}: a line without CR LF"
CHECK
sh tests/package/package_test.sh build-deb-arm64

# The tests beside the release's programs: its libraries are not built again.
arm=build-deb-arm64
cmake -S . -B "$arm" -DBUILD_TESTING=ON -DQUORVEL_GTEST_SOURCE=/usr/src/googletest
cmake --build "$arm" -j"$(nproc)" --target quorvel_unit_tests quorvel_vectors_tests \
  quorvel_windows_rules_tests
# qemu-user keeps a capped address space (RLIMIT_AS) to itself: the program it
# runs can map beyond it, so that death test cannot fail there as it should.
# And a write into a pipe with no reader never ends the child under qemu-user
# (it waits for ever): the SIGPIPE test runs on the build machine alone.
ctest --test-dir "$arm" -j"$(nproc)" --output-on-failure --timeout 300 \
  -E '^(TextBuildersDeathTest\.NoRoomForTheTextIsErrorFourteenAtItsPlace|TerminalSignalDeathTest\.OutputWithNoReaderEndsTheRunAndGivesTheTerminalBack)$'

under_qemu=$PWD/$arm/quorvel-under-qemu
printf '#!/bin/sh\nexec /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu %s "$@"\n' \
  "$PWD/$arm/quorvel" >"$under_qemu"
chmod +x "$under_qemu"
cmake -S . -B build
cmake --build build -j"$(nproc)" --target quorvel_terminal_tests
QUORVEL_TEST_PROGRAM=$under_qemu build/tests/program/quorvel_terminal_tests \
  --gtest_filter='Program*:*ProgramColourTest.*:*TableAgreement.*'

# A checkout with changes not committed is not the commit a clone gets: a
# clone's release then, and one from its source archive.
if [[ -z "$(git status --porcelain --untracked-files=no)" ]]; then
  time bash tests/package/reproducible_test.sh build-reproducible dist
else
  time bash tests/package/reproducible_test.sh build-reproducible
fi
