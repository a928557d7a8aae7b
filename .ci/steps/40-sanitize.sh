#!/usr/bin/env bash
# The whole suite, terminal tests included, under the sanitizers, in two builds:
# AddressSanitizer with UndefinedBehaviorSanitizer (g++) on the software
# extended format (so the suite runs on that type too), and
# UndefinedBehaviorSanitizer alone (clang++), which also runs the one test that
# AddressSanitizer cannot start (a child with a capped address space). Both
# are Release builds, so that every target, tests included, is also held
# warning-free where the optimiser warns most (g++'s -Wrestrict at -O3).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086
ensure_packages $test_packages $clang_packages

export UBSAN_OPTIONS=print_stacktrace=1

sanitized_suite() {
  local build=$1
  shift
  cmake -S . -B "$build" "$@"
  cmake --build "$build" -j"$(nproc)"
  # Left to the main build, as neither builds with the sanitizers: the browser
  # tests (their page) and the program built afresh without the test tools.
  ctest --test-dir "$build" -LE 'benchmark|browser' -E '^ProgramBuildsWithoutTestTools$' \
    -j"$(nproc)" --output-on-failure
}

sanitized_suite build-sanitize -DCMAKE_BUILD_TYPE=Release -DQUORVEL_SANITIZE=address,undefined -DQUORVEL_WERROR=ON \
  -DQUORVEL_SOFTWARE_EXTENDED=ON
sanitized_suite build-sanitize-undefined -DCMAKE_BUILD_TYPE=Release -DQUORVEL_SANITIZE=undefined -DQUORVEL_WERROR=ON -DCMAKE_CXX_COMPILER=clang++
