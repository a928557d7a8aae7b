#!/usr/bin/env bash
# The CSV files in a real spreadsheet: LibreOffice Calc, headless, opens the
# notebook and a sweep's table in both forms, with the import's separators
# alone and its default of comma, semicolon and tab. ./run test left the test
# out where LibreOffice was missing; here it is installed, the build
# configured again to find it, and the test required.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086 # a list of package names
ensure_packages --for "to open the CSV files in a spreadsheet" $spreadsheet_packages
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target quorvel quorvel-table
ctest --test-dir build -L spreadsheet --no-tests=error --output-on-failure
