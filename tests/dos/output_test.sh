#!/usr/bin/env bash
# Runs one program (COMMAND) and compares its standard output (CR LF read
# as LF) with EXPECTED, where the word PROGRAM stands for NAME, the
# program's DOS name, and its exit status with STATUS.
#   output_test.sh EXPECTED STATUS NAME COMMAND...
# (output_test.cmake registers such runs as tests.)
set -u
expected=$1
expected_status=$2
name=$3
shift 3

output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$@" >"$output"
status=$?

failed=0
if ! diff -u <(sed "s/PROGRAM/$name/g" "$expected") <(tr -d '\r' <"$output"); then
    echo "not ok: the output differs from $expected"
    failed=1
fi
if [[ $status != "$expected_status" ]]; then
    echo "not ok: exit status $status, expected $expected_status"
    failed=1
fi
exit $failed
