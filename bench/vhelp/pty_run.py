#!/usr/bin/env python3
"""Times programs on a pseudo-terminal of 80x25, as a user would start them: each
run starts the program, waits until its screen shows a text (when asked), types
keys, and waits for the program to end. Prints the median and the mean of the
runs in milliseconds, and fails when a run does not end or exits with an error.

    pty_run.py --runs 20 [--until TEXT] [--keys BYTES] [--stdout-null] -- PROGRAM ARGS...
"""
import argparse
import fcntl
import os
import select
import statistics
import struct
import subprocess
import sys
import termios
import time


def one_run(argv, until, keys, stdout_null, timeout=20.0):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
    env = dict(os.environ, TERM='xterm-256color', LANG='C.UTF-8', COLUMNS='80', LINES='25')
    out = subprocess.DEVNULL if stdout_null else slave
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdin=slave, stdout=out, stderr=slave, env=env, start_new_session=True,
                            close_fds=True)
    os.close(slave)
    seen = b''
    sent = until is None
    if sent and keys:
        os.write(master, keys)
    deadline = start + timeout
    while proc.poll() is None:
        if time.perf_counter() > deadline:
            proc.kill()
            raise SystemExit(f'{argv[0]} did not end within {timeout} s')
        ready, _, _ = select.select([master], [], [], 0.01)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                chunk = b''
            seen = seen[-4096:] + chunk
            if not sent and until.encode() in seen:
                os.write(master, keys)
                sent = True
    elapsed = time.perf_counter() - start
    os.close(master)
    if proc.returncode != 0:
        raise SystemExit(f'{argv[0]} exited with {proc.returncode}')
    if not sent:
        raise SystemExit(f'{argv[0]} never showed {until!r}')
    return elapsed * 1000.0


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--runs', type=int, default=20)
    p.add_argument('--until')
    p.add_argument('--keys', default='')
    p.add_argument('--stdout-null', action='store_true')
    p.add_argument('argv', nargs=argparse.REMAINDER)
    a = p.parse_args()
    argv = a.argv[1:] if a.argv and a.argv[0] == '--' else a.argv
    keys = a.keys.encode().decode('unicode_escape').encode('latin-1')
    one_run(argv, a.until, keys, a.stdout_null)   # warm the caches
    times = [one_run(argv, a.until, keys, a.stdout_null) for _ in range(a.runs)]
    print(f'{statistics.median(times):.2f} {statistics.mean(times):.2f}')


if __name__ == '__main__':
    main()
