#!/usr/bin/env bash
# --help and --version as the first argument of every program, and "--" before a
# file that has an option's name. Usage: program_options_test.sh BUILD VERSION
set -u
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
unset VIRNO
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# PROGRAM ARGUMENTS | what standard output starts with
cases=(
  "virno --help|usage: virno "
  "virno --version|virno $version"
  "virno --version notes.txt|virno $version"
  "vhelp --help|usage: vhelp "
  "vhelp --version|vhelp $version"
  "vhelpc --help|usage: vhelpc "
  "vhelpc --version|vhelpc $version"
  "vexx --help|usage: vexx "
  "vexx --version|vexx $version"
  "vmemtest --help|usage: vmemtest "
  "vmemtest --version|vmemtest $version"
)
for c in "${cases[@]}"; do
  read -r -a words <<<"${c%%|*}"
  want=${c#*|}
  # Standard input is not a terminal: an editor that missed the option would run a batch edit.
  out=$("$build/${words[0]}" "${words[@]:1}" </dev/null 2>"$work/err")
  rc=$?
  [ "$rc" -eq 0 ] || fail "${c%%|*}: exit $rc"
  [[ "$out" == "$want"* ]] || fail "${c%%|*}: output starts [${out:0:40}], not [$want]"
  [ -s "$work/err" ] && fail "${c%%|*}: wrote to standard error: $(head -c 200 "$work/err")"
  # A usage is more than its first line; a version is exactly one line.
  case ${words[1]} in
    --help) [ "$(wc -l <<<"$out")" -gt 3 ] || fail "${c%%|*}: usage of one line" ;;
    --version) [ "$out" == "$want" ] || fail "${c%%|*}: version [$out]" ;;
  esac
done
ls -A | grep -q -- '^--' && fail "an option made a file: $(ls -A)"

# A file named --help is still reached, after -- or as ./--help, in batch mode.
out=$(printf 'input after dashes\nfile\n' | "$build/virno" -- --help 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "virno -- --help: exit $rc: $out"
[ "$out" == "New file..." ] || fail "virno -- --help: [$out]"
[ "$(cat -- --help 2>/dev/null)" == "after dashes" ] || fail "virno -- --help did not write the file --help"
out=$(printf 'bottom\ninput dotted\nfile\n' | "$build/virno" ./--help 2>&1)
[ "$(cat -- --help 2>/dev/null)" == $'after dashes\ndotted' ] || fail "virno ./--help: $out"
printf 'one\n' >--version
out=$(printf 'query size\nqquit\n' | "$build/virno" -- --version 2>&1)
[ "$out" == "size 1" ] || fail "virno -- --version: [$out]"
# -- alone leaves no fileid: the editor asks for one.
printf 'x\n' >answer.txt
out=$(printf 'answer.txt\nquery size\nqquit\n' | "$build/virno" -- 2>&1)
[ "$out" == $'What file do you want to edit ? \nsize 1' ] || fail "virno --: [$out]"
# Only the first argument is an option: a later --help is a word of the fileid operands.
out=$(printf 'qquit\n' | "$build/virno" answer.txt --help 2>&1)
[[ "$out" == usage:* ]] && fail "virno answer.txt --help printed the usage"

# vexx: a macro file named --help runs after --, with its arguments.
printf "parse arg a b\nsay 'ran' a b\nexit 3\n" >--help
out=$("$build/vexx" -- --help one two 2>&1)
rc=$?
[ "$out" == "ran one two" ] || fail "vexx -- --help: [$out]"
[ "$rc" -eq 3 ] || fail "vexx -- --help: exit $rc"
out=$("$build/vexx" ./--help 2>&1)
[ "$out" == "ran  " ] || fail "vexx ./--help: [$out]"
"$build/vexx" -- >/dev/null 2>"$work/err"
rc=$?
[ "$rc" -eq 2 ] || fail "vexx -- without a file: exit $rc"
grep -q '^usage: vexx' "$work/err" || fail "vexx -- without a file: no usage on standard error"

# vmemtest keeps its own help screen and options.
"$build/vmemtest" '-?' >"$work/out"; rc=$?
[ "$rc" -eq 1 ] || fail "vmemtest -?: exit $rc"
grep -q '^VMEMTEST \[options\]' "$work/out" || fail "vmemtest -?: not the tester's help screen"
"$build/vmemtest" -x --help >"$work/out"; rc=$?
[ "$rc" -eq 1 ] || fail "vmemtest -x --help: exit $rc, --help must be an option only when first"

[ "$failures" -eq 0 ] && echo PASS
exit "$failures"
