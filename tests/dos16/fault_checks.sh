#!/usr/bin/env bash
# One session of a FAULTS16.COM case (faults.cpp) on DOSBox or Bochs:
#   fault_checks.sh dosbox|bochs PROGRAM LINE
# PROGRAM ends with status 255 and LINE on standard error, where LINE may
# hold PROGRAM, the program's DOS name without its extension, and ADDRESS,
# the CS:IP the program printed as "expect at=CS:IP" before its fault; the
# display is in text mode 03h afterwards, DOS is as before (DOSBox: SNAP.COM
# reports of free memory, vectors and PIC masks around it; Bochs: the mini
# DOS's report) and TICK.COM, run next, finds the BIOS tick moving (IRQ 0
# not left blocked at the PIC).
set -u
machine=$1 program=$2 line=$3
required_tools=(nasm cmake)
[[ $machine == bochs ]] && required_tools+=(bochs perl) || required_tools+=(dosbox)
checks_name=faults16
source "$(dirname "$0")/../dos/checks.sh"
here=$(cd "$(dirname "$0")" && pwd)
helpers=$work/helpers
assemble "$helpers" "$here/../dos/snap.asm" "$here/../dos32/screen.asm" "$here/../dos32/tick.asm"
name=$(basename "$program")
name=${name%.*}

if [[ $machine == bochs ]]; then
    runner=$bochsrun
    session --report "$work/report" --file "$helpers/TICK.COM" --after TICK.COM "$program"
    console=$work/err
else
    session --file "$helpers/SNAP.COM" --file "$helpers/SCREEN.COM" --file "$helpers/TICK.COM" \
        --before SNAP.COM --after SNAP.COM --after SCREEN.COM --after TICK.COM "$program"
    console=$work/out
fi
at=$(sed -n 's/^expect at=\([0-9A-F]\{4\}:[0-9A-F]\{4\}\)$/\1/p' "$work/out")
expected=${line//PROGRAM/$name}
expected=${expected//ADDRESS/$at}
report_has() { grep -qxF -- "$1" "$work/report" 2>/dev/null; }
bochs_dos_as_before() {
    local start end
    start=$(sed -n 's/^at the start: //p' "$work/report" 2>/dev/null | head -n 1)
    end=$(sed -n 's/^at the end: //p' "$work/report" 2>/dev/null | head -n 1)
    [[ -n $start && $start == "$end" ]] && report_has 'vectors changed: none' &&
        report_has 'blocks left allocated: none'
}

check "$name: exit status 255" status_is 255
[[ $line == *ADDRESS* ]] && check "$name: reached its fault" test -n "$at"
check "$name: '$expected' on the console" grep -qxF -- "$expected" <(tr -d '\r' <"$console")
check "$name: nothing else of it on the console" bash -c '! grep -q "no fault\|damaged\|went on" "$1"' _ "$work/out"
if [[ $machine == bochs ]]; then
    check "$name: text mode 03h afterwards" report_has 'video mode 03h'
    check "$name: DOS as before (PIC masks, A20, vectors, memory)" bochs_dos_as_before
else
    check "$name: text mode 03h afterwards" grep -qx "mode 03" "$work/out"
    check "$name: free memory, vectors and PIC masks as before" snapshots_agree
fi
check "$name: the next program runs and the BIOS tick moves" grep -qx "tick moves" "$work/out"
finish
