#!/usr/bin/env bash
# The Debian package of both programs (a release build of the two programs,
# tests off, warnings as errors), made with make deb, then checked by lintian,
# unpacked and run by the package test.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
ensure_packages cmake make g++ dpkg-dev file lintian

# The cache keeps the setting for make deb.
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUORVEL_WERROR=ON
make deb
sh tests/package/package_test.sh build-deb
