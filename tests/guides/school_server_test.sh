#!/usr/bin/env bash
# The school-server guide's ssh configuration, proven on a real sshd on
# 127.0.0.1: its sshd_config blocks are read from the guide itself (only the
# port, the host key, the pid file and the program's path are this test's),
# its account is made for the test and removed after, a whole class logs in
# at once and sees the title, and a dropped connection ends its program.
# It needs root (an account, an sshd that logs users in): elsewhere it says so
# and is skipped, but under CI=true it must run.
# Usage: school_server_test.sh SOURCE_DIR PROGRAM
set -euo pipefail
guide=$1/SCHOOL-SERVER.md
program=$2
students=30
skip=77

cannot_run() {
  echo "school-server test not run: $1" >&2
  [[ "${CI:-}" == true ]] && exit 1
  exit $skip
}
[[ $(id -u) -eq 0 ]] || cannot_run "it needs root (it makes an account and starts sshd)"
for tool in /usr/sbin/sshd ssh ssh-keygen tmux python3 useradd userdel; do
  command -v "$tool" >/dev/null || cannot_run "$tool is missing (Debian: openssh-server, tmux)"
done

# The guide's blocks, as an admin would paste them.
blocks=$(awk '/^```sshd_config$/ {inside = 1; next} /^```$/ {inside = 0} inside' "$guide")
account=$(sed -n 's/^Match User \([a-z_][a-z0-9_-]*\)$/\1/p' <<<"$blocks")
[[ -n "$account" ]] || { echo "the guide has no 'Match User' block" >&2; exit 1; }
guide_program=$(sed -n 's/^ *ForceCommand \(.*\)$/\1/p' <<<"$blocks")
[[ -n "$guide_program" ]] || { echo "the guide's block has no ForceCommand" >&2; exit 1; }
if id "$account" >/dev/null 2>&1; then
  cannot_run "an account '$account' exists already, and this test removes its own"
fi

work=$(mktemp -d)
chmod 755 "$work"
socket="quorvel-school-$$"
# The test's own tmux server, which cleanup ends whenever it runs (never
# the default server, someone else's).
tmux() { command tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  set +e
  tmux kill-server 2>/dev/null
  [[ -f "$work/sshd.pid" ]] && kill "$(cat "$work/sshd.pid")"
  while pkill -KILL -u "$account" 2>/dev/null; do sleep 0.1; done
  userdel --remove "$account" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The account as the guide makes it (its password is this test's), and a key
# for the clients so that no one types it.
useradd --create-home --shell /bin/sh "$account"
echo "$account:$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')" | chpasswd
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
home=$(getent passwd "$account" | cut -d: -f6)
install -d -m 700 -o "$account" "$home/.ssh"
install -m 600 -o "$account" "$work/client_key.pub" "$home/.ssh/authorized_keys"
# The built program where the account can reach it (the build may lie below
# /root).
install -m 755 "$program" "$work/quorvel"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
{
  echo "Port $port"
  echo "ListenAddress 127.0.0.1"
  echo "HostKey $work/host_key"
  echo "PidFile $work/sshd.pid"
  sed "s|ForceCommand $guide_program\$|ForceCommand $work/quorvel|" <<<"$blocks"
} >"$work/sshd_config"
mkdir -p /run/sshd
/usr/sbin/sshd -t -f "$work/sshd_config"
/usr/sbin/sshd -f "$work/sshd_config" -E "$work/sshd.log"

# A whole class at once: every client in an 80x25 window of its own, kept
# when its connection ends so that its last words can be read.
echo 'set-option -g remain-on-exit on' >"$work/tmux.conf"
for ((i = 1; i <= students; ++i)); do
  tmux new-session -d -s "s$i" -x 80 -y 25 \
    "exec ssh -tt -p $port -i $work/client_key -o BatchMode=yes -o StrictHostKeyChecking=no \
       -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR $account@127.0.0.1"
done

title_shown() { tmux capture-pane -p -t "s$1" | grep -q 'A Static Simulation of Cardiovascular Mechanics'; }
login_failed() { [[ $(tmux display-message -p -t "s$1" '#{pane_dead}') == 1 ]]; }
fail_for() {
  local first
  read -r first _ <<<"$2"
  echo "$1; the first of them shows:" >&2
  tmux capture-pane -p -t "s$first" | grep -v '^$' >&2 || true
  tail -n 20 "$work/sshd.log" >&2
  exit 1
}
waiting=$(seq 1 $students)
for ((tick = 0; tick < 600 && ${#waiting} > 0; ++tick)); do
  still='' failed=''
  for i in $waiting; do
    if login_failed "$i"; then failed="$failed $i"; elif ! title_shown "$i"; then still="$still $i"; fi
  done
  [[ -z "$failed" ]] || fail_for "the connection ended for the students:$failed" "$failed"
  waiting=$still
  [[ -z "$waiting" ]] || sleep 0.1
done
[[ -z "$waiting" ]] || fail_for "no title within 60 s for the students:$waiting" "$waiting"
echo "all $students students see the title"

programs() { pgrep -c -u "$account" -f "^$work/quorvel" || true; }
[[ $(programs) -eq $students ]] || { echo "$(programs) programs run, not $students" >&2; exit 1; }

# A dropped connection: the client dies without a word.
kill -KILL "$(tmux display-message -p -t s1 '#{pane_pid}')"
for ((tick = 0; tick < 100 && $(programs) != students - 1; ++tick)); do sleep 0.1; done
[[ $(programs) -eq $((students - 1)) ]] ||
  { echo "after a dropped connection $(programs) programs run, not $((students - 1))" >&2; exit 1; }
echo "a dropped connection ended its program"

# The keys that give a shell elsewhere are ordinary keys here: the first
# passes the title like any key, and the program stays on its main screen.
tmux send-keys -t s2 C-c C-z 'C-\' C-d
sleep 0.5
tmux capture-pane -p -t s2 | grep -q 'A MODEL OF CARDIOVASCULAR MECHANICS' &&
  [[ $(programs) -eq $((students - 1)) ]] ||
  { echo "Ctrl+C, Ctrl+Z, Ctrl+\\ or Ctrl+D ended the program or left its title" >&2; exit 1; }
echo "Ctrl+C, Ctrl+Z, Ctrl+\\ and Ctrl+D give no shell"
