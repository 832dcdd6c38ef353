#!/bin/bash
# Macros in batch: an editing session driven only by a profile, the order in
# which macro files are looked for, libraries, PURGE, the error report of a
# failing macro, a macro that calls itself without end, Ctrl-Break in a
# macro's loop, and PULL reading the next line of the input.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
unset VIRNO_INPUT
export XDG_CONFIG_HOME="$work/config"
export HOME="$work/home"
mkdir -p "$XDG_CONFIG_HOME/virno" "$HOME"

# --- a session driven only by the profile -----------------------------------
printf 'first line\n\n  second line\nlast\n' > data.txt
cat > edit.vex <<'VEX'
'top'
'extract /size/'
changed = 0
do size.1
  'down'
  if blank() then iterate
  'extract /curline/'
  'replace' translate(curline.3)
  changed = changed + 1
end
'editv put changed'
'macro summary'
'file'
VEX
cat > summary.vex <<'VEX'
'editv get changed'
'bottom'
if focuseof() then 'up'
'input' changed 'of' size.1() 'lines changed'
VEX
out=$("$BIN" data.txt '(profile' edit.vex noscreen </dev/null 2>&1)
rc=$?
expect_eq "profile session rc" 0 "$rc"
expect_eq "profile session says nothing" "" "$out"
printf 'FIRST LINE\n\n  SECOND LINE\nLAST\n3 of 4 lines changed\n' > expected.txt
cmp -s data.txt expected.txt || fail "profile session: $(od -c data.txt | head -5)"

# The same session written as REXX macros (their text begins with a comment)
# runs through the external interpreter with the same result. TRACE OFF: the
# interpreter's own default trace would write "+++ RC=1 +++" after TOP.
printf 'first line\n\n  second line\nlast\n' > data.txt
{ printf '/* the profile, in REXX */\ntrace off\n'; cat edit.vex; } > edit.rex
sed -i "s/'macro summary'/'macro summary.rex'/" edit.rex
{ printf '/* the summary, in REXX */\n'; cat summary.vex; } > summary.rex
out=$("$BIN" data.txt '(profile' edit.rex noscreen </dev/null 2>&1)
rc=$?
expect_eq "REXX profile session rc" 0 "$rc"
expect_eq "REXX profile session says nothing" "" "$out"
cmp -s data.txt expected.txt || fail "REXX profile session: $(od -c data.txt | head -5)"

# The default profile runs for the first file; a missing one is no error,
# a missing named one is.
printf "'input from the default profile'\n" > profile.vex
out=$(printf 'file\n' | "$BIN" d1.txt 2>&1)
expect_eq "default profile" "from the default profile" "$(cat d1.txt)"
rm profile.vex
out=$(printf 'qquit\n' | "$BIN" d2.txt 2>&1)
expect_eq "no default profile" "New file..." "$out"
out=$(printf 'qquit\n' | "$BIN" d3.txt '(profile' nosuch 2>&1)
expect_eq "named profile missing" "Error 71: Macro not found: nosuch
New file..." "$out"

# --- where macro files are found ---------------------------------------------
mkdir -p pathdir
printf "say 'from the current directory'\n" > where.vex
printf "say 'from MACROPATH'\n" > pathdir/where.vex
printf "say 'from MACROPATH'\n" > pathdir/inpath.vex
printf "say 'from the user folder'\n" > "$XDG_CONFIG_HOME/virno/where.vex"
printf "say 'from the user folder'\n" > "$XDG_CONFIG_HOME/virno/inpath.vex"
printf "say 'from the user folder'\n" > "$XDG_CONFIG_HOME/virno/mine.vex"
export MYMACROS="$work/pathdir"
out=$(printf 'set macropath MYMACROS\nwhere\ninpath\nmine\nmacro sub/mine\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "search order" 'New file...
from the current directory
from MACROPATH
from the user folder
Error 71: Macro not found: sub/mine' "$out"
# Macro names are folded to lower case, typed alone or after MACRO.
out=$(printf 'WHERE\nmacro Where\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "names folded" 'New file...
from the current directory
from the current directory' "$out"
# With MACROPATH off only the name itself and the folders of the user and the
# installation are tried.
out=$(printf 'set macropath off\ninpath\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "macropath off" 'New file...
from the user folder' "$out"
# An in-storage macro wins over a file of the same name.
out=$(printf "define where say 'stored'\nwhere\nqquit\n" | "$BIN" f.txt 2>&1)
expect_eq "stored first" 'New file...
stored' "$out"

# --- libraries ------------------------------------------------------------------
cat > lib.vml <<'VML'
* macros shared by these tests
/* and a comment */

:shout
say 'LOUD'
:forc c h
say 'only for C files'
:empty
VML
out=$(printf 'define lib.vml\nshout\nforc\nmacro empty\nquery lastrc\ndefine empty\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "library in a text file" 'New file...
LOUD
Error 21: Invalid command: forc
lastrc 0
nop' "$out"
out=$(printf 'define LIB.VML\nforc\nqquit\n' | "$BIN" f.c 2>&1)
expect_eq "library in a C file" 'New file...
only for C files' "$out"
printf 'say 1\n:ok\nsay 2\n' > badhead.vml
printf ':first\nsay 1\n:%s c h\nsay 2\n' "$(printf 'x%.0s' {1..41})" > badname.vml
out=$(printf 'define badhead.vml\ndefine badname.vml\nfirst\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "library header errors" "New file...
Error 79: Invalid .VML file header line: say 1
Error 84: Invalid macro name: $(printf 'x%.0s' {1..41})
1" "$out"

# --- MACROS writes the definitions as a library, which loads again -------------
out=$(printf "define mine say 'mine'\ndefine f5 'top'\nmacros changed\nfile\nqquit\n" | "$BIN" f.txt 2>&1)
printf ":f5\n'top'\n:mine\nsay 'mine'\n" > expected.vml
cmp -s macros.vml expected.vml || fail "MACROS CHANGED: $(cat macros.vml)"
out=$(printf 'define macros.vml\nmine\ndefine f5\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "MACROS file loaded again" "New file...
mine
'top'" "$out"
# In-storage macros are listed by use, the last used first; showing a
# definition is a use, and so is a run. Indents come back as blanks.
printf "say 'one'\n\tsay 'indented'\n" > mone.vex
rm -f macros.vml
out=$(printf "define mone.vex\ndefine mtwo say 2\ndefine mthree say 3\nmtwo\ndefine mone\nmacros changed\nfile\nqquit\n" | "$BIN" f.txt 2>&1)
printf ":mone\nsay 'one'\n say 'indented'\n:mtwo\nsay 2\n:mthree\nsay 3\n" > expected.vml
cmp -s macros.vml expected.vml || fail "MACROS by use: $(cat -A macros.vml)"
# Named definitions are headed by their names in lower case.
rm -f macros.vml
out=$(printf "define MTwo say 2\nmacros MTWO F5\nfile\nqquit\n" | "$BIN" f.txt 2>&1)
printf ":mtwo\nsay 2\n:f5\n'sos makecurr'\n" > expected.vml
cmp -s macros.vml expected.vml || fail "MACROS named: $(cat -A macros.vml)"

# --- PURGE -----------------------------------------------------------------------
out=$(printf "define mm say 'mm'\nmm\npurge mm f3 nosuch\nmm\ndefine f3\nqquit\n" | "$BIN" f.txt 2>&1)
expect_eq "purge" "New file...
mm
Error 21: Invalid command: mm
nop" "$out"

# --- failing macros ------------------------------------------------------------
printf "say 'before'\nx = (1 + \nsay 'after'\n" > broken.vex
printf "'macro broken'\nsay 'outer goes on'\n" > outer.vex
printf "'macro self'\n" > self.vex
# The report is shown even with MSGMODE off (SAY is not).
out=$(printf 'msgmode off\nbroken\nmsgmode on\nbroken\nquery lastrc\nouter\nself\nquery lastrc\nqquit\n' | "$BIN" f.txt 2>&1)
expect_eq "error reports" 'New file...
Macro "broken" line 2 col 10 - Error 96: Invalid expression
before
Macro "broken" line 2 col 10 - Error 96: Invalid expression
lastrc 98
before
Macro "broken" line 2 col 10 - Error 96: Invalid expression
Macro "self" line 1 col 13 - Error 100: Control stack full
lastrc 98' "$out"

# --- Ctrl-Break in a macro loop -------------------------------------------------
printf "say 'spinning'\ndo forever\n  n = 1\nend\n" > spin.vex
mkfifo keys
"$BIN" f.txt < keys > spin.out 2>&1 &
pid=$!
exec 3> keys
printf 'spin\n' >&3
# The break is sent once the loop runs (a few seconds at most).
for _ in $(seq 100); do grep -q spinning spin.out && break; sleep 0.1; done
sleep 0.2
kill -INT "$pid"
sleep 0.5
printf 'query lastrc\nqquit\n' >&3
exec 3>&-
wait "$pid"
rc=$?
expect_eq "break rc" 0 "$rc"
# Where the loop was when the break came varies: the line and column do not count.
expect_eq "break" 'New file...
spinning
Macro "spin" line L col C - Error 113: Macro interrupted by Ctrl-Break
lastrc 98' "$(sed 's/line [0-9]* col [0-9]*/line L col C/' spin.out)"

# --- PULL reads the next line of the input ---------------------------------------
printf "say 'name?'\npull answer\nsay 'hello' answer\n" > ask.vex
for mode in keys lines; do
    out=$(printf 'ask\nworld\nqquit\n' | VIRNO_INPUT=$mode "$BIN" f.txt 2>&1)
    expect_eq "pull ($mode)" 'New file...
name?
hello WORLD' "$out"
done

[ "$failures" = 0 ] && echo "PASS: macro_session" || exit 1
