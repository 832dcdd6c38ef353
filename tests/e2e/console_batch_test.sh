#!/usr/bin/env bash
# Input that is not a terminal: key events from the bytes, line feed as
# Enter, no screen, and the end of input reported.
set -u
DEMO=${VIRNO_BUILD:?}/tests/console_demo
got=$(printf 'ab\ncd\r\n\e[A\e[1;5D\xc3\xa9' | "$DEMO")
want=$'a\nb\nenter\nc\nd\nenter\ncuru\nc-curl\nASCII 130\nend'
if [ "$got" != "$want" ]; then
    echo "FAIL: batch keys"; diff <(echo "$want") <(echo "$got"); exit 1
fi
# A script longer than the key queue holds loses no key.
count=$(head -c 100000 /dev/zero | tr '\0' 'a' | "$DEMO" | grep -c '^a$')
[ "$count" = 100000 ] || { echo "FAIL: $count of 100000 keys arrived"; exit 1; }
# No escape sequence reaches standard output without a screen.
if printf 'q' | "$DEMO" | grep -q $'\e'; then echo "FAIL: escape sequences without a screen"; exit 1; fi

# Reading a pipe that stays open, the program is idle: one SIGINT is Break,
# a second one ends it through its end-of-run work.
dir=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/in"
DEMO_PID_FILE=$dir/pid DEMO_DONE_FILE=$dir/done "$DEMO" < "$dir/in" > "$dir/out" &
demo=$!
exec 3> "$dir/in"
printf 'a\n' >&3
for _ in $(seq 100); do [ -s "$dir/pid" ] && grep -q enter "$dir/out" 2>/dev/null && break; sleep 0.05; done
kill -INT $demo
sleep 0.1
kill -0 $demo 2>/dev/null || { echo "FAIL: one SIGINT ended the program"; exit 1; }
kill -INT $demo
for _ in $(seq 100); do kill -0 $demo 2>/dev/null || break; sleep 0.05; done
if kill -0 $demo 2>/dev/null; then kill $demo; echo "FAIL: a second SIGINT did not end the program"; exit 1; fi
[ "$(cat "$dir/done" 2>/dev/null)" = "terminated 2" ] || { echo "FAIL: end-of-run work saw '$(cat "$dir/done" 2>/dev/null)'"; exit 1; }
echo "PASS: console_batch_test.sh"
