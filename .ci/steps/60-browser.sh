#!/usr/bin/env bash
# The browser edition: the page built by make web (Debian's emscripten, the
# screen font cut from Debian's DejaVu Sans Mono by fonttools, xterm.js and the
# test packages from npm by the lock file), then its tests in Debian's
# chromium, headless: the page's screens and ends, the shared key scripts
# beside the terminal program (which ./run test has built), and the page's
# benchmark.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/packages.sh
ensure_packages --for "needed to build and test the browser edition" \
  cmake make emscripten fonttools fonts-dejavu-core chromium

# Warnings are errors here too; the cache keeps the setting for make web. The
# configure needs xterm.js, which npm ci (through make) puts in web/node_modules.
make web/node_modules/.package-lock.json
NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=ON
make web
# A configure that finds the page registers the browser tests; finding none fails.
cmake -S . -B build
cmake --build build -j"$(nproc)" --target quorvel_script_screens
ctest --test-dir build -L browser -LE benchmark --no-tests=error --output-on-failure
# The benchmark prints its figures (load time, idle processor time) in the log.
ctest --test-dir build -R "^browser_page_bench$" --no-tests=error --verbose
