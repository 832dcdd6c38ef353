# DIR in batch mode on a fixture folder: the exact listing lines (names of
# every length, a folder, links, a hidden file, one without read permission,
# blanks and bytes that are not UTF-8, times fixed), each DIRSORT key, DIRAPPEND,
# DIRFORMAT's widths and year digits, and the errors.
source "$VIRNO_SOURCE/tests/batch/lib.sh"
export TZ=UTC LANG=C.UTF-8
fx="$work/fx"
mkdir -p "$fx/folder"
printf 'hello' > "$fx/a.txt"
printf '%0100d' 0 > "$fx/b"
printf '12' > "$fx/name_of_exactly_thirty_two_bytes.c"
printf '123' > "$fx/name_of_thirty_three_bytes_long_x.c"
printf '1234' > "$fx/long.extension1"
printf '12345' > "$fx/long.extension12"
printf 'x' > "$fx/.hidden"
printf 'secret' > "$fx/noread.txt" && chmod 000 "$fx/noread.txt"
printf '1' > "$fx/with blank.md"
printf '22' > "$fx/$(printf 'caf\xe9.txt')"
printf '333' > "$fx/final."
ln -s a.txt "$fx/link.txt"
ln -s nowhere "$fx/dangling"
stamp() { touch -h -d "$1" "$fx/$2"; }
stamp '2024-01-11 01:01' a.txt
stamp '2079-06-01 12:00' b
stamp '2024-02-12 02:02' name_of_exactly_thirty_two_bytes.c
stamp '2024-03-13 13:03' name_of_thirty_three_bytes_long_x.c
stamp '1980-06-01 12:00' long.extension1
stamp '2024-04-14 04:04' long.extension12
stamp '2024-05-15 15:05' .hidden
stamp '2024-06-16 06:06' noread.txt
stamp '2024-07-17 17:07' 'with blank.md'
stamp '2024-08-18 08:08' "$(printf 'caf\xe9.txt')"
stamp '2024-09-19 19:09' final.
stamp '2024-10-20 10:10' link.txt
stamp '2024-11-21 21:11' dangling
stamp '2024-12-22 22:12' folder
touch -d '2024-12-22 22:12' "$fx/folder"
echo text > "$work/plain.txt"
run() { printf '%s\n' "$@" | "$BIN" "$work/plain.txt" 2>&1; }
listing() { sed -e 's/ *$//' "$1"; }

# The lines, in the default order (name, extension, path), saved with PUT.
run "dir $fx" "put * $work/listing.txt" "qquit" > out.txt
expect_eq "dir runs quietly" "" "$(cat out.txt)"
cafe="$(printf 'caf\xe9')"
cat > expected.txt <<EXP
/: a                               .txt                5   1-11-24   1:01   $fx
/: b                                                 100   6-01-79  12:00   $fx
/: $cafe                            .txt                2   8-18-24   8:08   $fx
/: dangling                                            7  11-21-24  21:11   $fx
/: final.                                              3   9-19-24  19:09   $fx
/: folder                                      <dir>      12-22-24  22:12   $fx
/: link                            .txt                5   1-11-24   1:01   $fx
/: long                            .extension*         5   4-14-24   4:04   $fx
/: long                            .extension1         4   6-01-80  12:00   $fx
/: name_of_exactly_thirty_two_bytes.c                  2   2-12-24   2:02   $fx
/: name_of_thirty_three_bytes_long*.c                  3   3-13-24  13:03   $fx
/: noread                          .txt                6   6-16-24   6:06   $fx
/: with blank                      .md                 1   7-17-24  17:07   $fx
EXP
/: a                               .txt                5   1-11-24   1:01   $fx
/: b                                                 100   6-01-79  12:00   $fx
/: caf$(printf '\xe9')                            .txt                2   3-12-24   2:02   $fx
/: dangling                                            7   4-13-24   3:03   $fx
/: final.                                              3   5-14-24   4:04   $fx
/: folder                                      <dir>       6-15-24   5:05   $fx
/: link                            .txt                5   1-11-24   1:01   $fx
/: long                            .extension1         4   6-01-80  12:00   $fx
/: long                            .extension*         5   9-18-24   8:01   $fx
/: name_of_exactly_thirty_two_bytes.c                  2   1-19-24   9:02   $fx
/: name_of_thirty_three_bytes_long*.c                  3   2-10-24   0:03   $fx
/: noread                          .txt                6   3-11-24   1:04   $fx
/: with blank                      .md                 1   4-12-24   2:05   $fx
EXP
listing "$work/listing.txt" > actual.txt
diff expected.txt actual.txt > /dev/null || { fail "listing lines"; diff expected.txt actual.txt; }

# Each DIRSORT key: the order of the names it gives.
names() { LC_ALL=C sed -e 's/^\/: \(.\{32\}\).\(.\{10\}\).*/\1.\2/' -e 's/ *\. *$//' -e 's/ *\. */./' -e 's/ *$//' "$1" | tr '\n' ' '; }
for key in name extension size date path "date name"; do
    run "dir $fx" "dirsort $key" "put * $work/sorted.txt" "qquit" > out.txt
    expect_eq "dirsort $key quiet" "" "$(cat out.txt)"
    eval "got_$(echo "$key" | tr ' ' _)=\"\$(names \"\$work/sorted.txt\")\""
    rm -f "$work/sorted.txt"
done
expect_eq "name" "a.txt b $cafe.txt dangling final. folder link.txt long.extension* long.extension1 name_of_exactly_thirty_two_bytes.c name_of_thirty_three_bytes_long*.c noread.txt with blank.md " "$got_name"
expect_eq "path keeps the name order in one folder" "$got_name" "$got_path"
expect_eq "extension" "b dangling final. folder name_of_exactly_thirty_two_bytes.c name_of_thirty_three_bytes_long*.c long.extension* long.extension1 with blank.md a.txt $cafe.txt link.txt noread.txt " "$got_extension"
# Largest first, a folder above every size; equal sizes keep the name order.
expect_eq "size" "folder b dangling noread.txt a.txt link.txt long.extension* long.extension1 final. name_of_thirty_three_bytes_long*.c $cafe.txt name_of_exactly_thirty_two_bytes.c with blank.md " "$got_size"
# Newest first; 79 is 2079 and 80 is 1980.
expect_eq "date" "b folder dangling final. $cafe.txt with blank.md noread.txt long.extension* name_of_thirty_three_bytes_long*.c name_of_exactly_thirty_two_bytes.c a.txt link.txt long.extension1 " "$got_date"
expect_eq "date then name" "$got_date" "$got_date_name"

# A hidden file is listed when asked for by name or by a pattern with a dot.
run "dir $fx/.*" "put * $work/hidden.txt" "qquit" > /dev/null
expect_eq "hidden" "/: .hidden" "$(cut -c1-10 "$work/hidden.txt")"

# DIRAPPEND keeps the listing and adds, the whole then sorted by DEFSORT.
mkdir "$work/two" && touch -d '2024-01-01 00:00' "$work/two/0first" "$work/two/zlast"
run "dir $fx/a.txt" "dirappend $work/two" "put * $work/appended.txt" "qquit" > /dev/null
expect_eq "dirappend lines" "0first a.txt zlast " "$(names "$work/appended.txt")"
run "set defsort off" "dir $fx/a.txt" "dirappend $work/two" "put * $work/unsorted.txt" "qquit" > /dev/null
expect_eq "dirappend without defsort" "a.txt" "$(names "$work/unsorted.txt" | cut -d' ' -f1)"
run "dirappend $fx/a.txt $work/two/zlast" "put * $work/new.txt" "query size" "qquit" > out.txt
expect_eq "dirappend without a listing starts one" "size 2" "$(cat out.txt)"

# DIRFORMAT: narrow fields cut with "*", four year digits, the Path key's
# columns moved with them.
run "set dirformat 8 3 4" "dir $fx/name_of_exactly_thirty_two_bytes.c $fx/long.extension12 $work/two/zlast" \
    "dirsort path" "put * $work/narrow.txt" "qquit" > /dev/null
cat > expected.txt <<EXP
/: long    .ex*         5   4-14-2024   4:04   $fx
/: name_of*.c           2   2-12-2024   2:02   $fx
/: zlast                0   1-01-2024   0:00   $work/two
EXP
/: name_of*.c                2   1-19-2024   9:02   $fx
/: long    .ex*              5   9-18-2024   8:01   $fx
/: zlast                     0   1-01-2024   0:00   $work/two
EXP
listing "$work/narrow.txt" > actual.txt
diff expected.txt actual.txt > /dev/null || { fail "narrow listing"; diff expected.txt actual.txt; }

# After DIR the listing is not changed, so QUIT leaves at once.
run "dir $fx/a.txt" "quit" > out.txt
expect_eq "quit after dir" "" "$(cat out.txt)"
# A new listing, sorted by DEFSORT, leaves nothing to undo.
run "dir $fx" "undo" "qquit" > out.txt
expect_eq "nothing to undo after dir" "Error 144: Nothing to UNDO" "$(cat out.txt)"

# The errors.
run "dir $fx/nosuch*" "qquit" > out.txt
expect_eq "nothing matches" "Error 9: File not found: $fx/nosuch*" "$(head -1 out.txt)"
run "dirsort name" "qquit" > out.txt
expect_eq "dirsort not on a listing" "Error 7: Invalid fileid: $work/plain.txt" "$(cat out.txt)"
run "dir $fx/a.txt" "dirsort off" "dirsort n e s d p n" "dirsort name bogus" "qquit" > out.txt
expect_eq "dirsort errors" "Error 1: Invalid operand: off
Error 2: Too many operands
Error 1: Invalid operand: bogus" "$(cat out.txt)"
run "set dirformat 8 3 3" "set dirformat 7 3" "set defsort name off" "set defsort n e s d p n" "query dirformat" "query defsort" "qquit" > out.txt
expect_eq "option errors" "Error 1: Invalid operand: 3
Error 5: Numeric operand too small: 7
Error 1: Invalid operand: off
Error 2: Too many operands
dirformat 32 10 2
defsort name extension path" "$(cat out.txt)"

[ "$failures" -eq 0 ] && echo "PASS: dir_batch"
exit $((failures > 0))
