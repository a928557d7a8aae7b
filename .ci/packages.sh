# Sourced by ./run and the CI scripts (sh and bash alike):
# ensure_packages [--for REASON] PACKAGE... installs, through apt-get, those of
# the Debian packages that are not installed yet (nothing when all are), as
# root directly and through sudo otherwise, saying what it installs and why.
# (local is not POSIX, but dash, bash, ash and zsh all have it.)
# shellcheck disable=SC3043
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
