#!/usr/bin/env bash
# The demo with sound in DOSBox (its SB16 at A220 I7 D1 H5 and OPL3):
#   demo_runs.sh twenty SNAP.COM SBPLAY DEMOF
#       one session: SNAP.COM, 20 runs of DEMOF (the tune playing, the
#       effect pressed at frame 10), SBPLAY /LEFT, SNAP.COM: every run its
#       30 frames, nothing still playing after them (no IRQ from the card,
#       its DMA channels still), free memory, vectors and PIC masks as
#       before;
#   demo_runs.sh no_card DEMOF
#       DEMOF with the SB16 and on a machine with none (tests/sound/
#       no_card.conf, a BLASTER still naming a card): both run their 30
#       frames and leave the same DAC and the same frame but for the frame
#       rate's digits in the caption (a measurement: the card's IRQ and the
#       tune's writes take time from the frames), the sound changing no
#       other pixel.
required_tools=(dosbox)
source "$(dirname "$0")/../dos/checks.sh"
here=$(cd "$(dirname "$0")" && pwd)

# The demo leaves mode 13h, whose setting points INT 43h at the mode's
# font: the video BIOS's change, not the demo's.
snapshots_agree_but_the_font() {
    (($(snapshot_count) == 2)) && snapshot_complete 1 && snapshot_complete 2 &&
        cmp -s <(snapshot 1 | grep -v '^ivt 43 ') <(snapshot 2 | grep -v '^ivt 43 ')
}

# The frames FILE1 and FILE2 equal but for the caption's "NN" of "NN FPS"
# (up to 3 digits at x 250-273, rows 189-196).
same_frame_but_the_rate() {
    python3 - "$1" "$2" <<'EOF_PY'
import sys
a, b = (open(f, "rb").read() for f in sys.argv[1:3])
rate = {y * 320 + x for y in range(189, 197) for x in range(250, 274)}
sys.exit(not (len(a) == len(b) == 64000 and all(a[i] == b[i] for i in range(64000) if i not in rate)))
EOF_PY
}

case_twenty() {
    local snap=$1 sbplay=$2 program=$3 name runs=()
    name=$(basename "$program")
    for run in $(seq 2 20); do runs+=(--after "${name%.*}"); done
    session --file "$snap" --file "$sbplay" --before SNAP.COM "${runs[@]}" \
        --after "$(basename "${sbplay%.*}") /LEFT" --after SNAP.COM "$program"
    check "$name: 20 runs of its 30 frames" test "$(grep -c '^demo: 30 frames; ' "$work/out")" -eq 20
    check "$name: no IRQ from the card after them" grep -qx 'irqs 0' "$work/out"
    check "$name: both DMA channels still after them" test "$(grep -cE '^dma [15] still$' "$work/out")" -eq 2
    check "$name: free memory, vectors (but INT 43h) and PIC masks as before" snapshots_agree_but_the_font
}

case_no_card() {
    local program=$1 name
    name=$(basename "$program")
    session --frame "$work/sb16.frame" --dac "$work/sb16.dac" "$program"
    check "$name with the SB16: its 30 frames" grep -q '^demo: 30 frames; ' "$work/out"
    session --conf "$here/../sound/no_card.conf" --before "SET BLASTER=A220 I7 D1 H5 T6" \
        --frame "$work/none.frame" --dac "$work/none.dac" "$program"
    check "$name without a card: its 30 frames" grep -q '^demo: 30 frames; ' "$work/out"
    check "$name: the same frame with the card and without, but the rate" \
        same_frame_but_the_rate "$work/sb16.frame" "$work/none.frame"
    check "$name: the same DAC with the card and without" cmp "$work/sb16.dac" "$work/none.dac"
}

case ${1:-} in
    twenty) (($# == 4)) || exit 2 ;;
    no_card) (($# == 2)) || exit 2 ;;
    *) echo "usage: demo_runs.sh twenty SNAP.COM SBPLAY DEMOF | no_card DEMOF" >&2; exit 2 ;;
esac
"case_$1" "${@:2}"
finish
