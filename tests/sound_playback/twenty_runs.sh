#!/usr/bin/env bash
# One DOSBox session: SNAP.COM, then 20 runs of SBPLAY that start the
# card playing and end by returning from main, _Exit, abort and a divide
# fault in turn (five of each), each followed by SBPLAY /LEFT, then SNAP.COM
# again:
#   twenty_runs.sh SNAP.COM SBPLAY
# After every end nothing plays (no IRQ from the card, its DMA channels
# still), and free memory, the vectors and the PIC masks are as before.
required_tools=(dosbox)
source "$(dirname "$0")/../dos/checks.sh"
snap=$1 program=$2
name=$(basename "$program")
name=${name%.*}

ends=("" /QUICK /ABORT /FAULT)
after=(--after "$name /LEFT")
for run in $(seq 1 19); do
    after+=(--after "$name 0 ${ends[run % 4]}" --after "$name /LEFT")
done
session --file "$snap" --before SNAP.COM "${after[@]}" --after SNAP.COM "$program" 0
check "$name: 20 runs looked after" test "$(grep -c '^irqs ' "$work/out")" -eq 20
check "$name: no IRQ from the card after any end" bash -c '! grep -q "^irqs [1-9]" "$1"' _ "$work/out"
check "$name: both DMA channels still after every end" test "$(grep -cE '^dma [15] still$' "$work/out")" -eq 40
check "$name: free memory, vectors and PIC masks as before" snapshots_agree
finish
