# Sourced by the release and its CI step (bash):
# ensure_architecture ARCH adds a Debian architecture to dpkg (multiarch), so
# that ARCH's libraries can be installed beside the machine's own; nothing
# when it is there already. As root directly, through sudo otherwise.
ensure_architecture() {
  local as_root=''
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  [[ "$(id -u)" -eq 0 ]] || as_root=sudo
  echo "Adding the Debian architecture $1 to dpkg${as_root:+ through sudo}, for its libraries" >&2
  $as_root dpkg --add-architecture "$1"
  # Its package lists come with the next install.
  unset QUORVEL_APT_UPDATED
}
