#!/usr/bin/env bash
# Runs a DOS program RUNS times in one DOSBox session between two snapshots
# of SNAP.COM (free conventional memory, PIC masks, A20, all 256 interrupt
# vectors) and fails when the snapshots differ or a run did not print a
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
printf '[cpu]\ncore=dynamic\ncycles=max\n' >"$work/fast.conf"

session --conf "$work/fast.conf" --file "$work/SNAP.COM" --before SNAP.COM --repeat "$runs" \
    --after SNAP.COM "$program"
mv "$work/out" "$work/lines"

snap_lines=259   # free, pic, a20 and 256 vectors
snapshot=$(grep -c '' <(head -n $snap_lines "$work/lines"))
head -n $snap_lines "$work/lines" >"$work/before"
tail -n $snap_lines "$work/lines" >"$work/after"
sed -n "$((snap_lines + 1)),$(( $(wc -l <"$work/lines") - snap_lines ))p" "$work/lines" >"$work/runs"

holds() { eval "$1"; }
check "every run and both snapshots exit with status 0" status_is 0
check "snapshots are complete" holds '[[ $snapshot == $snap_lines ]] && grep -q "^ivt FF " "$work/after"'
check "$runs result lines" holds '[[ $(grep -cE "$pattern" "$work/runs") == "$runs" && $(wc -l <"$work/runs") == "$runs" ]]'
check "free memory, PIC masks and interrupt vectors unchanged after $runs runs" holds 'diff "$work/before" "$work/after"'
echo "$(basename "$program") x $runs: $(head -n 1 "$work/before"), $(sed -n 2p "$work/before")"
finish
