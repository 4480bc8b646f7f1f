#!/usr/bin/env bash
# SBSEQ on QEMU's Sound Blaster 16 (tools/qemurun --wav, no BLASTER: found
# at 220h, its IRQ and DMA channels from its mixer) against the simulated
# PC's SB16 running the host build of the same program (SIM_SOUND_WAV):
#   qemu_capture.sh DOS_SBSEQ HOST_SBSEQ
# Both print the same line, and their recordings are equal sample for
# sample from the first sound on (compare_wav.py), over at least 0.4 s.
required_tools=(qemu-system-i386 python3)
source "$(dirname "$0")/../dos/checks.sh"
dos_program=$1 host_program=$2
here=$(cd "$(dirname "$0")" && pwd)
[[ -x $host_program ]] || { echo "qemu_capture.sh: $host_program not found (build the host preset)" >&2; exit 1; }
[[ -f $dos_program ]] || { echo "qemu_capture.sh: $dos_program not found (build the DOS preset)" >&2; exit 1; }

env -u BLASTER SIM_SOUND=sb16 SIM_PACING=0 SIM_SOUND_WAV="$work/sim.wav" "$host_program" >"$work/sim.out"
check "the simulated PC's run ends with 0" test $? == 0
"$dos_tests_root/tools/qemurun" --timeout "${SESSION_SECONDS:-30}" --wav "$work/qemu.wav" "$dos_program" >"$work/qemu.out" 2>"$work/err"
check "QEMU's run ends with 0" test $? == 0
tr -d '\r' <"$work/qemu.out" >"$work/out"
check "both find the SB16 and play at 44,100 Hz" diff -u "$work/sim.out" "$work/out"
check "QEMU played the simulated PC's samples" python3 "$here/compare_wav.py" "$work/sim.wav" "$work/qemu.wav" 0.4
finish
