#!/bin/sh
# quorvel-table.exe under wine against the native quorvel-table, run by run
# (tests/windows/table_scenarios.txt): standard output and the chart byte for
# byte, the same exit status, and the same message on standard error (where
# Windows' C library ends a line with "\r\n").
#   sh tests/windows/table_agreement.sh NATIVE_TABLE WINDOWS_TABLE.exe WORK_FOLDER
set -eu
native=$1 windows=$2 work=$3
scenarios=$(dirname "$0")/table_scenarios.txt
mkdir -p "$work/native" "$work/windows"
runs=0 failed=0
while IFS= read -r line; do
  case $line in '#'* | '') continue ;; esac
  runs=$((runs + 1))
  # Each in its own folder, where the chart (chart.svg) goes.
  for side in native windows; do
    rm -f "$work/$side/chart.svg"
    if [ $side = native ]; then program=$native; else program="wine $windows"; fi
    # shellcheck disable=SC2086 # the arguments are split at blanks on purpose
    (cd "$work/$side" && set +e; $program $line >out 2>err; echo $? >status)
    tr -d '\r' <"$work/$side/err" >"$work/$side/err.lf"
  done
  for file in out err.lf status chart.svg; do
    if [ -e "$work/native/$file" ] || [ -e "$work/windows/$file" ]; then
      if ! cmp -s "$work/native/$file" "$work/windows/$file"; then
        echo "differs in $file: quorvel-table $line" >&2
        failed=$((failed + 1))
      fi
    fi
  done
done <"$scenarios"
echo "quorvel-table.exe: $runs runs, $failed differences"
[ "$failed" -eq 0 ]
