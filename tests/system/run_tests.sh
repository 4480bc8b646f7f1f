#!/usr/bin/env bash
# One DOSBox session of SIGCHK's ends in a DOS build, between two SNAP.COM
# reports of the machine (free memory, vectors, PIC masks, A20, XMS), with
# SCREEN.COM's copy of the console (standard error) after it:
#   run_tests.sh SNAP.COM SCREEN.COM PROGRAM STATUS [LINE...]
# PROGRAM, SIGCHK built for one case, exits with STATUS, each LINE is on the console, the output
# before the end is not ("buffered, never flushed"), the screen is in text
# mode and the machine is as before.  A LINE may hold the word PROGRAM,
# the program's DOS name without its extension, and ADDRESS, any
# segment:offset or selector:offset.
required_tools=(dosbox)
source "$(dirname "$0")/../dos/checks.sh"
snap=$1 screen=$2 program=$3 status=$4
shift 4
name=$(basename "$program")
name=${name%.*}

session --file "$snap" --file "$screen" --before SNAP.COM --after SNAP.COM --after SCREEN.COM "$program"
# The status is the program's: SNAP and SCREEN end with 0.
check "$name: exit status $status" status_is "$status"
for line in "$@"; do
    pattern=${line//PROGRAM/$name}
    pattern=$(sed -e 's/[][\.*^$()+?{}|]/\\&/g' -e 's/ADDRESS/[0-9A-F]{4}:[0-9A-F]{4,8}/g' <<<"$pattern")
    check "$name: '$line' on the console" grep -qxE -- "$pattern" "$work/out"
done
check "$name: nothing flushed from before the end" bash -c '! grep -q "never flushed" "$1"' _ "$work/out"
check "$name: text mode 03h afterwards" grep -qx "mode 03" "$work/out"
check "$name: free memory, vectors and PIC masks as before" snapshots_agree
finish
