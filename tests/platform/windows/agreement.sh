#!/bin/sh
# A Windows program under wine against the same native program, run by run
# (a scenario file: one run a line, its arguments split at blanks): standard
# output and the chart (chart.svg) byte for byte, the same exit status, and
# the same message on standard error (where Windows' C library ends a line
# with "\r\n").
#   sh tests/platform/windows/agreement.sh NATIVE_PROGRAM WINDOWS_PROGRAM.exe SCENARIOS WORK_FOLDER
set -eu
native=$1 windows=$2 scenarios=$3 work=$4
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
    (cd "$work/$side" && set +e; $program $line </dev/null >out 2>err; echo $? >status)
    tr -d '\r' <"$work/$side/err" >"$work/$side/err.lf"
  done
  for file in out err.lf status chart.svg; do
    if [ -e "$work/native/$file" ] || [ -e "$work/windows/$file" ]; then
      if ! cmp -s "$work/native/$file" "$work/windows/$file"; then
        echo "differs in $file: ${native##*/} $line" >&2
        diff "$work/native/$file" "$work/windows/$file" | head -5 >&2 || true
        failed=$((failed + 1))
      fi
    fi
  done
done <"$scenarios"
echo "${windows##*/}: $runs runs, $failed differences"
[ "$failed" -eq 0 ]
