#!/usr/bin/env bash
# Runs one program (COMMAND: the program, or tools/dosrun and its options
# then the program) and checks its standard output (CR LF read as LF)
# against EXPECTED_OUTPUT, the first two lines of its standard error
# against the lines libstdc++'s terminate handler prints for TYPE and WHAT
# (none when TYPE is "-"), and its exit status against STATUS.
#   terminate_test.sh EXPECTED_OUTPUT TYPE WHAT STATUS COMMAND...
set -u
expected=$1
type=$2
what=$3
expected_status=$4
shift 4

output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
if [[ $(basename "$1") == dosrun ]]; then
    runner=$1
    shift
    "$runner" --stderr "$errors" "$@" >"$output"
else
    "$@" >"$output" 2>"$errors"
fi
status=$?

failed=0
if ! diff -u "$expected" <(tr -d '\r' <"$output"); then
    echo "not ok: the output differs from $expected"
    failed=1
fi
if [[ $type != - ]]; then
    wanted=$(printf "terminate called after throwing an instance of '%s'\n  what():  %s" "$type" "$what")
    if ! diff -u <(echo "$wanted") <(tr -d '\r' <"$errors" | head -n 2); then
        echo "not ok: standard error is not the terminate handler's lines"
        failed=1
    fi
fi
if [[ $status != "$expected_status" ]]; then
    echo "not ok: exit status $status, expected $expected_status"
    failed=1
fi
exit $failed
