#!/usr/bin/env bash
# One DOSBox session of the input programs (tests/input), through
# tools/dosrun, with SNAP.COM's report of the machine before and after;
# CASE says which:
#  checks PROGRAM              KEYTEST, TIMETEST or MOUSETST passes every
#                              check, exits with 0 and leaves free memory,
#                              vectors and PIC masks as they were;
#  exit KEYEXIT                exit(4) with the keyboard installed: status 4,
#                              and the vectors are as they were;
#  break KEYBRK.COM            INT 23h with the keyboard installed reaches
#                              the program's own handler (status 3), and
#                              the vectors are as they were;
#  fault KEYFAULT.EXE          the fault is reported on the screen (SCREEN.COM,
#                              beside SNAP.COM), status 255, and the vectors
#                              are as they were;
#  resident DPMIRES.COM KEYFAULT.EXE KEYTEST.EXE
#                              on the resident host, KEYFAULT then KEYTEST:
#                              KEYTEST passes every check; after DPMIRES /U
#                              the machine is as it was;
#  no_low_locks DPMINOLK.COM KEYTEST.EXE
#                              on the resident test host that refuses to
#                              lock memory below 1 MB (0600h), as some
#                              hosts do: KEYTEST takes over the keyboard
#                              and passes every check all the same.
#
# usage: run_tests.sh SNAP.COM CASE ARGS...
# Needs dosbox.  Prints its checks' summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage() { echo "usage: run_tests.sh SNAP.COM checks|exit|break|fault|resident|no_low_locks ARGS..." >&2; exit 2; }
(($# >= 3)) || usage
snap=$1 case=$2
shift 2
[[ -f $snap ]] || { echo "run_tests.sh: $snap not found (build the DOS preset)" >&2; exit 1; }

required_tools=(dosbox)
checks_name=input-$case
source "$here/../dos/checks.sh"

run() { session --file "$snap" --before SNAP.COM --after SNAP.COM "$@"; }
no_line_matching() { ! grep -q -- "$1" "$work/out"; }
has_line_matching() { grep -q -- "$1" "$work/out"; }

show() { grep -E '^(#|not ok)' "$work/out" | grep -v '^# 0 failed$' | sed "s/^/  $1: /"; }

case_checks() {
    local program=$1 name
    name=$(basename "$program")
    run "$program"
    check "$name: exit status 0" status_is 0
    check "$name: every check passed" passed_every_check
    check "$name: free memory, vectors and PIC masks unchanged" snapshots_agree
    show "$name"
}

case_exit() {
    local program=$1
    run "$program"
    check "KEYEXIT: exit status 4" status_is 4
    check "KEYEXIT: free memory, vectors and PIC masks unchanged" snapshots_agree
}

case_break() {
    local program=$1
    run "$program"
    check "KEYBRK: INT 23h went on to the program's own handler (status 3)" status_is 3
    check "KEYBRK: the program ended there" no_line_matching '^not reached'
    check "KEYBRK: free memory, vectors and PIC masks unchanged" snapshots_agree
}

# SCREEN.COM (beside SNAP.COM) prints the text screen, where the host
# reports a fault.
screen=$(dirname "$snap")/SCREEN.COM

case_fault() {
    local program=$1
    run --file "$screen" --after SCREEN.COM "$program"
    check "KEYFAULT: exit status 255" status_is 255
    check "KEYFAULT: the fault reported" has_line_matching '^CPU exception 06h (invalid opcode) at '
    check "KEYFAULT: free memory, vectors and PIC masks unchanged" snapshots_agree
}

case_resident() {
    local dpmires=$1 fault=$2 keytest=$3
    session --file "$snap" --file "$screen" --file "$dpmires" --file "$fault" --before SNAP.COM \
        --before DPMIRES.COM --before "$(basename "$fault")" --before SCREEN.COM --after "DPMIRES.COM /U" \
        --after SNAP.COM "$keytest"
    check "KEYFAULT then KEYTEST on DPMIRES: KEYFAULT's fault reported" \
        has_line_matching '^CPU exception 06h (invalid opcode) at '
    check "KEYFAULT then KEYTEST on DPMIRES: KEYTEST passed every check" passed_every_check
    check "KEYFAULT then KEYTEST on DPMIRES: DPMIRES served both" \
        has_line_matching '^DPMIRES: DPMI host removed, clients it served: 2$'
    check "KEYFAULT then KEYTEST on DPMIRES: free memory, vectors and PIC masks as before" snapshots_agree
    show "KEYTEST after KEYFAULT on DPMIRES"
}

case_no_low_locks() {
    local host=$1 keytest=$2
    session --file "$snap" --file "$host" --before SNAP.COM --before DPMINOLK.COM \
        --after "DPMINOLK.COM /U" --after SNAP.COM "$keytest"
    check "KEYTEST on a host refusing low locks: exit status 0" status_is 0
    check "KEYTEST on a host refusing low locks: every check passed" passed_every_check
    check "KEYTEST on a host refusing low locks: the host served it" \
        has_line_matching 'DPMI host removed, clients it served: 1'
    check "KEYTEST on a host refusing low locks: free memory, vectors and PIC masks as before" snapshots_agree
    show "KEYTEST on DPMINOLK"
}

case $case in
    checks|exit|break|fault) (($# == 1)) || usage ;;
    resident) (($# == 3)) || usage ;;
    no_low_locks) (($# == 2)) || usage ;;
    *) usage ;;
esac
"case_$case" "$@"
finish
