#!/bin/sh
# ensure_packages while another package manager holds apt's locks, on the real
# apt-get but a throwaway state of its own (APT_CONFIG): no sources, one
# package installed, and another process holding the lists' lock (that update
# takes) for 3 s and dpkg's frontend lock (that install takes) for 6 s. Both
# steps wait, each saying once for which process, and the install goes on.
# Usage: apt_lock_test.sh SOURCE_DIR WORK_DIR
set -eu
source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" "$work/dpkg" "$work/lists/partial" \
  "$work/cache/archives/partial" "$work/sources.list.d" "$work/apt.conf.d" "$work/log"
: >"$work/sources.list"
package=quorvel-lock-test
printf 'Package: %s\nStatus: install ok installed\nArchitecture: all\nVersion: 1.0\nMaintainer: nobody <nobody@example.org>\nDescription: a package that is there\n' \
  "$package" >"$work/dpkg/status"
cat >"$work/apt.conf" <<END
Dir::State::status "$work/dpkg/status";
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.list.d";
Dir::Etc::Parts "$work/apt.conf.d";
Dir::Log "$work/log";
END
# As root, whoever runs this: the throwaway state is this user's own.
printf '#!/bin/sh\necho 0\n' >"$work/bin/id" && chmod +x "$work/bin/id"

# The holder takes each lock as apt does (fcntl, the whole file), says so on
# the fifo, and lets each go after its time. struct flock as on 64-bit Linux.
# Only perl-base (essential, always there) is used: no Time::HiRes.
mkfifo "$work/held"
perl -e '
  use Fcntl;
  my ($held, %seconds) = @ARGV;
  my %handles;
  for my $file (keys %seconds) {
    open($handles{$file}, ">>", $file) or die "$file: $!";
    my $lock = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
    fcntl($handles{$file}, F_SETLK, $lock) or die "locking $file: $!";
  }
  open(my $fifo, ">", $held) or die; print $fifo "held\n"; close($fifo);
  my $past = 0;
  for my $file (sort { $seconds{$a} <=> $seconds{$b} } keys %seconds) {
    select(undef, undef, undef, $seconds{$file} - $past);
    $past = $seconds{$file};
    close($handles{$file});
  }' "$work/held" "$work/lists/lock" 3 "$work/dpkg/lock-frontend" 6 &
holder=$!
read -r _ <"$work/held"

start=$(date +%s)
status=0
env PATH="$work/bin:$PATH" APT_CONFIG="$work/apt.conf" QUORVEL_APT_UPDATED='' sh -c \
  ". '$source_dir/.ci/packages.sh' && ensure_packages --for why $package" >"$work/out.txt" 2>"$work/err.txt" ||
  status=$?
took=$(($(date +%s) - start))
wait "$holder"

failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}
[ "$status" -eq 0 ] || fail "ensure_packages failed ($status) instead of waiting"
[ "$took" -ge 5 ] || fail "ensure_packages took $took s, less than the locks were held"
grep -q "$package is already the newest version" "$work/out.txt" || fail "the install did not go on"
for lock in lists/lock dpkg/lock-frontend; do
  said=$(grep -c "^Waiting up to 10 minutes for another package manager: $work/$lock, held by process $holder (perl)$" \
    "$work/err.txt") || :
  [ "$said" -eq 1 ] || fail "said $said times that it waits for $lock held by process $holder, not once"
done
[ "$failures" -eq 0 ] || { cat "$work/err.txt" "$work/out.txt" >&2; exit 1; }
