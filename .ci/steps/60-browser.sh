#!/usr/bin/env bash
# The browser edition: ./run test has built the page and run its tests in
# chromium, Firefox ESR and WebKit beside the terminal program's. Here the page benchmark's
# figures (load time, idle processor time, the notebook's costs) from that run are shown in the log
# with their verdicts (where the goals are judged: noise fails no test),
# not measured again (so no step before this one runs CTest in build/),
# and the browser tests must have been there (finding
# none fails; a listing rewrites ctest's log, so it comes last).
set -euo pipefail
cd "$(dirname "$0")/../.."
sed -n '/^[0-9/]* Test: browser_page_bench$/,/^Test time/p' build/Testing/Temporary/LastTest.log |
  grep -E 'title screen complete|waiting in an entry:|notebook rows|step sweep|audio context never started'
for engine in firefox webkit; do
  sed -n "/^[0-9/]* Test: browser_page_bench_$engine\$/,/^Test time/p" build/Testing/Temporary/LastTest.log |
    grep -E 'title screen complete|waiting in an entry:|notebook rows|step sweep|audio context never started'
done
ctest --test-dir build -L browser -N --no-tests=error | tail -1
