#!/usr/bin/env bash
# The school-server guide proven on a real sshd on 127.0.0.1, set up from the
# guide's own lines: its sh blocks (run as root, so without sudo, with the
# guide's /srv/quorvel and program paths moved to this test's) make the
# groups, a class of accounts with their notebooks, and check, empty and
# remove them; its sshd_config blocks configure the server (only the port,
# the host key, the pid file and the paths are this test's). A whole class
# logs in at once and sees the title, a dropped connection ends its program,
# three students finish a pass at once, each into their own notebook alone,
# no student reaches a shell or another's notebook, and a teacher checks the
# class's folder with the example worksheet.
# It needs root (accounts, an sshd that logs users in): elsewhere it says so
# and is skipped, but under CI=true it must run.
# Usage: school_server_test.sh SOURCE_DIR PROGRAM TABLE_PROGRAM
set -euo pipefail
guide=$1/SCHOOL-SERVER.md
program=$2
table=$3
worksheet=$1/examples/left-ventricle-worksheet.txt
students=30
teacher=qvtest-teacher
skip=77

cannot_run() {
  echo "school-server test not run: $1" >&2
  [[ "${CI:-}" == true ]] && exit 1
  exit $skip
}
[[ $(id -u) -eq 0 ]] || cannot_run "it needs root (it makes accounts and starts sshd)"
for tool in /usr/sbin/sshd ssh ssh-keygen tmux python3 useradd userdel groupadd groupdel chpasswd su pgrep tar; do
  command -v "$tool" >/dev/null || cannot_run "$tool is missing (Debian: openssh-server, tmux)"
done

work=$(mktemp -d)
chmod 755 "$work"
# The guide's blocks, as an admin would paste them: the sh blocks one file each.
sshd_blocks=$(awk '/^```sshd_config$/ {inside = 1; next} /^```$/ {inside = 0} inside' "$guide")
awk -v dir="$work" '/^```sh$/ {n++; inside = 1; next} /^```$/ {inside = 0} inside {print > (dir "/guide-" n ".sh")}' "$guide"
blocks=$(find "$work" -name 'guide-*.sh' | wc -l)
[[ $blocks -eq 5 ]] || { echo "the guide has $blocks sh blocks, not 5 (groups, class, check, fresh, leave)" >&2; exit 1; }
group=$(sed -n 's/^Match Group \([a-z_][a-z0-9_-]*\)$/\1/p' <<<"$sshd_blocks")
[[ -n "$group" ]] || { echo "the guide has no 'Match Group' block" >&2; exit 1; }
groups=$(sed -n 's/^sudo groupadd --system \([a-z_][a-z0-9_-]*\)$/\1/p' "$work/guide-1.sh")
teachers=$(sed -n 's/^sudo usermod --append --groups \([a-z_][a-z0-9_-]*\) .*$/\1/p' "$work/guide-1.sh")
[[ " $(tr '\n' ' ' <<<"$groups")" == *" $group "* && -n "$teachers" ]] ||
  { echo "the guide's first sh block makes no groups '$group' and a teachers' one" >&2; exit 1; }
names=$(for ((i = 1; i <= students; ++i)); do printf 'qvtest%02d\n' "$i"; done)
for account in $names $teacher; do
  ! id "$account" >/dev/null 2>&1 || cannot_run "an account '$account' exists already, and this test removes its own"
done
for name in $groups; do
  ! getent group "$name" >/dev/null || cannot_run "a group '$name' exists already, and this test removes its own"
done

folder=$work/srv/quorvel/notebooks
socket="quorvel-school-$$"
# The test's own tmux server, which cleanup ends whenever it runs (never
# the default server, someone else's).
tmux() { command tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  set +e
  tmux kill-server 2>/dev/null
  [[ -f "$work/sshd.pid" ]] && kill "$(cat "$work/sshd.pid")"
  for account in $names $teacher; do
    id "$account" >/dev/null 2>&1 || continue
    while pkill -KILL -u "$account" 2>/dev/null; do sleep 0.1; done
    userdel --remove "$account" 2>/dev/null
  done
  for name in $groups; do groupdel "$name" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# The guide's lines as this test runs them: as root, and on its own paths.
cp "$program" "$work/quorvel"
cp "$table" "$work/quorvel-table"
cp "$worksheet" "$work/left-ventricle-worksheet.txt"
chmod 755 "$work/quorvel" "$work/quorvel-table"
chmod 644 "$work/left-ventricle-worksheet.txt"
own_paths() {
  sed -e 's/\bsudo //g' -e "s|/srv/quorvel|$work/srv/quorvel|g" -e "s|/usr/bin/quorvel|$work/quorvel|g" \
    -e "s|^quorvel-table |$work/quorvel-table |" -e "s| left-ventricle-worksheet.txt | $work/left-ventricle-worksheet.txt |"
}
run_guide() { # run_guide BLOCK [AS_USER]: the guide's block in the test's folder
  own_paths <"$work/guide-$1.sh" >"$work/run-$1.sh"
  if [[ -n "${2:-}" ]]; then
    su -s /bin/bash "$2" -c "cd $work && bash -eu run-$1.sh"
  else
    (cd "$work" && USER=$teacher bash -eu "run-$1.sh")
  fi
}
useradd --create-home --shell /bin/sh "$teacher"
run_guide 1
echo "$names" >"$work/class.txt"
run_guide 2
[[ $(wc -l <"$work/passwords.txt") -eq $students && $(stat -c %a "$work/passwords.txt") == 600 ]] ||
  { echo "passwords.txt does not hold a password for each student, for the teacher alone" >&2; exit 1; }

# A key for the clients so that no one types a password (the host's is this test's).
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key"
for account in $names; do
  home=$(getent passwd "$account" | cut -d: -f6)
  install -d -m 700 -o "$account" -g "$group" "$home/.ssh"
  install -m 600 -o "$account" -g "$group" "$work/client_key.pub" "$home/.ssh/authorized_keys"
done

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
{
  echo "Port $port"
  echo "ListenAddress 127.0.0.1"
  echo "HostKey $work/host_key"
  echo "PidFile $work/sshd.pid"
  own_paths <<<"$sshd_blocks"
} >"$work/sshd_config"
mkdir -p /run/sshd
/usr/sbin/sshd -t -f "$work/sshd_config"
/usr/sbin/sshd -f "$work/sshd_config" -E "$work/sshd.log"

account_of() { printf 'qvtest%02d' "$1"; }
notebook_of() { echo "$folder/$(account_of "$1").csv"; }
# A whole class at once: every client in an 80x25 window of its own, kept
# when its connection ends so that its last words can be read. Student 4
# asks for another's notebook and a shell, and claims to be student 3.
echo 'set-option -g remain-on-exit on' >"$work/tmux.conf"
client=(ssh -p "$port" -i "$work/client_key" -o BatchMode=yes -o StrictHostKeyChecking=no
  -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR)
for ((i = 1; i <= students; ++i)); do
  asks=''
  ((i != 4)) || asks="-o SetEnv=LOGNAME=$(account_of 3) $(account_of 4)@127.0.0.1 cat $(notebook_of 3); exec /bin/sh"
  tmux new-session -d -s "s$i" -x 80 -y 25 "exec ${client[*]} -tt ${asks:-$(account_of "$i")@127.0.0.1}"
done

shows() { tmux capture-pane -p -t "s$1" | grep -q "$2"; }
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
    if login_failed "$i"; then
      failed="$failed $i"
    elif ! shows "$i" 'A Static Simulation of Cardiovascular Mechanics'; then
      still="$still $i"
    fi
  done
  [[ -z "$failed" ]] || fail_for "the connection ended for the students:$failed" "$failed"
  waiting=$still
  [[ -z "$waiting" ]] || sleep 0.1
done
[[ -z "$waiting" ]] || fail_for "no title within 60 s for the students:$waiting" "$waiting"
echo "all $students students see the title"

programs() { pgrep -c -G "$group" -f "^$work/quorvel --notebook" || true; }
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
shows 2 'A MODEL OF CARDIOVASCULAR MECHANICS' && [[ $(programs) -eq $((students - 1)) ]] ||
  { echo "Ctrl+C, Ctrl+Z, Ctrl+\\ or Ctrl+D ended the program or left its title" >&2; exit 1; }
echo "Ctrl+C, Ctrl+Z, Ctrl+\\ and Ctrl+D give no shell"

# Three students at once finish a pass, each typing a task of the worksheet
# (LEFT VENTR., then Enter down to BLOOD VOLUME), and leave. A pass is as
# long as the program's parameter rows (quorvel-table --facts).
declare -A typed=([3]=.5 [4]=.75 [5]=1.5)
rows_of_a_pass=$("$table" --facts | python3 -c 'import json, sys; print(len(json.load(sys.stdin)["parameters"]))')
pass_enters=()
for ((row = 0; row < rows_of_a_pass; ++row)); do pass_enters+=(Enter); done
for i in 3 4 5; do tmux send-keys -t "s$i" Enter; done
within_10s() {
  local tick
  for ((tick = 0; tick < 100; ++tick)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
rows_in() { [[ $(wc -l <"$(notebook_of "$1")") -ge $2 ]]; }
for i in 3 4 5; do
  within_10s shows "$i" 'A MODEL OF CARDIOVASCULAR MECHANICS' || fail_for "no main screen for student $i" "$i"
  tmux send-keys -t "s$i" "${typed[$i]}" "${pass_enters[@]}"
done
for i in 3 4 5; do
  within_10s rows_in "$i" 3 || fail_for "student $i's pass is not in the notebook" "$i"
  tmux send-keys -t "s$i" '*'
done
for ((tick = 0; tick < 100 && $(programs) != students - 4; ++tick)); do sleep 0.1; done
[[ $(programs) -eq $((students - 4)) ]] || { echo "$(programs) programs run after three left" >&2; exit 1; }
for i in 3 4 5; do
  file=$(notebook_of "$i")
  rows=$(tr -d '\r' <"$file")
  [[ $(wc -l <<<"$rows") -eq 3 && $(sed -n 2p <<<"$rows") == 0,1,* && $(sed -n 3p <<<"$rows") == "1,${typed[$i]},"* ]] ||
    { echo "student $i's notebook holds other rows than that student's pass:" >&2; cat "$file" >&2; exit 1; }
done
shows 4 '^Pass,' && { echo "student 4's session showed student 3's notebook" >&2; exit 1; }
for ((i = 1; i <= students; ++i)); do
  file=$(notebook_of "$i")
  [[ $(stat -c '%U %G %a' "$file") == "$(account_of "$i") $teachers 640" ]] ||
    { echo "$file is not its student's, readable by the teachers alone: $(stat -c '%U %G %a' "$file")" >&2; exit 1; }
  ((i <= 5)) || [[ ! -s "$file" ]] || { echo "student $i's notebook has rows of a student who typed none" >&2; exit 1; }
done
echo "three students at once: each notebook holds that student's rows alone"

# Even a student out of the program: no shell through ssh, and the system
# lets no student read, change or list another's notebook, or make a file.
ssh_out=$(timeout 30 "${client[@]}" -T "$(account_of 6)@127.0.0.1" 'echo SHELL-REACHED' </dev/null 2>&1 || true)
[[ $ssh_out != *SHELL-REACHED* ]] || { echo "a command given to ssh ran: $ssh_out" >&2; exit 1; }
for attempt in "cat $(notebook_of 3)" "echo 9 >>$(notebook_of 3)" "ls $folder" ": >$folder/new.csv"; do
  if su -s /bin/sh "$(account_of 4)" -c "$attempt" 2>/dev/null; then
    echo "a student could: $attempt" >&2
    exit 1
  fi
done
echo "no student reaches a shell or another's notebook"

# The teacher's check of the whole class, as a teacher in the teachers' group.
check=$(run_guide 3 "$teacher")
for i in 3 4 5; do
  grep -qx "$(notebook_of "$i"): 1 of 5 tasks done" <<<"$check" ||
    { echo "the teacher's check does not find student $i's task done:" >&2; echo "$check" >&2; exit 1; }
done
grep -qx "Class ($students files): Task 1 done in 1, Task 2 done in 1, Task 3 done in 1, Task 4 done in 0, Task 5 done in 0" \
  <<<"$check" || { echo "the teacher's check of the class is not the three passes:" >&2; echo "$check" >&2; exit 1; }
echo "the teacher's check finds each of the three tasks done"

# Fresh notebooks for the next class, the last ones archived; then the class leaves.
tmux kill-server
for account in $names; do while pkill -KILL -u "$account" 2>/dev/null; do sleep 0.1; done; done
run_guide 4
archive=$(find "$work" -maxdepth 1 -name 'notebooks-*.tar.gz')
[[ $(tar -xzOf "$archive" notebooks/"$(account_of 3)".csv | wc -l) -eq 3 ]] ||
  { echo "the archive does not hold the class's notebooks" >&2; exit 1; }
for ((i = 1; i <= students; ++i)); do
  file=$(notebook_of "$i")
  [[ ! -s "$file" && $(stat -c '%U %G %a' "$file") == "$(account_of "$i") $teachers 640" ]] ||
    { echo "$file is not an empty notebook of its student's for the next class" >&2; exit 1; }
done
echo "fresh notebooks for the next class, the last class's archived"
run_guide 5
for account in $names; do
  ! id "$account" >/dev/null 2>&1 || { echo "$account is still there after the class left" >&2; exit 1; }
done
[[ -z "$(ls -A "$folder")" ]] || { echo "notebooks are left after the class left: $(ls "$folder")" >&2; exit 1; }
echo "a class that has left leaves no account and no notebook"
