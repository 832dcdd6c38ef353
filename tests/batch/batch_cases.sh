#!/bin/bash
# Batch cases for virno: each case pipes commands into the editor and checks the
# files, the output and the exit code. Usage: batch_cases.sh CASE
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# run INPUT ARGS...: sets out and rc
run() {
    local input=$1; shift
    out=$(printf '%b' "$input" | "$BIN" "$@" 2>&1)
    rc=$?
}

case_get_file() {
    printf 'one\ntwo\n' > notes.txt
    printf 'other a\nother b\n' > other.txt
    run 'get other.txt\nfile\n' notes.txt
    expect_eq "get rc" 0 "$rc"
    expect_eq "get message" "2 line(s) added" "$out"
    # The file is loaded with the top of file current, so the lines go first.
    expect_eq "get result" $'other a\nother b\none\ntwo' "$(cat notes.txt)"
    printf 'one\ntwo\n' > notes.txt
    run 'bottom\nget other.txt\nfile\n' notes.txt
    expect_eq "get at bottom" $'one\ntwo\nother a\nother b' "$(cat notes.txt)"
    run 'get missing.txt\nget other.txt 2\nget other.txt 1 1\nqquit\n' notes.txt
    expect_eq "get errors" $'Error 9: File not found: missing.txt\n1 line(s) added\n1 line(s) added' "$out"
}

case_prompt() {
    printf 'text\n' > answer.txt
    run 'answer.txt\nquery size\nqquit\n'
    expect_eq "prompt" $'What file do you want to edit ? \nsize 1' "$out"
    expect_eq "prompt rc" 0 "$rc"
    run '\n'
    expect_eq "empty answer" $'What file do you want to edit ? \nError 9: File not found' "$out"
    expect_eq "empty answer rc" 2 "$rc"
    # Options alone still prompt, and apply to the answer.
    run 'answer.txt\nquery width\nqquit\n' '(' 'width' '300'
    expect_eq "options only" $'What file do you want to edit ? \nwidth 300' "$out"
}

case_errors() {
    printf 'x\n' > notes.txt
    run 'xyz\nqquit\n' notes.txt
    expect_eq "unknown command" "Error 21: Invalid command: xyz" "$out"
    run 't\nset\nset eolout\nset nosuch 1\nset size 3\nquery\nqquit\n' notes.txt
    expect_eq "operand errors" $'Error 21: Invalid command: t\nError 3: Too few operands\nError 3: Too few operands\nError 1: Invalid operand: nosuch\nError 1: Invalid operand: size\nError 3: Too few operands' "$out"
    run 'quit 1 2\nqquit x\nfile a b\nqquit\n' notes.txt
    expect_eq "too many" $'Error 2: Too many operands\nError 4: Invalid number: x\nError 2: Too many operands' "$out"
}

case_exit_codes() {
    printf 'x\n' > notes.txt
    run 'qquit 7\n' notes.txt
    expect_eq "qquit 7" 7 "$rc"
    run 'quit 300\nquit 255\n' notes.txt
    expect_eq "quit 300" "Error 6: Numeric operand too large: 300" "$out"
    expect_eq "quit 255" 255 "$rc"
    run 'set sysrc 9\nqquit\n' notes.txt
    expect_eq "sysrc" 9 "$rc"
    # A changed file refuses QUIT.
    run 'get notes.txt\nquit\nqquit 3\n' notes.txt
    expect_eq "quit changed" $'1 line(s) added\nError 22: File has been changed - QQUIT to quit anyway' "$out"
    expect_eq "quit changed rc" 3 "$rc"
    # An error before the first file is in the ring ends with 2.
    mkdir adir
    run 'qquit\n' adir
    expect_eq "directory" 2 "$rc"
    run 'qquit\n' nodir/file.txt
    expect_eq "missing path" "Error 10: Path not found: $work/nodir/file.txt" "$out"
    expect_eq "missing path rc" 2 "$rc"
}

case_round_trips() {
    printf 'a\nb\n' > lf.txt
    printf 'a\r\nb\r\n' > crlf.txt
    printf 'a\nlast' > nofinal.txt
    printf 'a\0b\n\0\nc\0\0d\n' > nul.txt
    printf '\001\002\033[31m\177\200\377\n' > control.txt
    for f in lf crlf nofinal nul control; do cp $f.txt $f.orig; done
    run 'file\n' lf.txt
    run 'eolout crlf\nfile\n' crlf.txt
    run 'set eofout none\nfile\n' nofinal.txt
    run 'file\n' nul.txt
    run 'file\n' control.txt
    for f in lf crlf nofinal nul control; do
        cmp -s $f.txt $f.orig || fail "round trip $f: $(od -c $f.txt | head -3)"
    done
    # A file read with CR LF ends keeps them; SET EOLOUT LF makes them LF.
    cp crlf.orig crlf.txt
    run 'query eolout\nbottom\ninput c\nfile\n' crlf.txt
    expect_eq "crlf kept" "$(printf 'a\r\nb\r\nc\r\n' | od -c)" "$(od -c crlf.txt)"
    expect_eq "crlf query" "eolout crlf" "$out"
    cp crlf.orig crlf.txt
    run 'set eolout lf\nfile\n' crlf.txt
    expect_eq "crlf to lf" "$(printf 'a\nb\n' | od -c)" "$(od -c crlf.txt)"
    # A record longer than the maximum line length is split, and the user is told;
    # a wider maximum keeps it whole.
    { head -c 1000000 /dev/zero | tr '\0' a; printf '\nshort\n'; } > long.txt
    cp long.txt long.orig
    run 'query size\nqquit\n' long.txt
    expect_eq "long line split" $'1 line(s) split\nsize 1955' "$out"
    { head -c 20000 /dev/zero | tr '\0' b; printf '\n'; } > wide.txt
    cp wide.txt wide.orig
    run 'file\n' wide.txt '(width' '*'
    cmp -s wide.txt wide.orig || fail "round trip of a line within WIDTH *"
}

case_startup_options() {
    printf 'x\n' > notes.txt
    run 'qquit\n' notes.txt '(width' '100'
    expect_eq "width 100" "Error 5: Numeric operand too small: 100" "$out"
    expect_eq "width 100 rc" 2 "$rc"
    run 'qquit\n' notes.txt '(width' '40000'
    expect_eq "width 40000" "Error 6: Numeric operand too large: 40000" "$out"
    run 'query width\nqquit\n' notes.txt '(width' '*'
    expect_eq "width *" "width 32000" "$out"
    run 'qquit\n' notes.txt '(macropath' 'abcdefghijklmnopq'
    expect_eq "macropath 17" "Error 1: Invalid operand: abcdefghijklmnopq" "$out"
    run 'qquit\n' notes.txt '(isa' '3'
    expect_eq "isa 3" "Error 5: Numeric operand too small: 3" "$out"
    run 'qquit\n' notes.txt '(isa'
    expect_eq "isa no value" "Error 3: Too few operands" "$out"
    run 'qquit\n' notes.txt '(bogus'
    expect_eq "unknown option" "Error 1: Invalid operand: bogus" "$out"
    out=$(printf 'qquit\n' | VIRNO='width 10' "$BIN" notes.txt 2>&1); rc=$?
    expect_eq "environment" $'Error 5: Numeric operand too small: 10\nError in VIRNO= environment variable' "$out"
    expect_eq "environment rc" 2 "$rc"
    out=$(printf 'query width\nqquit\n' | VIRNO='width 1000' "$BIN" notes.txt 2>&1)
    expect_eq "environment width" "width 1000" "$out"
    printf 'y\n' > second.txt
    run 'v second.txt (norexx\nv second.txt (noprofile\nquery nbfile\nqquit\nqquit\n' notes.txt
    expect_eq "start-up only later" $'Error 1: Invalid operand: norexx\nnbfile 2 100' "$out"
}

case_end_of_input() {
    printf 'one\n' > notes.txt
    run 'query size\n' notes.txt
    expect_eq "unchanged at end" "size 1" "$out"
    expect_eq "unchanged rc" 0 "$rc"
    printf 'extra\n' > extra.txt
    run 'get extra.txt\n' notes.txt
    expect_eq "changed rc" 1 "$rc"
    expect_eq "original untouched" "one" "$(cat notes.txt)"
    expect_eq "changes kept" $'extra\none' "$(cat notes.aus 2>/dev/null)"
    expect_eq "changed message" $'1 line(s) added\nEnd of input - the changes to '"$work"'/notes.txt are kept in '"$work"'/notes.aus' "$out"
    # A reader of the messages that goes away does not stop the commands after it.
    printf 'one\n' > notes.txt
    printf 'query size\nquery size\nbottom\nget extra.txt\nfile\n' | "$BIN" notes.txt | true
    expect_eq "closed output" $'one\nextra' "$(cat notes.txt)"
    # A last line without a line end is still a command.
    rm -f notes.aus
    out=$(printf 'qquit 5' | "$BIN" notes.txt 2>&1); rc=$?
    expect_eq "unterminated last line" 5 "$rc"
}

case_terminate() {
    # SIGTERM while the editor waits for input keeps the changes, as the end of
    # the input does.
    printf 'one\n' > notes.txt
    mkfifo commands
    "$BIN" notes.txt < commands > output 2>&1 &
    local pid=$!
    exec 3> commands
    printf 'get notes.txt\n' >&3
    for _ in $(seq 100); do grep -q 'added' output && break; sleep 0.05; done
    kill -TERM "$pid"
    wait "$pid"
    rc=$?
    exec 3>&-
    expect_eq "terminate rc" 1 "$rc"
    expect_eq "terminate kept" $'one\none' "$(cat notes.aus 2>/dev/null)"
    expect_eq "terminate original" "one" "$(cat notes.txt)"
}

# On a terminal: the file prompt reads a whole line before the full screen is
# taken, and an error that ends the start-up is still there after the terminal
# is restored.
case_terminal() {
    command -v tmux > /dev/null || { echo "tmux missing: skipped"; return; }
    # Each session has its own server, killed at the end whatever happens.
    local server=""
    local servers=()
    trap 'for s in "${servers[@]}"; do tmux -L "$s" kill-server 2>/dev/null; done; rm -rf "$work"' EXIT
    start() {
        server="virno-batch-$$-${#servers[@]}"
        servers+=("$server")
        tmux -L "$server" -f /dev/null new -d -x 80 -y 25 "cd '$work' && LANG=C.UTF-8 $1; echo EXIT=\$?; sleep 30"
    }
    # wait_for TEXT: polls the pane until it shows TEXT (5 seconds at most).
    wait_for() {
        for _ in $(seq 100); do
            tmux -L "$server" capture-pane -p 2>/dev/null | grep -qF -- "$1" && return 0
            sleep 0.05
        done
        fail "terminal: never saw [$1]: $(tmux -L "$server" capture-pane -p 2>/dev/null | grep -v '^$' | head -5)"
        return 1
    }
    type_line() {
        tmux -L "$server" send-keys -l "$1"
        tmux -L "$server" send-keys Enter
    }
    printf 'hello\n' > tm.txt
    start "'$BIN'"
    wait_for "What file do you want to edit ?" || return
    type_line 'tm.txt'
    wait_for "Top of File" || return
    # Typed blanks reach the command line.
    type_line 'get tm.txt'
    wait_for "1 line(s) added" || return
    type_line 'qquit 4'
    wait_for "EXIT=4"

    start "'$BIN' nodir/x"
    wait_for "EXIT=2" || return
    wait_for "Error 10: Path not found: $work/nodir/x"

    # NOSCREEN on a terminal: lines typed are commands, messages are printed.
    start "'$BIN' tm.txt '(noscreen'"
    type_line 'query size'
    wait_for "size 1" || return
    type_line 'qquit 6'
    wait_for "EXIT=6"
}

# SAVE notices a disk copy changed by another program; SSAVE writes anyway. FILE
# of a file whose lines were all deleted leaves the disk file as it was.
case_save_checks() {
    printf 'one\ntwo\n' > notes.txt
    mkfifo commands
    "$BIN" notes.txt < commands > output 2>&1 &
    local pid=$!
    exec 3> commands
    printf 'query size\n' >&3
    for _ in $(seq 100); do grep -q 'size' output && break; sleep 0.05; done
    printf 'changed elsewhere\n' > notes.txt
    touch -d '2001-01-01 00:00' notes.txt
    printf 'save\nssave\nqquit\n' >&3
    exec 3>&-
    wait "$pid"
    expect_eq "timestamp check" $'size 2\nError 138: Unexpected file timestamp change - use FFILE/SSAVE '"$work/notes.txt" "$(cat output)"
    expect_eq "ssave wrote" $'one\ntwo' "$(cat notes.txt)"
    # A file whose lines were all deleted writes nothing: the disk file keeps its
    # text, and the save says so (once: a FILE after it has nothing more to lose);
    # FILE then leaves the ring as it always does.
    run 'down\nputd *\nssave\nquery lastrc\nfile\n' notes.txt
    expect_eq "emptied file not written" $'one\ntwo' "$(cat notes.txt)"
    expect_eq "emptied file named" "File has no lines - $work/notes.txt not changed on disk
lastrc 0" "$out"
    expect_eq "emptied file rc" 0 "$rc"
    printf 'old\n' > other.txt
    run 'down\ndelete *\nffile other.txt\nqquit\n' notes.txt
    expect_eq "another name" "File has no lines - $work/other.txt not changed on disk" "$out"
    expect_eq "another name kept" "old" "$(cat other.txt)"
    rm other.txt
    run 'down\ndelete *\nffile other.txt\nqquit\n' notes.txt
    expect_eq "no file made" "" "$out"
    [ -e other.txt ] && fail "an empty file was created"
    # Nothing deleted, nothing to lose: a new file without lines, and a disk
    # file that reads as no lines, are filed quietly.
    printf '\x1a' > eof.txt
    run 'file\n' eof.txt
    expect_eq "unchanged empty file" "" "$out"
    run 'file\n' fresh.txt
    expect_eq "new empty file" "New file..." "$out"
    [ -e fresh.txt ] && fail "a new file without lines was created"
    # AUTOSAVE 2: the second alteration writes the .aus copy (INPUT adds after the current
    # line, Top of File at first); saving the file then removes the copy.
    printf 'one\ntwo\n' > notes.txt
    run 'set autosave 2\ninput three\nquery alt\ninput four\nquery alt\nqquit\n' notes.txt
    expect_eq "autosave" $'alt 1 1\n*** Autosave ***\nalt 0 2' "$out"
    expect_eq "autosave copy" $'three\nfour\none\ntwo' "$(cat notes.aus)"
    expect_eq "autosave leaves the file" $'one\ntwo' "$(cat notes.txt)"
    rm notes.aus
    run 'set autosave 1\ninput five\nfile\n' notes.txt
    [ -e notes.aus ] && fail "the autosave copy outlived the save"
    expect_eq "saved after autosave" $'five\none\ntwo' "$(cat notes.txt)"
}

case_put_get() {
    printf 'a\nb\nc\n' > notes.txt
    run 'down\nput 2\nbottom\nget\nfile\n' notes.txt
    expect_eq "put then get" $'a\nb\nc\na\nb' "$(cat notes.txt)"
    expect_eq "temp deleted at end" "" "$(ls virnoput.tmp 2>/dev/null)"
    printf 'a\nb\nc\n' > notes.txt
    printf 'old' > out.txt
    run 'down\nput * out.txt\nput line out.txt tail text\nqquit\n' notes.txt
    expect_eq "put appends" $'old\na\nb\nc\ntail text' "$(cat out.txt)"
    run 'down\nputd 1\nfile\n' notes.txt
    expect_eq "putd" $'b\nc' "$(cat notes.txt)"
    # Targets: lines go in the target's direction; a string target stops before
    # the line it finds.
    printf 'a\nb\nc\nd\ne\n' > five.txt
    rm -f out.txt
    run 'down 4\nput -2 out.txt\ntop\nput /c/ out.txt\nbottom\nput 1 out.txt\nput /zz/ out.txt\nqquit\n' five.txt
    expect_eq "put targets" $'d\nc\na\nb\ne' "$(cat out.txt)"
    expect_eq "put target not found" "Error 17: Target not found" "$out"
    # A second PUT replaces the temporary file.
    printf '1\n2\n3\n' > nums.txt
    run 'down\nput 1\ndown\nput 1\nbottom\nget\nfile\n' nums.txt
    expect_eq "second put" $'1\n2\n3\n2' "$(cat nums.txt)"
    # A name planted as a link is not written through.
    ln -s victim.txt virnoput.tmp
    run 'down\nput 1\nqquit\n' nums.txt
    expect_eq "no write through link" "" "$(cat victim.txt 2>/dev/null)"
}

case_ring() {
    printf 'a\n' > one.txt
    printf 'b\nb\n' > two.txt
    run 'x two.txt\nquery size\nv\nquery size\nv -\nquery size\nquery nbfile\nqquit\nquery nbfile\nqquit\n' one.txt
    expect_eq "ring" $'size 2\nsize 1\nsize 2\nnbfile 2 100\nnbfile 1 100' "$out"
    run 'v one.txt\nquery nbfile\nfile\n' one.txt
    expect_eq "same file twice" "nbfile 1 100" "$out"
    run 'get two.txt\nv two.txt\ncancel\nquery fileid\nqquit\n' one.txt
    expect_eq "cancel keeps changed" $'2 line(s) added\nError 22: File has been changed - QQUIT to quit anyway\nfileid '"$work"'/one.txt' "$out"
    run 'save\nssave copy.txt\nsave copy.txt\nffile\n' one.txt
    expect_eq "save checks" "Error 31: File already exists - use FFILE/SSAVE $work/copy.txt" "$out"
    expect_eq "ssave copy" "a" "$(cat copy.txt)"
    run 'x two.txt\nv one.txt\nset fname two\nset fext md\nset fmode c\nquery fileid\nfile\nqquit\n' one.txt
    expect_eq "set fileid" "Error 93: Fileid already in ring: $work/two.txt"$'\nError 13: Invalid drive specifier: c\n'"fileid $work/one.md" "$out"
    expect_eq "filed under new name" "a" "$(cat one.md)"
    # Wild cards add every match; the ring holds at most 100 files.
    mkdir many && for i in $(seq -w 1 101); do echo "$i" > many/f$i.txt; done
    run 'x many/f*.txt\nquery nbfile\n' one.txt
    expect_eq "ring full" $'Error 85: Too many files in the ring\nnbfile 100 100' "$out"
    # A fileid with a blank, as one argument or quoted in a command.
    printf 'spaced\n' > 'my file.txt'
    run 'query fileid\nx "my file.txt"\nquery nbfile\nqquit\nqquit\n' 'my file.txt'
    expect_eq "blank in fileid" "fileid $work/my file.txt"$'\nnbfile 1 100' "$out"
    # Options of a VIRNO command apply to that file only.
    run 'x two.txt (nomsg\nxyz\nquery nbfile\nv\nquery nbfile\nqquit\nqquit\n' one.txt
    expect_eq "nomsg" "nbfile 2 100" "$out"
    # Several program arguments (as a shell expands *.txt): each is added in order,
    # the first current; options after them apply to every one; a blank stays in its name.
    run 'query fname\nquery nbfile\nqquit\nqquit\nqquit\n' one.txt two.txt 'my file.txt'
    expect_eq "several files" $'fname one\nnbfile 3 100' "$out"
    run 'v\nquery fname\nv\nquery fname\nqquit\nqquit\nqquit\n' one.txt two.txt 'my file.txt'
    expect_eq "ring order" $'fname two\nfname my file' "$out"
    run 'query nbfile\nqquit\nqquit\n' one.txt two.txt '(new'
    expect_eq "options for all" $'New file...\nNew file...\nnbfile 2 100' "$out"
    run 'lock\nlock\nunlock\nunlock\nqquit\n' one.txt
    expect_eq "lock" $'Error 136: The file is already locked\nError 133: File not locked '"$work"'/one.txt' "$out"
    # A name that is also a program on $PATH is a new file here, unless the path option asks
    # for the search.
    mkdir -p bin && printf 'program\n' > bin/prog && chmod +x bin/prog
    PATH="$work/bin:$PATH" run 'query fileid\nqquit\n' prog
    expect_eq "no search by default" $'New file...\nfileid '"$work"'/prog' "$out"
    PATH="$work/bin:$PATH" run 'query fileid\nqquit\n' prog '(path' on
    expect_eq "search when asked" "fileid $work/bin/prog" "$out"
}

"case_$1"
[ "$failures" -eq 0 ]
