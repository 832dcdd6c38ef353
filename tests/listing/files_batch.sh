# RENAME, ERASE, CHDIR and CHDRIVE in batch mode, with each error; DOS,
# DOSNOWAIT and DOSQUIET: the child's output in order with the messages, its
# exit code as the return code.
source "$VIRNO_SOURCE/tests/batch/lib.sh"
echo text > plain.txt
run() { printf '%s\n' "$@" | "$BIN" "$work/plain.txt" 2>&1; }

# RENAME: a file moves; an existing target, a missing file, a file locked in
# the ring are refused and nothing moves.
echo one > one.txt; echo two > two.txt
run "rename one.txt moved.txt" "rename moved.txt two.txt" "rename nosuch.txt x.txt" "qquit" > out.txt
expect_eq "rename errors" "Error 8: Invalid or protected file
Error 9: File not found" "$(cat out.txt)"
expect_eq "renamed" "one" "$(cat moved.txt)"
expect_eq "not replaced" "two" "$(cat two.txt)"
# Parts left out or given as "=" come from the current file (plain.txt).
run "rename moved.txt =.bak" "qquit" > /dev/null
expect_eq "rename with =" "one" "$(cat plain.bak 2>/dev/null)"
run "rename two.txt" "rename a b c" "qquit" > out.txt
expect_eq "rename operands" "Error 3: Too few operands
Error 2: Too many operands" "$(cat out.txt)"
printf 'lock\nrename plain.txt other.txt\nerase plain.txt\nqquit\n' | "$BIN" "$work/plain.txt" > out.txt 2>&1
expect_eq "locked in the ring" "Error 132: Another process has exclusive access to file
Error 132: Another process has exclusive access to $work/plain.txt" "$(cat out.txt)"
[ -f plain.txt ] || fail "the locked file was moved or erased"

# ERASE: a file goes; a folder, a read-only file and a missing one are
# refused; a symbolic link is erased itself, never what it points to.
mkdir folder outside; echo keep > outside/target.txt; ln -s outside/target.txt link.txt
ln -s outside linkdir
echo ro > readonly.txt; chmod 444 readonly.txt
echo bye > gone.txt
run "erase gone.txt" "erase folder" "erase readonly.txt" "erase nosuch.txt" "erase link.txt" "erase linkdir" \
    "erase a b" "qquit" > out.txt
expect_eq "erase errors" "Error 8: Invalid or protected file: $work/folder
Error 8: Invalid or protected file: $work/readonly.txt
Error 9: File not found: $work/nosuch.txt
Error 2: Too many operands" "$(cat out.txt)"
[ ! -e gone.txt ] || fail "gone.txt is still there"
[ ! -L link.txt ] && [ ! -L linkdir ] || fail "the links are still there"
expect_eq "the link's target is kept" "keep" "$(cat outside/target.txt)"
[ -f readonly.txt ] && [ -d folder ] || fail "a refused file went"

# CHDIR changes where relative names go; CHDRIVE refuses drives.
mkdir -p sub/deeper
run "chdir sub" "chdir /nonexistent" "chdrive c:" "chdir" "put 1 deeper/put.txt" "qquit" > out.txt
expect_eq "chdir" "Error 10: Path not found: /nonexistent
Error 13: Invalid drive specifier: c:
$work/sub" "$(cat out.txt)"
[ -f sub/deeper/put.txt ] || fail "PUT after CHDIR did not write in the new folder"

# DOS and its kin: output in order, the exit code in RC, the errors.
run "query size" "dos echo hi; echo there" "query lastrc" "dosquiet false" "query lastrc" \
    "dosnowait exit 7" "query lastrc" "dosquiet" "dosnowait" "query size" "qquit" > out.txt
expect_eq "dos" "size 1
hi
there
lastrc 0
lastrc 1
lastrc 7
Error 3: Too few operands
Error 3: Too few operands
size 1" "$(cat out.txt)"
run "dosquiet /c captured.txt echo into-file" "query lastrc" "qquit" > out.txt
expect_eq "dos /c shows the output" "into-file
lastrc 0" "$(cat out.txt)"
expect_eq "dos /c keeps the output" "into-file" "$(cat captured.txt)"
printf 'dos echo x\nqquit\n' | SHELL=/nonexistent/shell "$BIN" "$work/plain.txt" > out.txt 2>&1
expect_eq "no command processor" "Error 40: Cannot find command processor" "$(cat out.txt)"
# The same through the line loop, which has no service layer.
printf 'query size\ndos echo hi\ndosquiet exit 4\nquery lastrc\nqquit\n' |
    VIRNO_INPUT=lines "$BIN" "$work/plain.txt" > out.txt 2>&1
expect_eq "dos in the line loop" "size 1
hi
lastrc 4" "$(cat out.txt)"
# The child reads nothing of the editor's input: the commands after it still run.
run "dos cat" "query size" "qquit" > out.txt
expect_eq "input kept from the child" "size 1" "$(cat out.txt)"

[ "$failures" -eq 0 ] && echo "PASS: files_batch"
exit $((failures > 0))
