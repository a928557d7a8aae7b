# Sourced by the CI scripts: ensure_packages PACKAGE... installs, through apt-get,
# those of the Debian packages that are not installed yet (nothing when all are).
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  export DEBIAN_FRONTEND=noninteractive
  if [[ -z "${QUORVEL_APT_UPDATED:-}" ]]; then
    apt-get update
    export QUORVEL_APT_UPDATED=1
  fi
  apt-get install -y --no-install-recommends "${missing[@]}"
}
