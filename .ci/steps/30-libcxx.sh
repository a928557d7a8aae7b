#!/usr/bin/env bash
# The whole suite built by clang++ with libc++ (the standard library of the
# toolchain on macOS), as a Debug build, which no other step makes. Debian's
# GoogleTest is built for libstdc++, so this build compiles it from its sources.
# The one test that builds the program afresh with the compiler alone is left to
# the main build: it would not use libc++. So are the browser tests, whose page
# no C++ compiler of this build makes.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086
ensure_packages $test_packages $clang_packages $libcxx_packages

cmake -S . -B build-libcxx -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DQUORVEL_GTEST_SOURCE=/usr/src/googletest
cmake --build build-libcxx -j"$(nproc)"
# Nothing of libstdc++ may be linked in beside libc++.
if ldd build-libcxx/quorvel build-libcxx/tests/quorvel_unit_tests | grep -q 'libstdc++'; then
  echo "a libc++ build linked libstdc++" >&2
  exit 1
fi
ctest --test-dir build-libcxx -LE 'benchmark|browser' -E '^ProgramBuildsWithoutTestTools$' -j"$(nproc)" \
  --output-on-failure
