# Sourced by ./run and the CI scripts (sh and bash alike):
# ensure_packages [--for REASON] PACKAGE... installs, through apt-get, those of
# the Debian packages that are not installed yet (nothing when all are), as
# root directly and through sudo otherwise, saying what it installs and why.
# (local is not POSIX, but dash, bash, ash and zsh all have it.)
# shellcheck disable=SC3043

# The Debian packages, one named list for each use, given nowhere else: ./run,
# the CI steps and the release take them from here, and a test holds the
# README's two install lines to the program's and the tests' lists.
# The lists are split into names on purpose where they are used.
# shellcheck shell=sh disable=SC2034
program_packages="cmake make g++"
# xmllint and rsvg-convert check and draw the table program's charts.
# tmux runs the program inside it, drawn onto an emulated terminal outside.
test_packages="$program_packages pkg-config libgtest-dev libbenchmark-dev libvterm-dev libxml2-utils librsvg2-bin tmux"
# The browser page: Debian's emscripten builds it, fonttools cuts its screen
# font from DejaVu Sans Mono.
page_packages="emscripten fonttools fonts-dejavu-core"
# The browser edition's tests: chromium, Firefox ESR and WebKit (MiniBrowser
# under WebKitWebDriver, on an Xvfb display) open the page.
browser_packages="$page_packages chromium firefox-esr webkit2gtk-driver xvfb"
# clang++ with the runtimes of its sanitizers and of libFuzzer.
clang_packages="clang libclang-rt-14-dev"
# libc++, and GoogleTest's sources to build for it (or for another processor).
libcxx_packages="libc++-dev libc++abi-dev googletest"
# The release's editions: the Debian packages, the web edition's archive and
# the cross build for 64-bit ARM, with the ARM libraries that package depends on.
release_packages="$program_packages dpkg-dev file zip $page_packages g++-aarch64-linux-gnu"
arm64_library_packages="libc6:arm64 libstdc++6:arm64"
# The release's checks: the packages' (lintian), the menu entry's, and the ARM
# build's tests under qemu-user.
release_check_packages="lintian desktop-file-utils qemu-user googletest"
# The Windows edition: mingw-w64 cross-builds it (the release needs no more),
# wine runs it and its tests (GoogleTest's sources built for it), script(1)
# gives them a terminal.
# The school-server guide's test starts an ssh server of its own (CI only).
server_test_packages="openssh-server"
windows_build_packages="g++-mingw-w64-x86-64"
windows_packages="$windows_build_packages wine wine64 googletest bsdutils"

ensure_packages() {
  local reason='' missing='' package='' as_root=''
  if [ "${1:-}" = --for ]; then
    reason=", $2"
    shift 2
  fi
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing="$missing $package"
  done
  [ -n "$missing" ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Installing needs root (and there is no sudo): as root, run apt-get install$missing" >&2
      return 1
    fi
    as_root=sudo
  fi
  echo "Installing with apt-get${as_root:+ through sudo}:$missing$reason" >&2
  if [ -z "${QUORVEL_APT_UPDATED:-}" ]; then
    $as_root apt-get update
    export QUORVEL_APT_UPDATED=1
  fi
  # $missing is a list of package names: split on purpose.
  # shellcheck disable=SC2086
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
}
