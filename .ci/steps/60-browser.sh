#!/usr/bin/env bash
# The browser edition: ./run test has built the page and run its tests in
# headless chromium beside the terminal program's; here they must have been
# there (finding none fails), and the page's benchmark prints its figures
# (load time, idle processor time) in the log.
set -euo pipefail
cd "$(dirname "$0")/../.."
ctest --test-dir build -L browser -N --no-tests=error | tail -1
ctest --test-dir build -R "^browser_page_bench$" --no-tests=error --verbose
