#!/usr/bin/env bash
# One QEMU session of the DOS programs' checks, through tools/qemurun (the
# mini DOS, emulated time by instruction count); CASE says which, OPTIONS
# are qemurun's machine options (--a20-off, --dirty-registers, --cr0-am-ne,
# --v86, --v86-no-vcpi, --icount-shift N):
#  bench16 [OPTIONS] BENCH16.COM   it prints "N.000000 FPS" and CR LF and
#                                  nothing else, N = 256 / k for k from 2 to
#                                  5 whole seconds (about 2 s at
#                                  --icount-shift 6), status 0, text mode
#                                  03h;
#  bench32 [OPTIONS] BENCH32.EXE   the FPS line and CR LF only, status 0,
#                                  text mode 03h;
#  checks [OPTIONS] PROGRAM        a program of "ok -" and "not ok -" lines
#                                  (DPMITEST.EXE, CLOCKTST.EXE, BINDTEST.COM)
#                                  passes every check;
#  demo [OPTIONS] DEMOF32.EXE      the demo's 30 frames: its closing line,
#                                  status 0, mode 13h left on screen (and
#                                  INT 43h, the BIOS's font for it);
#  demosound DEMOW                 the demo's 4 s for the README's recording:
#                                  its closing line, status 0, DOS as
#                                  after the demo; the WAV file holds the
#                                  tune's first notes, A4, C#5, E5, each
#                                  within 1% (demo_sound.py), then the
#                                  effect, loud, where frame 75 pressed it
#                                  (1.5 s after the first note);
#  tone                            tone.asm, assembled here, plays 440 Hz
#                                  for 9 BIOS ticks, rests 4, plays 1000 Hz
#                                  for 9 on the PC speaker: the WAV file
#                                  QEMU records holds those tones and the
#                                  rest (wav_tones.py: each pitch within
#                                  1%, each length within 20 ms);
#  fmtune FMTUNE                   the music player's A4, rest, E5, rest, A3
#                                  (400 ms a note, 200 a rest) on QEMU's
#                                  AdLib: the WAV file holds them, each
#                                  note's fundamental within 1% of the
#                                  MIDI note's, each length within 20 ms;
#  scene SCENE HOST_SCENE          the scene's frame and DAC in QEMU are
#                                  byte for byte those the simulated PC's
#                                  build of it (HOST_SCENE, run with
#                                  SIM_DUMP_DIR) leaves, and its lines the
#                                  same but the three checks QEMU's PC
#                                  fails (its DAC keeps 8 bits, its VGA has
#                                  no pixel mask register, there is no
#                                  mouse driver): status 3, DOS as before
#                                  but INT 43h (the mode's font);
#  floppy FCALLS.COM               the INT 21h file functions on the mini
#                                  DOS's floppy, as tests/bochs/run_checks.sh's
#                                  floppy case (tests/dos/minidos_checks.sh).
# In every case DOS is left as before: the mini DOS's report has the same
# PIC masks, CR0.AM/NE and A20 at the end as at the start, no vector
# changed and no block left allocated.
#
# usage: run_checks.sh CASE [OPTIONS] [PROGRAM ARGS...]
# Needs qemu-system-i386, nasm, cmake, perl and python3.  Prints its
# checks' summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage() { echo "usage: run_checks.sh bench16|bench32|checks|demo|demosound|tone|fmtune|scene|floppy [OPTIONS] [PROGRAM ARGS...]" >&2; exit 2; }
(($# >= 1)) || usage
case=$1
shift
options=()
while (($#)) && [[ $1 == --* ]]; do
    options+=("$1")
    [[ $1 == --icount-shift ]] && { options+=("$2"); shift; }
    shift
done
program=${1:-}
(($#)) && shift
if [[ -n $program && ! -f $program ]]; then
    echo "run_checks.sh: $program not found (build the DOS preset)" >&2
    exit 1
fi
required_tools=(qemu-system-i386 nasm cmake perl python3)
[[ $case == floppy ]] && required_tools+=(fsck.fat mtype mattrib mdir)

checks_name=qemu-$case
runner=$here/../../tools/qemurun
source "$here/../dos/checks.sh"
pc=QEMU
source "$here/../dos/minidos_checks.sh"
name=$(basename "${program:-TONE.COM}")

# run [OPTIONS] PROGRAM [ARGS]: one session, its report in $work/report.
run() { session --report "$work/report" "${options[@]}" "$@"; }

case_checks() {
    run "$program"
    common_checks 0
    check "$name: no failed check" test -z "$(grep '^not ok' "$work/out")"
    check "$name: checks ran" grep -q '^ok - ' "$work/out"
    grep '^not ok\|^#' "$work/out" | sed "s/^/  $name: /"
}

case_demo() {
    run "$program"
    check "$name: exit status 0" status_is 0
    check "$name: DOS as before (PIC masks, A20, memory; INT 43h is mode 13h's font)" dos_as_before 43
    check "$name: leaves mode 13h" report_has 'video mode 13h'
    check "$name: its 30 frames" grep -q '^demo: 30 frames; ' "$work/out"
}

case_demosound() {
    run --wav "$work/demo.wav" "$program"
    check "$name: exit status 0" status_is 0
    check "$name: DOS as before (PIC masks, A20, memory; INT 43h is mode 13h's font)" dos_as_before 43
    check "$name: its 200 frames" grep -q '^demo: 200 frames; ' "$work/out"
    python3 "$here/demo_sound.py" "$work/demo.wav" --effect-at 1.5 440 554.365 659.255 >"$work/sound" 2>&1
    check "$name: the WAV file holds the tune's A4, C#5, E5 and the effect at frame 75" test $? == 0
    sed 's/^/  /' "$work/sound"
}

# The tones' pitches are the PIT's input clock over tone.asm's divisors,
# their lengths its whole BIOS ticks (65,536 input clocks each).
step() {   # step DIVISOR TICKS: wav_tones.py's HZ:SECONDS, a rest for divisor 0
    awk -v d="$1" -v t="$2" 'BEGIN {
        printf "%s:%.6f\n", d ? sprintf("%.4f", 1193180 / d) : "rest", t * 65536 / 1193180 }'
}
case_tone() {
    assemble "$work/bin" "$here/tone.asm"
    run --wav "$work/tone.wav" "$work/bin/TONE.COM"
    common_checks 0
    python3 "$here/wav_tones.py" "$work/tone.wav" "$(step 2712 9)" "$(step 0 4)" "$(step 1193 9)" \
        >"$work/tones" 2>&1
    check "TONE.COM: the WAV file holds 440 Hz, a rest, 1000 Hz, for their ticks" test $? == 0
    sed 's/^/  /' "$work/tones"
}

case_fmtune() {
    run --wav "$work/tune.wav" "$program"
    common_checks 0
    python3 "$here/wav_tones.py" --fundamental "$work/tune.wav" 440:0.4 rest:0.2 659.255:0.4 rest:0.2 220:0.4 \
        >"$work/tones" 2>&1
    check "$name: the WAV file holds A4, a rest, E5, a rest, A3 at their pitches and lengths" test $? == 0
    sed 's/^/  /' "$work/tones"
}

case_scene() {
    local host_scene=$1
    [[ -x $host_scene ]] || { echo "run_checks.sh: $host_scene not found (build the host preset)" >&2; exit 1; }
    run --frame "$work/frame" --dac "$work/dac" "$program"
    # The scene stays in mode 13h, whose setting points INT 43h at the
    # mode's font: the video BIOS's change, not the program's.
    check "$name: exit status 3" status_is 3
    check "$name: DOS as before but the video BIOS's INT 43h" dos_as_before 43
    SIM_PACING=0 SIM_DUMP_DIR="$work/sim" "$host_scene" >"$work/sim.out" 2>"$work/sim.err"
    check "the simulated PC's scene passes its checks" test $? == 0
    sed -e 's/^ok - \(DAC keeps 6 bits\|pixel mask\|mouse driver found\)$/not ok - \1/' \
        "$work/sim.out" >"$work/sim.expected"
    check "$name: its lines the simulated PC's, but for 8-bit DAC, pixel mask, mouse" \
        diff "$work/sim.expected" "$work/out"
    check "$name: the frame byte for byte the simulated PC's" cmp "$work/frame" "$work/sim/FRAME.BIN"
    check "$name: the DAC byte for byte the simulated PC's" cmp "$work/dac" "$work/sim/DAC.BIN"
}

case $case in
    bench16|bench32|checks|demo|demosound|fmtune|floppy) [[ -n $program ]] && (($# == 0)) || usage ;;
    tone) [[ -z $program ]] || usage ;;
    scene) [[ -n $program ]] && (($# == 1)) || usage ;;
    *) usage ;;
esac
"case_$case" "$@"
show_report
finish
