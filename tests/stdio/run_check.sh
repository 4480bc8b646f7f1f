#!/usr/bin/env bash
# Runs the stream check with INPUT as its standard input and compares its
# output (CR LF read as LF) with EXPECTED; status 0 expected.
#   run_check.sh EXPECTED INPUT PROGRAM             the host build, directly
#   run_check.sh EXPECTED INPUT dos RUNNER... PROGRAM
#                                                   a DOS build, INPUT in DOS
#                                                   text (CR LF) as STDIN.TXT
set -u
expected=$1 input=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ $1 == dos ]]; then
    shift
    perl -pe 's/\n/\r\n/' "$input" >"$work/STDIN.TXT"
    "${@:1:$#-1}" --stdin "$work/STDIN.TXT" "${@: -1}" >"$work/out"
else
    program=$(realpath "$1")
    (cd "$work" && "$program" <"$input") >"$work/out"
fi
status=$?
failed=0
if ! diff -u "$expected" <(tr -d '\r' <"$work/out"); then
    echo "not ok: the output differs from $expected"
    failed=1
fi
if ((status != 0)); then
    echo "not ok: exit status $status, expected 0"
    failed=1
fi
exit $failed
