#!/usr/bin/env bash
# The program inside tmux, drawn by tmux onto the emulated terminal outside:
# the suite's build (made by .ci/run) runs those tests again once tmux is
# installed (without it they are skipped).
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
ensure_packages tmux

ctest --test-dir build -R 'ProgramInTmux' --output-on-failure
