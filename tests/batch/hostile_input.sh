#!/bin/bash
# Batch cases where the input or the process's surroundings are hostile: closed
# descriptors, input that ends inside a prompt, signals while the end-of-run copies
# are written. Usage: hostile_input.sh CASE
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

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

case_kill_during_save() {
    # SIGKILL at random moments of a save, of a plain and of a hard-linked file:
    # afterwards the file holds the old or the new text, or the old text is in a
    # copy that the next start names. A temporary left by a killed save is gone
    # after the next save.
    # The new text differs from the first byte, so a file written partly shows.
    seq 1 300000 > old.txt
    { echo new; cat old.txt; } > new.txt
    local kind i now
    for kind in plain linked; do
        for i in $(seq 30); do
            # Temporaries of earlier kills stay until the save at the end.
            rm -f f.* .f.txt.*.oldtext commands output
            cp old.txt f.txt
            [ "$kind" = linked ] && ln f.txt f.link
            mkfifo commands
            "$BIN" f.txt < commands > output 2>&1 &
            local pid=$!
            exec 3> commands
            printf 'top\ninput new\nquery size\n' >&3
            for _ in $(seq 400); do grep -q 'size' output && break; sleep 0.02; done
            printf 'file\n' >&3
            sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            exec 3>&-
            if cmp -s f.txt old.txt || cmp -s f.txt new.txt; then continue; fi
            local copies
            copies=$(ls -A | grep '^\.f\.txt\..*\.oldtext$')
            if [ -z "$copies" ] || ! cmp -s "$copies" old.txt; then
                fail "$kind kill $i: f.txt is neither text and no copy holds the old one ($(wc -c < f.txt) bytes; $(ls -A | tr "\n" " "))"
                continue
            fi
            now=$(printf 'qquit\n' | "$BIN" f.txt 2>&1)
            expect_eq "$kind kill $i: named" \
                "The old text of $work/f.txt from an interrupted save is in $work/$copies" "$now"
        done
        printf 'file\n' | "$BIN" f.txt > /dev/null 2>&1
        expect_eq "$kind: temporaries after the next save" "" "$(ls -A | grep '\.tmp$')"
    done
}

case_crash_keeps_changes() {
    # A crash signal still writes the changes to the .aus before the process ends,
    # and says so on the error stream.
    printf 'one\n' > f.txt
    mkfifo commands
    "$BIN" f.txt < commands > output 2> errors &
    local pid=$!
    exec 3> commands
    printf 'bottom\ninput typed\nquery size\n' >&3
    for _ in $(seq 400); do grep -q 'size' output && break; sleep 0.02; done
    kill -SEGV "$pid"
    wait "$pid"
    rc=$?
    exec 3>&-
    [ "$rc" -ne 0 ] || fail "crash rc is 0"
    expect_eq "crash kept" $'one\ntyped' "$(cat f.aus 2>/dev/null)"
    expect_eq "crash original" "one" "$(cat f.txt)"
    grep -qF "the changes to $work/f.txt are kept in $work/f.aus" errors || fail "crash message: $(head -3 errors)"
}

case_sos_without_screen() {
    # Every SOS operation of the table, without a screen, on a file line and on the
    # command line, in both input modes: none ends the editor but SOS ABORT, and
    # typed text survives them.
    local table ops op mode pre
    table="$here/../../editor/input/sos_table.cc"
    ops=$(grep -o '{"[a-z]*"' "$table" | tr -d '{"')
    [ "$(wc -w <<< "$ops")" -gt 40 ] || fail "SOS table not read from $table"
    for mode in keys lines; do
        for pre in 'bottom\ninput typed\n' 'bottom\ninput typed\nup 1\n'; do
            for op in $ops; do
                [ "$op" = abort ] && continue
                printf 'one\ntwo\n' > f.txt
                rm -f f.aus
                out=$(printf "${pre}sos $op\n" | VIRNO_INPUT=$mode timeout -s KILL 20 "$BIN" f.txt 2>&1)
                rc=$?
                [ "$rc" -le 1 ] && ! grep -q 'runtime error\|Sanitizer' <<< "$out" ||
                    fail "sos $op ($mode, $pre): rc $rc: $(grep -m1 'runtime error\|ERROR' <<< "$out")"
                # (the deleting operations take the typed line with them)
                case $op in delline|linedel) ;; *)
                    grep -q typed f.aus 2>/dev/null || fail "sos $op ($mode, $pre): typed text not kept" ;;
                esac
            done
        done
    done
}

case_terminate_message() {
    # The closing message says what ended the run.
    local sig word
    for sig in TERM HUP; do
        [ "$sig" = TERM ] && word=Terminated || word=Hangup
        printf 'one\n' > f.txt
        rm -f f.aus commands
        mkfifo commands
        "$BIN" f.txt < commands > output 2>&1 &
        local pid=$!
        exec 3> commands
        printf 'bottom\ninput typed\nquery size\n' >&3
        for _ in $(seq 400); do grep -q 'size' output && break; sleep 0.02; done
        kill -"$sig" "$pid"
        wait "$pid"
        exec 3>&-
        expect_eq "$sig message" "$word - the changes to $work/f.txt are kept in $work/f.aus" "$(tail -1 output)"
    done
}

case_dot_dot_fileid() {
    # A file named again through ".." is the file already in the ring, and saving
    # it under that name is saving it under its own.
    mkdir -p dir && printf 'm\n' > dir/m.txt
    out=$(cd dir && printf 'v ../dir/m.txt\nbottom\ninput n\nsave ../dir/m.txt\nquery ring\n' |
          VIRNO_INPUT=lines timeout -s KILL 20 "$BIN" m.txt 2>&1)
    expect_eq "dot dot ring" "1 file(s) in ring" "$(head -1 <<< "$out")"
    expect_eq "dot dot saved" $'m\nn' "$(cat dir/m.txt)"
}

case_idle_interrupt() {
    # SIGINT while the editor waits interrupts nothing, and the keys typed after it
    # all arrive.
    printf 'one\ntwo\n' > f.txt
    rm -f commands
    mkfifo commands
    "$BIN" f.txt < commands > output 2>&1 &
    local pid=$!
    exec 3> commands
    printf 'query size\n' >&3
    for _ in $(seq 400); do grep -q 'size' output && break; sleep 0.02; done
    kill -INT "$pid"
    sleep 0.3
    printf 'bottom\nquery line\nqquit\n' >&3
    wait "$pid"
    rc=$?
    exec 3>&-
    expect_eq "idle interrupt rc" 0 "$rc"
    expect_eq "idle interrupt output" $'size 2\nline 2' "$(cat output)"
}

case_interrupt_then_typing() {
    # Many rounds in one run: a SIGINT while the editor waits, and at once a
    # command. The signal spends itself before the keys that follow it, so no
    # round loses a byte or breaks the command typed after it.
    seq 1 9 > f.txt
    rm -f commands
    mkfifo commands
    "$BIN" f.txt < commands > output 2>&1 &
    local pid=$! want="" round target
    exec 3> commands
    for round in $(seq 60); do
        target=$(( round % 9 + 1 ))
        kill -INT "$pid"
        printf ':%d\nquery line\n' "$target" >&3
        want+="line $target"$'\n'
        for _ in $(seq 400); do [ "$(wc -l < output)" -ge "$round" ] && break; sleep 0.01; done
    done
    printf 'qquit\n' >&3
    exec 3>&-
    wait "$pid"
    expect_eq "interrupt then typing rc" 0 "$?"
    expect_eq "interrupt then typing output" "${want%$'\n'}" "$(cat output)"
}

# pipe_empty FIFO: no byte waits in the named pipe (the reader has taken them all).
pipe_empty() {
    python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NONBLOCK)
n = struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]
sys.exit(0 if n == 0 else 1)' "$1"
}

# break_while_busy AHEAD AFTER: F5 spins until a SIGINT; AHEAD is written while
# it spins (and read), AFTER once the signal is sent. Sets out and rc.
break_while_busy() {
    seq 1 5 > f.txt
    rm -f commands
    mkfifo commands
    "$BIN" f.txt < commands > output 2>&1 &
    local pid=$!
    exec 3> commands
    printf "define f5 'msg spinning'; do forever; nop; end\n\e[15~" >&3
    for _ in $(seq 400); do grep -q spinning output && break; sleep 0.02; done
    printf '%b' "$1" >&3
    for _ in $(seq 400); do pipe_empty commands && break; sleep 0.02; done
    kill -INT "$pid"
    printf '%b' "$2" >&3
    exec 3>&-
    wait "$pid"
    rc=$?
    # The clause the Break ends (its column) depends on when it comes.
    out=$(sed 's/ col [0-9]* / col N /' output)
}

case_break_drops_typed_ahead() {
    # A SIGINT while a key's macro runs: the lines typed ahead before it are
    # dropped, whole; a line begun before it goes on with the bytes after it.
    local want='spinning
Macro "f5" line 1 col N - Error 113: Macro interrupted by Ctrl-Break
line 5'
    break_while_busy 'query size\n' 'bottom\nquery line\nqquit\n'
    expect_eq "typed ahead rc" 0 "$rc"
    expect_eq "typed ahead output" "$want" "$out"
    break_while_busy 'query size\n:3\nbot' 'tom\nquery line\nqquit\n'
    expect_eq "line begun ahead rc" 0 "$rc"
    expect_eq "line begun ahead output" "$want" "$out"
}

"case_$1"
[ "$failures" -eq 0 ]
