#!/bin/bash
# A Ctrl-Break (SIGINT) during a long DUPLICATE ends it with error 80 naming
# the command; the copies made stay, the editor goes on with the next command.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

seq -f 'line %g' 1 1000 > f.txt
mkfifo in.fifo
"$BIN" f.txt < in.fifo > log.txt 2>&1 &
pid=$!
exec 7> in.fifo
printf 'query size\n' >&7
for _ in $(seq 600); do grep -q '^size' log.txt && break; sleep 0.05; done
# Copies of 1000 lines until the line limit: far longer than the wait.
printf ':1\ndup 999999999 *\n' >&7
sleep 0.3
kill -INT "$pid"
printf 'query size\nqquit\n' >&7
exec 7>&-
wait "$pid"
grep -q '^Error 80: DUPLICATE - Operation interrupted by Ctrl-Break$' log.txt ||
    fail "no break message: $(cat log.txt)"
size=$(grep '^size' log.txt | tail -1 | awk '{ print $2 }')
[ "${size:-0}" -gt 1000 ] || fail "no copy was kept: size ${size:-none}"
expect_eq "the file on disk" "$(seq -f 'line %g' 1 1000)" "$(cat f.txt)"

exit $((failures > 0))
