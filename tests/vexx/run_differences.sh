#!/usr/bin/env bash
# Deliberate differences from full REXX: each NAME.rex in differences/ has a
# NAME.expected holding exactly what vexx must write (stdout, then stderr), and
# a last line "exit N"; NAME.rc scripts command return codes (VEXX_RC), NAME.in
# is standard input and NAME.args the macro's argument words. One PASS/FAIL line
# per case.
set -u
vexx=${VIRNO_BUILD:?}/vexx
# Far more clauses than any program here runs: one that runs away is broken
# off, and so fails, instead of hanging the test.
export VEXX_CLAUSES=2000000
dir=$(cd "$(dirname "$0")/differences" && pwd)
cd "$dir"
failed=0
for prog in *.rex; do
  name=${prog%.rex}
  input=/dev/null
  [ -f "$name.in" ] && input="$name.in"
  args=()
  [ -f "$name.args" ] && read -r -a args <"$name.args"
  got=$(VEXX_RC=$(cat "$name.rc" 2>/dev/null) "$vexx" "$prog" "${args[@]}" <"$input" 2>&1; echo "exit $?")
  want=$(cat "$name.expected")
  if [ "$got" == "$want" ]; then
    echo "PASS $name"
  else
    echo "FAIL $name"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got")
    failed=1
  fi
done
exit $failed
