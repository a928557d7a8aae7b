#!/usr/bin/env bash
# Line coverage, as a figure to read and not a gate: the C++ suite (the
# terminal tests included; not the browser tests, which run the page's
# WebAssembly, nor the benchmarks, nor the set-up's and guides' scripts) in a
# build instrumented by g++ (--coverage, unoptimised), then each room's share
# of lines run, the rooms below 90 % named. A test failing here fails the
# step as in any build. It prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086
ensure_packages $test_packages $coverage_packages

started=$(date +%s)
build="build-coverage"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage -DQUORVEL_WERROR=ON
cmake --build "$build" -j"$(nproc)"
find "$build" -name '*.gcda' -delete
# Three tests run a program that cannot write its counts (as another user,
# under a file size limit): its messages about that would land in the output
# they compare, or the limit's signal ends it as it writes them at its exit.
# The main build runs them.
ctest --test-dir "$build" -LE 'benchmark|browser' -j"$(nproc)" \
  -E '^(ProgramBuildsWithoutTestTools|SetUp.*|Readme.*|SchoolServerGuideServesAClass|NotebookTest.AFileWithoutPermissionIsRefused|TableProgram.AChartCutShortLeavesTheOldChartAndNoPartOfTheNew|HostileEnd.TheFileSizeLimitLosesARowAsAFullDiskDoes)$'

# Every source file's counts, then summed by room: a folder of src/, or of
# src/platform/ for a platform's layer. Only what this build compiles is
# counted (not the page's layer, nor the Windows console's but its rules);
# the benchmarks' second build of the model, for the other extended format,
# is left out (gcovr cannot merge its functions with the model's own).
gcovr --root . --filter 'src/' --object-directory "$build" --exclude-directories "$build/bench" \
  --exclude-directories "$build/CMakeFiles/[0-9]" --json-summary "$build/coverage.json" "$build"
python3 - "$build/coverage.json" <<'PYTHON'
import json, sys
rooms = {}
for entry in json.load(open(sys.argv[1]))["files"]:
    parts = entry["filename"].split("/")
    room = "/".join(parts[:3] if parts[1] == "platform" else parts[:2])
    total, covered = rooms.get(room, (0, 0))
    rooms[room] = (total + entry["line_total"], covered + entry["line_covered"])
low = []
for room, (total, covered) in sorted(rooms.items()):
    share = 100.0 * covered / total if total else 100.0
    print(f"line coverage {room:24} {share:5.1f} %  ({covered} of {total} lines)")
    if share < 90.0:
        low.append(room)
total = sum(t for t, _ in rooms.values())
covered = sum(c for _, c in rooms.values())
print(f"line coverage {'all rooms':24} {100.0 * covered / total:5.1f} %  ({covered} of {total} lines)")
print("rooms below 90 %: " + (", ".join(low) if low else "none"))
PYTHON
echo "coverage step: $(($(date +%s) - started)) s"
