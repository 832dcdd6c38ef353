#!/usr/bin/env bash
# Runs one program of the shared REXX subset under vexx and under regina and
# compares what they write and their exit status. A NAME.in beside the program
# is its standard input.
set -u
prog=$1
vexx=${VIRNO_BUILD:?}/vexx
# Far more clauses than any program here runs: one that runs away is broken
# off, and so fails, instead of hanging the test.
export VEXX_CLAUSES=2000000
dir=$(cd "$(dirname "$prog")" && pwd)
base=$(basename "$prog")
input=/dev/null
[ -f "$dir/${base%.rex}.in" ] && input="$dir/${base%.rex}.in"
cd "$dir"
ours=$("$vexx" "$base" <"$input" 2>&1; echo "exit $?")
peer=$(regina "./$base" <"$input" 2>&1; echo "exit $?")
if [ "$ours" != "$peer" ]; then
  echo "vexx and regina differ on $base (< vexx, > regina):"
  diff <(printf '%s\n' "$ours") <(printf '%s\n' "$peer")
  exit 1
fi
echo "PASS $base"
