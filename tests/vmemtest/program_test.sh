#!/usr/bin/env bash
# The real program: machine descriptions from the option, a file and the environment, and
# Ctrl-C during repeated tests.
set -u
prog=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
small='xms_kb=64,ems_pages=8,umb=C800-C8FF'

out=$("$prog" -x --machine "$small,xms=none") || fail "exit code $?"
grep -q '^Unable to locate the Extended Memory Manager$' <<<"$out" || fail "--machine text not applied"

printf '# a machine without expanded memory\nems=none\nxms_kb=64\n umb=C800-C8FF\n' >"$tmp/m.txt"
out=$("$prog" -e --machine "$tmp/m.txt") || fail "exit code $?"
grep -q '^Expanded Memory Manager not found$' <<<"$out" || fail "machine file not applied"

out=$(VMEMTEST_MACHINE="$small,dos=4.01" "$prog" -u) || fail "exit code $?"
grep -q '^Supported upper memory area not found$' <<<"$out" || fail "VMEMTEST_MACHINE not applied"

"$prog" --machine 'xms_kb=lots' >"$tmp/out" 2>"$tmp/err" && fail "bad description accepted"
grep -q 'machine description: bad value for xms_kb' "$tmp/err" || fail "no message for a bad description"
"$prog" --machine "$tmp/missing" >/dev/null 2>"$tmp/err" && fail "missing description file accepted"
grep -q "cannot read $tmp/missing" "$tmp/err" || fail "no message for a missing file"

"$prog" -q >"$tmp/out"; [ $? -eq 1 ] || fail "invalid argument must end with code 1"

# Ctrl-C during -b: the running test finishes, then the program reports completion with 0.
"$prog" -b --machine "$small" >"$tmp/loop" &
pid=$!
sleep 0.5
kill -INT $pid
wait $pid
code=$?
[ $code -eq 0 ] || fail "interrupted run ended with $code"
tail -c 21 "$tmp/loop" | cmp -s - <(printf '\n\nVMEMTEST completed\n') || fail "interrupted run did not complete"
grep -c 'tests completed successfully' "$tmp/loop" >/dev/null || fail "no test ran before the break"
echo PASS
