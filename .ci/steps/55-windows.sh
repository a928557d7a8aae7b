#!/usr/bin/env bash
# The Windows console edition, cross-built with mingw-w64 and run under wine
# (no Windows machine here):
# - the headless unit tests, the layer's own tests and the extended format's
#   vectors and differential tests, as .exe files;
# - quorvel-table.exe and quorvel.exe's command line against the native
#   programs, run by run, byte for byte;
# - the shared key scripts, and sessions of extreme entries that end in a
#   failure report, typed into quorvel.exe on a pseudo-terminal, every screen
#   and the one left at the end compared cell by cell with the native
#   program's (the classic path, which is what wine's console shows);
# - refused keys typed into quorvel.exe faster than their tones sound (bursts
#   and a held key): the end comes as soon after each.
# The wine prefix lives in the build folder; the first wineboot makes it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086
ensure_packages $test_packages $windows_packages

win=build-windows
cmake -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DBUILD_TESTING=ON \
  -DQUORVEL_GTEST_SOURCE=/usr/src/googletest
cmake --build "$win" -j"$(nproc)"
# The native programs to compare with, and the screens' driver.
cmake -S . -B build
cmake --build build -j"$(nproc)" --target quorvel quorvel-table quorvel_wine_screens \
  quorvel_wine_held_keys

export WINEPREFIX=$PWD/$win/wine-prefix WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
time wineboot -i
# One wine server for the whole step, since a program started while the last
# one's server is shutting down can fail to start: once wineboot's has ended,
# one that stays. Whatever way this step ends, that server ends too.
wineserver -w
wineserver -p
trap 'wineserver -k || true' EXIT

for test in tests/quorvel_unit_tests tests/platform/windows/quorvel_windows_rules_tests \
  tests/extended/quorvel_vectors_tests tests/extended/quorvel_differential_tests; do
  # The vectors test finds its file by the path built in, which wine maps (Z:).
  wine "$win/$test.exe" --gtest_brief=1
done
# The layer's own tests need a console, which wine gives a program on a
# terminal: script(1) makes one. Its output is wine's picture of the console,
# kept in a file and shown without its escape sequences if a test fails.
layer_log=$win/layer-tests.log
if ! script -qec "stty rows 25 cols 80 && wine $win/tests/platform/windows/quorvel_windows_layer_tests.exe" \
  /dev/null </dev/null >"$layer_log"; then
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$layer_log" | tr -d '\r' >&2
  exit 1
fi
echo "the layer's tests on wine's console: passed"
sh tests/platform/windows/agreement.sh "$PWD/build/quorvel-table" "$PWD/$win/quorvel-table.exe" \
  tests/platform/windows/table_scenarios.txt "$win/table-agreement"
sh tests/platform/windows/agreement.sh "$PWD/build/quorvel" "$PWD/$win/quorvel.exe" \
  tests/platform/windows/command_line_scenarios.txt "$win/command-line-agreement"
for scripts in tests/support/key_scripts.txt tests/platform/windows/failure_scripts.txt; do
  build/tests/platform/windows/quorvel_wine_screens "$(command -v wine)" "$win/quorvel.exe" "$scripts"
done
build/tests/platform/windows/quorvel_wine_held_keys "$(command -v wine)" "$win/quorvel.exe"

# One file each, importing only what every Windows has.
for program in quorvel quorvel-table; do
  imports=$(x86_64-w64-mingw32-objdump -p "$win/$program.exe" | sed -n 's/^\tDLL Name: //p' | sort -u | tr '\n' ' ')
  echo "$program.exe imports: $imports"
  [[ $imports == "KERNEL32.dll msvcrt.dll " ]]
done
