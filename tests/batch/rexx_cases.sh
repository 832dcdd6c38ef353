#!/bin/bash
# The external REXX interpreter as the real editor reports it: QUERY
# REXXVERSION with the interpreter library, with each interpreter choice, and
# without a library (error 153).
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

printf 'x\n' > f.txt
query() { printf 'query rexxversion\nqquit\n' | "$@" 2>&1; }

out=$(query "$BIN" f.txt)
rc=$?
expect_eq "exit code" 0 "$rc"
[[ "$out" =~ ^rexxversion\ REXXSAA\ [0-9]+\.[0-9]{2}\ $ ]] || fail "REXXSAA items: got [$out]"

out=$(query "$BIN" f.txt "(rexxsaa")
[[ "$out" =~ ^rexxversion\ REXXSAA\ [0-9]+\.[0-9]{2}\ $ ]] || fail "rexxsaa option: got [$out]"
expect_eq "prexx option" "rexxversion REXX/Personal 3.0 " "$(query "$BIN" f.txt "(prexx")"

expect_eq "no library" "Error 153: REXX not accessible" \
  "$(query env VIRNO_REXX_LIBRARY="$work/missing.so" "$BIN" f.txt)"

[ "$failures" -eq 0 ] || exit 1
echo "rexx cases passed"
