# Sourced by ./run and the CI scripts (sh and bash alike):
# ensure_packages [--for REASON] [--what-the-archive-has] PACKAGE... installs,
# through apt-get, those of the Debian packages that are not installed yet
# (nothing when all are), as root directly and through sudo otherwise, saying
# what it installs and why. With --what-the-archive-has, the packages that the
# archive has no version of are left out (in $not_in_archive) and the rest
# installed. Another apt or dpkg at work (unattended upgrades, a second
# checkout's set-up) is waited for, up to 10 minutes.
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
# under WebKitWebDriver, on an Xvfb display) open the page; python3 runs the
# web edition's own server; pdftotext (poppler-utils) reads back the page
# and the worksheet's sheet that chromium prints to PDF.
chromium_packages="chromium poppler-utils"
firefox_packages="firefox-esr"
webkit_packages="webkit2gtk-driver xvfb"
browser_packages="$page_packages python3 $chromium_packages $firefox_packages $webkit_packages"
# The format check of the C++ (CI's), over the files git lists.
format_packages="clang-format git"
# clang++ with the runtimes of its sanitizers and of libFuzzer.
clang_packages="clang libclang-rt-14-dev"
# libc++, and GoogleTest's sources to build for it (or for another processor).
libcxx_packages="libc++-dev libc++abi-dev googletest"
# The release's editions: the Debian packages, the web edition's archive and
# the cross build for 64-bit ARM, with the ARM libraries that package depends on.
release_packages="$program_packages dpkg-dev file zip $page_packages g++-aarch64-linux-gnu"
arm64_library_packages="libc6:arm64 libstdc++6:arm64"
# The suite's line coverage, per room (gcovr reads gcov's counts).
coverage_packages="gcovr"
# The release's checks: the packages' (lintian; hardening-check, from
# devscripts), the menu entry's, the ARM build's tests under qemu-user, and
# the release made again from a clone (git, which the release of a checkout
# uses too).
hardening_check_packages="devscripts"
release_check_packages="lintian desktop-file-utils qemu-user googletest git $hardening_check_packages"
# The Windows edition: mingw-w64 cross-builds it (the release needs no more),
# wine runs it and its tests (GoogleTest's sources built for it), script(1)
# gives them a terminal.
windows_build_packages="g++-mingw-w64-x86-64"
windows_packages="$windows_build_packages wine wine64 googletest bsdutils"
# LibreOffice Calc, headless, opens the CSV files as a teacher's spreadsheet would.
spreadsheet_packages="libreoffice-calc-nogui"
# The school-server guide's test starts an ssh server of its own (CI only).
server_test_packages="openssh-server"

ensure_packages() {
  local reason='' whole=yes missing='' package='' as_root=''
  if [ "${1:-}" = --for ]; then
    reason=", $2"
    shift 2
  fi
  if [ "${1:-}" = --what-the-archive-has ]; then
    whole=''
    shift
  fi
  not_in_archive=''
  for package in "$@"; do
    is_installed "$package" || missing="$missing $package"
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
    apt_get_waiting update || return
    export QUORVEL_APT_UPDATED=1
  fi
  [ -n "$whole" ] || leave_out_what_the_archive_lacks
  [ -n "$missing" ] || return 0
  # $missing is a list of package names: split on purpose.
  # shellcheck disable=SC2086
  apt_get_waiting install -y --no-install-recommends $missing
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Moves the names in $missing that the archive has no version of (apt-cache
# policy names no candidate, or knows no such package) to $not_in_archive.
leave_out_what_the_archive_lacks() {
  local package='' available=''
  for package in $missing; do
    if LC_ALL=C apt-cache policy "$package" 2>/dev/null | grep -q '^ *Candidate: [^(]'; then
      available="$available $package"
    else
      not_in_archive="$not_in_archive $package"
    fi
  done
  missing=$available
}

# apt_get_waiting ARGUMENT...: apt-get with these arguments, as $as_root says,
# tried again while another apt or dpkg holds a lock that it needs, for up to
# 10 minutes, saying once for each holder whose lock it waits for. apt's own
# DPkg::Lock::Timeout covers the dpkg locks only (not the lists' lock that
# update takes), and it says so again every second; its locks are fcntl(2)
# locks, which no shell tool can wait on, so this asks again each second, as
# apt's own timeout does. Its messages are asked for in English, which is
# what the lock's is looked for in.
apt_get_waiting() {
  local errors status=0 holder='' said='' waited=0
  errors=$(mktemp)
  while :; do
    status=0
    $as_root env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$errors" || status=$?
    holder=$(sed -n 's/^E: Could not get lock \([^ ]*\)\. It is held by \(.*\)$/\1, held by \2/p' "$errors" | head -1)
    if [ "$status" -eq 0 ] || [ -z "$holder" ] || [ "$waited" -ge 600 ]; then break; fi
    [ "$holder" = "$said" ] || echo "Waiting up to 10 minutes for another package manager: $holder" >&2
    said=$holder
    sleep 1
    waited=$((waited + 1))
  done
  cat "$errors" >&2
  rm -f "$errors"
  return "$status"
}
