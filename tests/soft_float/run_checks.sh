#!/usr/bin/env bash
# One session of FLTCHK16.COM or FLTCHK32.EXE (float_check.c) on an
# emulated PC: it exits with 0, its first line names the unit the helpers
# took, and its checksum lines are the host's reference's.
#
# usage: run_checks.sh dosbox|bochs UNIT REFERENCE PROGRAM [OPTIONS...]
#   dosbox: tools/dosrun (DOSBox), bochs: tools/bochsrun (Bochs, whose x87
#   computes in full extended precision); UNIT: x87 or integer; REFERENCE:
#   the host's build of float_check.c; OPTIONS: the runner's (--before
#   "SET NO87=1", --cycles N).
# Prints its checks' summary; exits 1 on any failure.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
(($# >= 4)) || { echo "usage: run_checks.sh dosbox|bochs UNIT REFERENCE PROGRAM [OPTIONS...]" >&2; exit 2; }
emulator=$1 unit=$2 reference=$3 program=$4
shift 4
[[ -f $program ]] || { echo "run_checks.sh: $program not found (build the DOS preset)" >&2; exit 1; }
[[ -x $reference ]] || { echo "run_checks.sh: $reference not found (build the DOS preset)" >&2; exit 1; }
case $emulator in
dosbox) required_tools=(dosbox) ;;
bochs) required_tools=(bochs nasm cmake perl) ;;
*) echo "run_checks.sh: no emulator $emulator" >&2; exit 2 ;;
esac

checks_name=soft-float-$emulator-$unit
source "$here/../dos/checks.sh"
[[ $emulator == bochs ]] && runner=$bochsrun
name=$(basename "$program")

"$reference" >"$work/expected" || { echo "run_checks.sh: $reference failed" >&2; exit 1; }
session "$@" "$program"
first_line_is() { [[ $(head -n 1 "$work/out") == "$1" ]]; }
checksums_match() { tail -n +2 "$work/out" | diff -u "$work/expected" -; }
check "$name: exit status 0" status_is 0
check "$name: the helpers computed on the unit named: $unit" first_line_is "unit: $unit"
check "$name: every checksum is the host's" checksums_match
finish
