#!/bin/bash
# CHANGE over a file of one million lines: the saved file is, byte for byte, what
# sed makes of it and the count message is right; a Ctrl-Break (SIGINT) during the
# CHANGE stops it with error 80, every line is either wholly changed or untouched,
# and the file on disk is not changed.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# On a memory file system when there is one.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    rm -rf "$work"
    work=$(mktemp -d /dev/shm/virno-change.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    cd "$work" || exit 1
fi

awk 'BEGIN { srand(3); for (i = 1; i <= 1000000; i++) { s = "";
       for (k = 0; k < 6; k++) s = s (rand() < 0.3 ? "foo" : "w" int(rand() * 1000)) " ";
       print s "end" } }' > big.txt
sed 's/foo/bar/g' big.txt > peer.txt
occurrences=$(grep -o foo big.txt | wc -l)
lines=$(grep -c foo big.txt)

cp big.txt ours.txt
start=$(date +%s%N)
out=$(printf 'c/foo/bar/ * *\nfile\n' | "$BIN" ours.txt 2>&1)
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
cmp -s peer.txt ours.txt || fail "the changed file differs from sed's"
# A change this large is past the default UNDO memory limit, which the editor says
# before the count.
expect_eq "count message" "UNDO memory limit reached - the change cannot be undone
$occurrences occurrence(s) changed on $lines line(s)" "$out"

# The break: the command is sent once the file is loaded, the signal a little
# later; a try that comes too early or too late is made again with another delay.
interrupted=0
delay_ms=$(( elapsed_ms / 4 + 1 ))
for attempt in 1 2 3 4 5 6; do
    cp big.txt ours.txt
    rm -f out.txt log.txt in.fifo
    mkfifo in.fifo
    "$BIN" ours.txt < in.fifo > log.txt 2>&1 &
    pid=$!
    exec 7> in.fifo
    printf 'query size\n' >&7
    for _ in $(seq 600); do grep -q '^size' log.txt && break; sleep 0.05; done
    printf 'c/foo/bar/ * *\n' >&7
    sleep "$(awk -v ms="$delay_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -INT "$pid"
    printf ':1\nput * out.txt\nqquit\n' >&7
    exec 7>&-
    wait "$pid"
    counts=$(paste -d '\n' big.txt peer.txt out.txt | awk 'NR % 3 == 1 { a = $0 } NR % 3 == 2 { b = $0 }
        NR % 3 == 0 { if (a == b) { if ($0 != a) bad++ } else if ($0 == b) ch++; else if ($0 == a) un++; else bad++ }
        END { print ch + 0, un + 0, bad + 0 }')
    read -r changed unchanged bad <<< "$counts"
    cmp -s big.txt ours.txt || fail "the file on disk changed (attempt $attempt)"
    [ "$bad" -eq 0 ] || fail "$bad lines half changed (attempt $attempt)"
    if grep -q '^Error 80: CHANGE - Operation interrupted by Ctrl-Break$' log.txt; then
        if [ "$changed" -gt 0 ] && [ "$unchanged" -gt 0 ]; then
            interrupted=1
            break
        fi
        delay_ms=$(( delay_ms * 2 ))   # broken before it changed anything
    else
        delay_ms=$(( delay_ms / 3 ))   # finished before the signal
    fi
done
[ "$interrupted" -eq 1 ] || fail "no try broke the CHANGE in the middle (last: $changed changed, $unchanged unchanged)"

exit $((failures > 0))
