#!/usr/bin/env python3
"""The memory of idle sessions, as on a school server: COUNT copies of the
program (1,000 unless told), each on a pseudo-terminal of its own and waiting
at the title, then the sum of their /proc/PID/smaps_rollup: the proportional
set (what the sessions cost the machine together) and the anonymous memory
(the program's own heap and mappings), per session.
Usage: bench/idle_sessions_memory.py PROGRAM [COUNT]"""
import os
import pty
import resource
import select
import subprocess
import sys
import time

TITLE_PROMPT = b"continue"  # the end of the title's prompt, its last text written
FIELDS = ("Rss", "Pss", "Pss_Anon", "Anonymous")


def start(program):
    """One session, with its terminal's side for the benchmark."""
    controller, terminal = pty.openpty()
    environment = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor", LC_ALL="C.UTF-8")
    process = subprocess.Popen([program], stdin=terminal, stdout=terminal, stderr=terminal,
                               env=environment, start_new_session=True, close_fds=True)
    os.close(terminal)
    return process, controller


def wait_for_titles(sessions, seconds=60):
    """Reads each terminal until its title's prompt has come (or time runs out)."""
    pending = {controller: b"" for _, controller in sessions}
    deadline = time.monotonic() + seconds
    while pending and time.monotonic() < deadline:
        ready, _, _ = select.select(list(pending), [], [], 1)
        for controller in ready:
            try:
                pending[controller] += os.read(controller, 65536)
            except OSError:
                pending.pop(controller)
                continue
            if TITLE_PROMPT in pending[controller]:
                pending.pop(controller)
    return len(pending) == 0


def rollup(pid):
    figures = {}
    with open(f"/proc/{pid}/smaps_rollup", encoding="ascii") as file:
        for line in file:
            name, _, rest = line.partition(":")
            if name in FIELDS:
                figures[name] = int(rest.split()[0])
    return figures


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 1000
    limit = max(resource.getrlimit(resource.RLIMIT_NOFILE)[0], count + 64)
    resource.setrlimit(resource.RLIMIT_NOFILE, (limit, max(limit, resource.getrlimit(resource.RLIMIT_NOFILE)[1])))
    sessions = []
    try:
        for _ in range(count):
            sessions.append(start(program))
        if not wait_for_titles(sessions):
            sys.exit("idle sessions benchmark: a session's title did not come")
        totals = dict.fromkeys(FIELDS, 0)
        for process, _ in sessions:
            for name, kilobytes in rollup(process.pid).items():
                totals[name] += kilobytes
        print(f"{count} idle sessions of {program}, per session (smaps_rollup):")
        for name in FIELDS:
            print(f"  {name:<10} {totals[name] / count:8.0f} kB")
    finally:
        for process, controller in sessions:
            process.kill()
            process.wait()
            os.close(controller)


if __name__ == "__main__":
    main()
