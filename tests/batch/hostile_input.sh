#!/bin/bash
# Batch cases where the input or the process's surroundings are hostile: closed
# descriptors, input that ends inside a prompt, signals while the end-of-run copies
# are written. Usage: hostile_input.sh CASE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# run INPUT ARGS...: sets out and rc; a run that does not end in 20 s is a failure.
run() {
    local input=$1; shift
    out=$(printf '%b' "$input" | timeout -s KILL 20 "$BIN" "$@" 2>&1)
    rc=$?
}

case_closed_descriptors() {
    # A closed standard input is an empty one: the editor ends, as at the end of
    # any input, instead of reading its own wake-up pipe.
    printf 'one\n' > f.txt
    timeout -s KILL 20 "$BIN" f.txt <&- > out.txt 2>&1
    expect_eq "closed stdin rc" 0 "$?"
    # Closed output and error streams: messages are lost, commands still run.
    printf 'bottom\nget f.txt\nfile\n' | timeout -s KILL 20 "$BIN" f.txt >&- 2>&-
    expect_eq "closed stdout rc" 0 "$?"
    expect_eq "closed stdout file" $'one\none' "$(cat f.txt)"
}

case_second_signal() {
    # A second signal while the end-of-run copies are written does not stop them:
    # the .aus holds every line and no temporary file is left.
    seq 1 1500000 > big.txt
    local second
    for second in INT HUP TERM; do
        rm -f big.aus .big.*
        mkfifo commands
        "$BIN" big.txt < commands > output 2>&1 &
        local pid=$!
        exec 3> commands
        printf 'bottom\ninput last\nquery size\n' >&3
        for _ in $(seq 400); do grep -q 'size' output && break; sleep 0.05; done
        kill -TERM "$pid"; sleep 0.03; kill -"$second" "$pid" 2>/dev/null
        wait "$pid"
        rc=$?
        exec 3>&-
        rm -f commands
        expect_eq "TERM then $second rc" 1 "$rc"
        expect_eq "TERM then $second kept" "1500001 last" "$(wc -l < big.aus 2>/dev/null) $(tail -1 big.aus 2>/dev/null)"
        expect_eq "TERM then $second temporaries" "" "$(ls -A | grep '\.tmp$')"
    done
}

case_end_inside_readv() {
    # Input that ends while a macro waits in READV ends the macro and the run:
    # the changes go to the .aus and the prompt is not repeated. (ESC [ is a key,
    # Alt-[, that READV takes; the second READV meets the end.)
    printf 'a\n' > f.txt
    run '\033F\033[' f.txt
    expect_eq "readv unchanged rc" 0 "$rc"
    expect_eq "readv prompts" 2 "$(grep -c 'Enter fill character' <<< "$out")"
    run 'bottom\ninput typed\n\033F\033[' f.txt
    expect_eq "readv changed rc" 1 "$rc"
    expect_eq "readv kept" $'a\ntyped' "$(cat f.aus 2>/dev/null)"
    expect_eq "readv original" "a" "$(cat f.txt)"
    expect_eq "readv prompts after a change" 2 "$(grep -c 'Enter fill character' <<< "$out")"
}

"case_$1"
[ "$failures" -eq 0 ]
