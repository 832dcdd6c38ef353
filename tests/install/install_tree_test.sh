#!/usr/bin/env bash
# cmake --install of this build into a scratch DESTDIR: the programs, the help database
# in the data folder the viewer has compiled in, and the man pages; the installed
# programs run from there. Builds nothing.
# Usage: install_tree_test.sh BUILD BINDIR DATADIR MANDIR (the full installed paths)
set -u
build=$1 bindir=$2 datadir=$3 mandir=$4
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$dest cmake --install "$build" >"$dest.log" 2>&1 || { cat "$dest.log"; rm -f "$dest.log"; fail "cmake --install"; exit 1; }
rm -f "$dest.log"

programs=(virno vhelp vhelpc vexx vmemtest)
for p in "${programs[@]}"; do
  [ -x "$dest$bindir/$p" ] || fail "$bindir/$p not installed"
  page=$dest$mandir/man1/$p.1
  [ -s "$page" ] || { fail "$mandir/man1/$p.1 not installed"; continue; }
  head -1 "$page" | grep -q "^\.TH ${p^^} 1 " || fail "$p.1 is not a man page: $(head -1 "$page")"
  if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$p.1: $warnings"
  fi
done
# Nothing but the programs goes to bin: no help database, no tests.
extra=$(ls "$dest$bindir" | grep -vxF -f <(printf '%s\n' "${programs[@]}"))
[ -z "$extra" ] || fail "more in $bindir: $extra"

help=$dest$datadir/virno/VREF50.HLP
[ -s "$help" ] || fail "$datadir/virno/VREF50.HLP not installed"
# The installed database reads back, and the installed viewer has that folder compiled in.
"$dest$bindir/vhelpc" -d "$help" | grep -q 'starting' || fail "the installed VREF50.HLP does not list its topics"
grep -qaF "$datadir/virno" "$dest$bindir/vhelp" || fail "vhelp does not look in $datadir/virno"

# The shipped macros are in the data folder, and the editor looks there.
for m in wordcount.vex trimtrailing.vex; do
  [ -s "$dest$datadir/virno/$m" ] || fail "$datadir/virno/$m not installed"
done
grep -qaF "$datadir/virno" "$dest$bindir/virno" || fail "virno does not look for macros in $datadir/virno"

out=$("$dest$bindir/vhelp" --version) || fail "installed vhelp --version: exit $?"
[[ "$out" == "vhelp "* ]] || fail "installed vhelp --version: [$out]"
out=$("$dest$bindir/virno" --help </dev/null) || fail "installed virno --help: exit $?"
[[ "$out" == "usage: virno "* ]] || fail "installed virno --help: [${out:0:40}]"

[ "$failures" -eq 0 ] && echo PASS
exit "$failures"
