#!/usr/bin/env bash
# The C++ as .clang-format describes it (clang-format 14, Debian 12's): the
# hand-kept tables that it would undo stand between clang-format off and on.
# Other versions format some lines otherwise, so this is CI's check, not a
# test of a user's build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
# shellcheck disable=SC2086
ensure_packages --for "the format check" $format_packages
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "every C++ file as .clang-format describes it"
