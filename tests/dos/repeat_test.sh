#!/usr/bin/env bash
# Runs a DOS program RUNS times in one DOSBox session between two snapshots
# of SNAP.COM (free conventional memory, PIC masks, A20, free XMS memory
# and handles, the memory INT 15h 88h reports, all 256 interrupt vectors)
# and fails when the snapshots differ or a run did not print a
# line matching LINE_PATTERN (an extended regex, CR LF stripped) or did not
# exit with status 0.  Timing does not matter here, so DOSBox runs at full
# speed on its dynamic core.
#
# usage: repeat_test.sh PROGRAM RUNS LINE_PATTERN
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
(($# == 3)) || { echo "usage: repeat_test.sh PROGRAM RUNS LINE_PATTERN" >&2; exit 2; }
program=$1 runs=$2 pattern=$3

checks_name=repeat-test
source "$here/checks.sh"
assemble "$work" "$here/snap.asm"
fast_conf

session --conf "$work/fast.conf" --file "$work/SNAP.COM" --before SNAP.COM --repeat "$runs" \
    --after SNAP.COM "$program"
snapshot 1 >"$work/before"
snapshot 2 >"$work/after"
grep -vE "$snap_line" "$work/out" >"$work/runs"

holds() { eval "$1"; }
check "every run and both snapshots exit with status 0" status_is 0
check "snapshots are complete" holds '(($(snapshot_count) == 2)) && snapshot_complete 1 && snapshot_complete 2'
check "$runs result lines" holds '[[ $(grep -cE "$pattern" "$work/runs") == "$runs" && $(wc -l <"$work/runs") == "$runs" ]]'
check "free memory, PIC masks, XMS and interrupt vectors unchanged after $runs runs" holds 'diff "$work/before" "$work/after"'
echo "$(basename "$program") x $runs: $(grep -E '^(free|pic|xms 08h|ext) ' "$work/before" | paste -sd ',' | sed 's/,/, /g')"
finish
