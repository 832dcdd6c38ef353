#!/bin/bash
# Random input for the editor without a screen: random key streams, and random
# command lines built from the command table with random operands, in both input
# modes. No run may crash, trip a sanitizer, hang (a loop the input makes is
# stopped with SIGINT, as a user would), or write a file: the commands that write
# are left out, so the file edited is unchanged and only its .aus may appear.
# Usage: random_input.sh [RUNS [SEED]]   (the suite runs a short budget; run it by
# hand with, say, 2000 runs for a longer one). A failure prints the seed and the
# input, which are kept in $VIRNO_FUZZ_KEEP when that names a folder.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"

runs=${1:-40}
seed=${2:-$(( $(date +%s) % 100000 ))}
RANDOM=$seed
echo "random_input: $runs runs, seed $seed"

# The commands of the table that have a handler, less the ones that write files.
commands=$(grep -o '{"[^"]*", *[0-9]*, [^,]*, [a-z_]*' "$here/../../editor/app/command_rows.cc" |
           grep -v nullptr | sed 's/{"\([^"]*\)".*/\1/' |
           grep -vx 'file\|ffile\|save\|ssave\|put\|putd')
read -r -a names <<< "$(echo $commands)"
[ "${#names[@]}" -gt 30 ] || fail "command table not read: ${#names[@]} commands"
read -r -a sos_ops <<< "$(echo $(grep -o '{"[a-z]*"' "$here/../../editor/input/sos_table.cc" | tr -d '{"' | grep -vx abort))"
words=(1 2 -1 0 '*' 10 5000 a b /a/ -/b/ '.x' ':3' 'x y' on off all key cmdline '=' "'" '"' '&'
       size eolout hex case trunc zone width verify prefix number 'x'"'"'41'"'" tabs 1 72 '?')
ctl=($'\033' $'\033[' $'\033[A' $'\033[3~' $'\033O' $'\t' $'\r' $'\n' $'\177' $'\001' $'\003' $'\025' $'\033F')

random_line() {
    local line=${names[RANDOM % ${#names[@]}]} n=$((RANDOM % 4)) i
    [ "$line" = set ] && line="set ${words[RANDOM % ${#words[@]}]}"
    [ "$line" = sos ] && line="sos ${sos_ops[RANDOM % ${#sos_ops[@]}]}"
    for ((i = 0; i < n; i++)); do line+=" ${words[RANDOM % ${#words[@]}]}"; done
    printf '%s\n' "$line"
}

random_keys() {
    local n=$((RANDOM % 40)) i
    for ((i = 0; i < n; i++)); do
        case $((RANDOM % 4)) in
            0) printf '%s' "${ctl[RANDOM % ${#ctl[@]}]}" ;;
            1) printf "\\x$(printf %02x $((RANDOM % 256)))" ;;
            *) printf '%s' "${words[RANDOM % ${#words[@]}]}" ;;
        esac
    done
}

printf 'one\ntwo\nthree\n' > orig.txt
for ((run = 0; run < runs; run++)); do
    rm -rf box && mkdir box && cp orig.txt box/f.txt
    mode=keys
    (( RANDOM % 3 == 0 )) && mode=lines
    : > box.in
    for ((i = 0; i < 1 + RANDOM % 12; i++)); do
        if [ $mode = keys ] && (( RANDOM % 2 )); then random_keys >> box.in; else random_line >> box.in; fi
    done
    (cd box && VIRNO_INPUT=$mode timeout -k 5 -s INT 20 "$BIN" f.txt < ../box.in > ../box.out 2>&1)
    rc=$?
    problem=""
    if [ "$rc" -ge 128 ]; then problem="ended by signal $((rc - 128))"
    elif grep -q 'runtime error\|Sanitizer' box.out; then problem="sanitizer report"
    elif ! cmp -s box/f.txt orig.txt; then problem="f.txt was written"
    elif [ -n "$(ls -A box | grep -vx 'f.txt' | grep -v '\.aus$')" ]; then problem="files written: $(ls -A box | tr '\n' ' ')"
    fi
    if [ -n "$problem" ]; then
        fail "run $run (seed $seed, $mode): $problem; input: $(od -c box.in | head -8)"
        grep -m3 'runtime error\|ERROR\|SUMMARY' box.out
        [ -n "${VIRNO_FUZZ_KEEP:-}" ] && cp box.in "$VIRNO_FUZZ_KEEP/fail-$seed-$run.in"
    fi
done

[ "$failures" -eq 0 ]
