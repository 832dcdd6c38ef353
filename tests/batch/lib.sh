# What every batch script starts with: the editor under test, a scratch folder that is
# removed at the end, and the failure counter with its two checks. Sourced, not run.
BIN="${VIRNO_BUILD:?}/virno"
# The editor reads options from the VIRNO environment variable; the cases set it
# only where they mean to.
unset VIRNO
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_eq NAME EXPECTED ACTUAL
expect_eq() { [ "$2" == "$3" ] || fail "$1: expected [$2] got [$3]"; }
