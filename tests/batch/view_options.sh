#!/bin/bash
# Batch cases for the per-view options that searching and editing read: SET,
# QUERY and their effect on the commands, with the saved file checked.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# edit FILE_TEXT COMMANDS: f.txt holds FILE_TEXT, the commands (and FILE) run on
# it; sets out, rc and saved.
edit() {
    printf '%b' "$1" > f.txt
    out=$(printf '%b' "${2}file\n" | "$BIN" f.txt 2>&1)
    rc=$?
    saved=$(cat f.txt)
}

# Values as QUERY shows them, the defaults first; a refused SET changes nothing,
# even when its first operand was good.
edit 'x\n' 'query case\nquery zone\nquery trunc\nquery margins\nquery inputmode\nquery arbchar\nquery tabs\nquery range\ncase upper respect\nquery case\nset case upper xyz\nquery case\nset zone 10 5\nzone 3 *\nquery zone\nmargins 5 60 -3\nquery margins\nmargins 9 8\nquery margins\nset inputmode line\nquery inputmode\nset inputmode sideways\nquery inputmode\ntabs 20 10 30\nquery tabs\narbchar on * +\nquery arbchar\narbchar on **\ncurline m-2\nquery curline\ncurline 0\nset display 2\nquery display\nset display 2 *\nquery display\nset display 3 2\n'
expect_eq "values" 'case mixed ignore respect
zone 1 512
trunc 512
margins 1 72 +0
inputmode off
arbchar off $ ?
tabs incr 8
range 1 1
case upper respect respect
Error 1: Invalid operand: xyz
case upper respect respect
Error 5: Numeric operand too small: 5
zone 3 512
margins 5 60 -3
Error 5: Numeric operand too small: 8
margins 5 60 -3
inputmode line
Error 1: Invalid operand: sideways
inputmode line
tabs 10 20 30
arbchar on * +
Error 1: Invalid operand: **
curline m-2
Error 4: Invalid number: 0
display 2 2
display 2 127
Error 5: Numeric operand too small: 2' "$out"

# TRUNC pulls the zone, the margins and the column pointer inside it; text
# past it is cut with "Truncated".
edit 'a\nb\n' 'zone 2 72\ntrunc 3\nquery zone\nquery margins\nquery column\ndown\ncappend xyz\ntrunc *\nquery trunc\n'
expect_eq "trunc" 'zone 2 3
margins 1 3 +0
column 2
Error 35: Truncated
trunc 512' "$out"
expect_eq "trunc saved" $'axy\nb' "$saved"

# ZONE, CASE and ARBCHAR as the string search sees them: each INPUT marks
# where the search before it stopped.
edit 'ab one\nthe ABC\nxxxx ab\nlast a-c\n' 'zone 5 *\nlocate /ab/\ninput z1\ntop\ncase m respect\nlocate /ab/\ninput z2\ntop\nlocate /abc/\narbchar on\ntop\nlocate /a$c/\ninput z3\n'
expect_eq "search settings" 'Error 17: Target not found' "$out"
expect_eq "search settings saved" 'ab one
the ABC
z1
xxxx ab
z2
last a-c
z3' "$saved"

# RANGE: the moves stop at its ends; a bad range or a word left over keeps the
# range it had.
edit 'one\ntwo\nthree\nfour\n' 'query tof\nset range :2 :3\nquery range\nquery tof\nbottom\nquery line\ndown\nquery eof\ninput end\nset range :3 :2\nset range :1 :4 x\nquery range\ntop\ninput start\n'
expect_eq "range" $'tof on\nrange 2 3\ntof on\nline 3\neof on\nError 28: Invalid range\nError 2: Too many operands\nrange 2 4' "$out"
expect_eq "range saved" $'one\nstart\ntwo\nthree\nend\nfour' "$saved"

# STATUS lists the options in columns of a quarter of the screen width (a
# longer text takes two), each line with the padding of its last text;
# CHANGED only those SET since the start.
edit 'x\n' 'set zone 2 40\ncase upper\nset wrap on\nstatus changed\nstatus x\n'
expect_eq "status changed" 'case upper ignore respect               wrap on             zone 2 40           
Error 1: Invalid operand: x' "$out"
edit 'x\n' 'status\n'
expect_eq "status all" 'arbchar off $ ?     arrow on            autosave off        autoscroll half     ' "$(head -1 <<< "$out")"

# LASTOP: what a family's "=" reuses, remembered by the commands or set.
edit 'one\nabc two\nthree abc\n' 'query lastop locate\nlocate /abc/\nquery lastop l\nset lastop locate /three/\ntop\nlocate =\nquery line\nset lastop nothing x\nquery lastop tfind\n'
expect_eq "lastop" 'lastop locate
lastop locate /abc/
line 3
Error 1: Invalid operand: nothing
lastop tfind' "$out"

# The focus line's length stops at the truncation column; the file's lock and
# access.
edit 'abc\n' 'query length\ndown\nquery length\ntrunc 2\nquery length\nquery filestatus\nlock\nquery filestatus\nquery defprofile\nquery isa\n'
expect_eq "length and status" 'length 0
length 3
length 2
filestatus none readwrite
filestatus denyreadwrite readwrite
defprofile profile
isa 10' "$out"

# HIT runs keys by name after the command (F3 is QUIT), read as lines or keys.
edit 'x\n' 'get f.txt\nhit f3\nhit nosuchkey\n'
expect_eq "hit" $'1 line(s) added\nError 22: File has been changed - QQUIT to quit anyway\nError 71: Macro not found: nosuchkey' "$out"

# The display's options change their own records; SET keeps what they set.
edit 'x\n' 'set clock off\nquery clock\nset scrollbar on vertical\nquery scrollbar\nset scrollbar on sideways\nquery scrollbar\nset verify 1 30\nquery verify\nquery screen\nquery lastkey 9\nset logo\n'
expect_eq "display options" 'clock off
scrollbar on vertical
Error 1: Invalid operand: sideways
scrollbar on vertical
verify 1 30
screen size 24
Error 6: Numeric operand too large: 9
Error 3: Too few operands' "$out"

# SET = sets the last command and QUERY = shows it; neither of them becomes
# the last command itself, so "=" runs what was set.
edit 'one\ntwo\nthree\n' 'set = locate /thr/\nquery =\n=\nquery line\n'
expect_eq "last command" $'= locate /thr/\nline 3' "$out"

# REPROFILE ON runs the profile for every file added, and STATUS CHANGED
# lists what the profile set.
printf "'msg profile for' fname.1()\n'set wrap on'\n" > profile.vex
printf 'b\n' > g.txt
edit 'x\n' 'status changed\nv g.txt\nset reprofile on\nqquit\nv g.txt\nqquit\n'
expect_eq "reprofile" $'profile for f\nwrap on             \nprofile for g' "$out"
rm profile.vex

# Long names are kept whole: a synonym's name in QUERY SYNONYM *, a fileid
# with a long path in EXTRACT /RING/ (a message is cut at 160 characters).
syn=$(printf 'q%.0s' {1..70})
edit 'x\n' "set synonym $syn 3 locate\nquery synonym *\n"
expect_eq "long synonym" "$syn qqq          locate" "$out"
deep=$(printf 'folder%.0s/' {1..68})
mkdir -p "$deep"
printf 'y\n' > "${deep}g.txt"
item="$PWD/${deep}g.txt Line=0     Col=1    Size=1     Alt=0,0"
printf "'extract /ring/'\nsay length(ring.1) right(ring.1, 40)\n" > ringitem.vex
out=$(printf 'ringitem\nqquit\n' | "$BIN" "${deep}g.txt" 2>&1)
expect_eq "long fileid" "${#item} ${item: -40}" "$out"
rm ringitem.vex

[ "$failures" -eq 0 ]
