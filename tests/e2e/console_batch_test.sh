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
# No escape sequence reaches standard output without a screen.
if printf 'q' | "$DEMO" | grep -q $'\e'; then echo "FAIL: escape sequences without a screen"; exit 1; fi
echo "PASS: console_batch_test.sh"
