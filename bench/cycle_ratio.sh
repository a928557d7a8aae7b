#!/bin/sh
# Runs the cycle benchmark of each extended format and prints what a cycle
# takes on each, and the software format's cost as a ratio to the native one.
# Usage: cycle_ratio.sh BENCHMARK...
set -eu
results=$(for program in "$@"; do
  "$program" --benchmark_format=csv --benchmark_repetitions=5 --benchmark_report_aggregates_only=true |
    awk -F, '$1 ~ /_median"?$/ { gsub(/"/, "", $8); print $8, $4, $5 }'
done)
if [ "$(echo "$results" | grep -c .)" -ne $# ]; then
  echo "a benchmark gave no result" >&2
  exit 1
fi
echo "$results" | awk '{ printf "%s: %.0f %s a cycle (median of 5)\n", $1, $2, $3 }'
echo "$results" | awk '{ time[$1] = $2 } END {
  if ("native" in time && "software" in time) printf "software / native: %.2f\n", time["software"] / time["native"] }'
