#!/usr/bin/env bash
# Each libFuzzer target for about a minute (the two arithmetic ones also on the
# software extended format), from the seeds in fuzz/corpus, one per core; any
# input that breaks a target's invariants fails the step.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086
ensure_packages $program_packages $clang_packages

fuzz/run 60
