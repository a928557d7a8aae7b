#!/bin/sh
# The program builds and starts with CMake and a compiler alone: a configure
# with the tests off, and GoogleTest, Google Benchmark and pkg-config made
# unfindable, must look for none of them, build the program and start it.
# Usage: program_alone_test.sh SOURCE_DIR WORK_DIR CXX_COMPILER [CMAKE_OPTION...]
set -eu
source_dir=$1 work=$2 compiler=$3
shift 3
rm -rf "$work" && mkdir -p "$work"
trace=$work/configure-trace.txt
cmake -S "$source_dir" -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON \
  "$@" --trace --trace-redirect="$trace" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
# Every command the configure ran is in the trace, the project's own first.
if grep -Ei 'find_package\((GTest|GMock|benchmark|PkgConfig)|pkg_check_modules\(' "$trace"; then
  echo "the configure looked for a test tool (above)" >&2
  exit 1
fi
cmake --build "$work/build" -j4 --target quorvel >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
version=$("$work/build/quorvel" --version)
echo "quorvel --version: $version"
case $version in
*[0-9].[0-9]*) ;;
*) echo "no version from --version" >&2; exit 1 ;;
esac
