#!/usr/bin/env bash
# Each libFuzzer target for about a minute, from the seeds in fuzz/corpus; any
# input that breaks a target's invariants fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
ensure_packages cmake make g++ clang libclang-rt-14-dev

fuzz/run 60
