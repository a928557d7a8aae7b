#!/usr/bin/env bash
# 64-bit ARM, where long double is not the x87 format and the extended format
# is computed in software: cross-built with Debian's g++-aarch64-linux-gnu and
# run under qemu-user (binfmt need not be set up). The headless tests and the
# stored vectors run there; then the main build's end-to-end program tests
# start the ARM program through qemu.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
ensure_packages cmake make g++ g++-aarch64-linux-gnu qemu-user googletest pkg-config libvterm-dev \
  libgtest-dev libbenchmark-dev

build=build-aarch64
# Release: no debugging information to write, half the build time.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Release \
  -DQUORVEL_WERROR=ON -DQUORVEL_GTEST_SOURCE=/usr/src/googletest
cmake --build "$build" -j"$(nproc)" --target quorvel quorvel_unit_tests quorvel_vectors_tests
# qemu-user keeps a capped address space (RLIMIT_AS) to itself: the program it
# runs can map beyond it, so that death test cannot fail there as it should.
ctest --test-dir "$build" -j"$(nproc)" --output-on-failure \
  -E '^TextBuildersDeathTest\.NoRoomForTheTextIsErrorFourteenAtItsPlace$'

under_qemu=$PWD/$build/quorvel-under-qemu
printf '#!/bin/sh\nexec /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu %s "$@"\n' \
  "$PWD/$build/quorvel" >"$under_qemu"
chmod +x "$under_qemu"
cmake -S . -B build
cmake --build build -j"$(nproc)" --target quorvel_terminal_tests
QUORVEL_TEST_PROGRAM=$under_qemu build/tests/terminal/quorvel_terminal_tests \
  --gtest_filter='CommandLine.*:Program*:*ProgramColourTest.*:*TableAgreement.*'
