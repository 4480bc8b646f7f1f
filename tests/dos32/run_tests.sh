#!/usr/bin/env bash
# The 32-bit DPMI build in DOSBox, through tools/dosrun (core=normal,
# cycles=fixed 20000):
#  - BENCH32.EXE prints "N.NNNNNN FPS" and CR LF and nothing else, exits
#    with 0 and leaves text mode 03h; also on DOSBox's plain 386;
#  - 100 runs of it in one session leave free memory, the interrupt vector
#    table and the PIC masks as they were (SNAP.COM before and after);
#  - DPMITEST.EXE and CLOCKTST.EXE pass every check, and DOS is as before;
#  - FAULTS.EXE: each exception is reported in one line on the console, in
#    text mode, pointing at the faulting instruction, with exit status 255
#    and DOS as before;
#  - with too little memory (RUNLOW.COM), BENCH32 says so in one line and
#    exits with 1, at every size from "DOS cannot load it" to "it runs".
#
# usage: run_tests.sh BENCH32.EXE DPMITEST.EXE CLOCKTST.EXE HELPER_DIR
# HELPER_DIR holds FAULTS.EXE, SNAP.COM, SCREEN.COM and RUNLOW.COM.  Needs
# dosbox.  Prints a summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
dosrun="$root/tools/dosrun"

(($# == 4)) || { echo "usage: run_tests.sh BENCH32.EXE DPMITEST.EXE CLOCKTST.EXE HELPER_DIR" >&2; exit 2; }
bench=$1 dpmitest=$2 clocktest=$3 helpers=$4
faults=$helpers/FAULTS.EXE snap=$helpers/SNAP.COM screen=$helpers/SCREEN.COM runlow=$helpers/RUNLOW.COM
for f in "$bench" "$dpmitest" "$clocktest" "$faults" "$snap" "$screen" "$runlow"; do
    [[ -f $f ]] || { echo "run_tests.sh: $f not found (build the dos32 preset)" >&2; exit 1; }
done
command -v dosbox >/dev/null || { echo "run_tests.sh: dosbox is required" >&2; exit 1; }

checks_name=dos32-tests
source "$root/tests/dos/checks.sh"


# run [dosrun options...] PROGRAM [ARGS]: one session; sets rc and leaves
# the output, with CRs dropped, in $work/out (raw bytes in $work/raw).
run() {
    rm -f -- "$work/status"
    "$dosrun" --timeout 240 --status "$work/status" --file "$snap" --file "$screen" "$@" \
        >"$work/raw" 2>"$work/err"
    rc=$?
    tr -d '\r' <"$work/raw" >"$work/out"
}
status_is() { [[ $rc == "$1" && -f $work/status && $(cat "$work/status") == "$1" ]]; }
has_line() { grep -qxF -- "$1" "$work/out"; }
no_line_matching() { ! grep -q -- "$1" "$work/out"; }

# The two SNAP.COM reports of a session (first and last 259 lines) agree.
snapshots_agree() {
    local n
    n=$(grep -c '^free ' "$work/out")
    ((n == 2)) || return 1
    grep -E '^(free|pic|a20|ivt) ' "$work/out" >"$work/snaps"
    cmp -s <(head -n 259 "$work/snaps") <(tail -n 259 "$work/snaps")
}

# --- BENCH32 ------------------------------------------------------------------

# The whole output: the rate line, then SCREEN.COM's report of mode 03h on
# a blank screen.
bench_line_then_mode() {
    local line
    line=$(head -n 1 "$work/out")
    [[ $line =~ ^[0-9]+\.[0-9]{6}\ FPS$ ]] && cmp -s "$work/raw" <(printf '%s\r\nmode 03\r\n' "$line")
}
for cpu in auto 386; do
    run --cputype "$cpu" --after SCREEN.COM "$bench"
    check "BENCH32 ($cpu): exit status 0" status_is 0
    check "BENCH32 ($cpu): the FPS line and CR LF only, then text mode 03h" bench_line_then_mode
    [[ $cpu == auto ]] && printf '# BENCH32 at fixed 20000 cycles: %s\n' "$(head -n 1 "$work/out")"
done

run --before SNAP.COM --repeat 100 --after SNAP.COM "$bench"
check "BENCH32 x100: every run exits with 0" status_is 0
check "BENCH32 x100: 100 FPS lines" test "$(grep -cE '^[0-9]+\.[0-9]{6} FPS$' "$work/out")" == 100
check "BENCH32 x100: free memory, vectors and PIC masks unchanged" snapshots_agree

# --- the host's own checks ------------------------------------------------------

for program in "$dpmitest" "$clocktest"; do
    name=$(basename "$program")
    run --before SNAP.COM --after SNAP.COM "$program"
    check "$name: exit status 0" status_is 0
    check "$name: no failed check" no_line_matching '^not ok'
    check "$name: checks ran" grep -q '^ok - ' "$work/out"
    check "$name: free memory, vectors and PIC masks unchanged" snapshots_agree
    grep '^not ok\|^#' "$work/out" | sed "s/^/  $name: /"
done

# --- exception reports ------------------------------------------------------------

# argument, vector, name
fault_cases=(
    "DE 00 divide error"
    "UD 06 invalid opcode"
    "GP 0D general protection"
    "NP 0B segment not present"
    "HLT 0D general protection"
    "INT3 0D general protection"
    "MODE13 06 invalid opcode"
)
for case in "${fault_cases[@]}"; do
    read -r arg vector name <<<"$case"
    run --before SNAP.COM --after SNAP.COM --after SCREEN.COM "$faults" "$arg"
    expect=$(sed -n 's/^expect at=\([0-9A-F:]*\) error=\([0-9A-F]*\)$/\1 \2/p' "$work/out")
    read -r at error <<<"$expect"
    line="CPU exception ${vector}h ($name) at $at, error code $error"
    check "FAULTS $arg: exit status 255" status_is 255
    check "FAULTS $arg: the client reached its fault" test -n "$expect"
    check "FAULTS $arg: '$line' on the console" has_line "$line"
    check "FAULTS $arg: text mode 03h afterwards" has_line "mode 03"
    check "FAULTS $arg: free memory, vectors and PIC masks unchanged" snapshots_agree
done

# --- too little memory ----------------------------------------------------------------

# RUNLOW.COM N BENCH32.EXE for N from "DOS cannot load it" to "it runs".
runs=()
for ((n = 1000; n <= 4000; n += 100)); do runs+=(--after "RUNLOW.COM $n BENCH32.EXE"); done
run --file "$bench" --before SNAP.COM "${runs[@]}" --after SNAP.COM "$runlow" 900 BENCH32.EXE
# Every run ends in one of three ways, in this order as N grows: DOS cannot
# load it; it says there is not enough memory and exits with 1; it runs.
memory_outcomes() {
    grep -vE '^(free|pic|a20|ivt) ' "$work/out" | awk '
        /^exec error 8$/ { if (stage > 0) bad = 1; loads++; next }
        /^BENCH32: not enough conventional memory$/ { said = 1; next }
        /^status 1$/ { if (!said || stage > 1) bad = 1; stage = 1; said = 0; short++; next }
        /^[0-9]+\.[0-9]+ FPS$/ { ran = 1; next }
        /^status 0$/ { if (!ran) bad = 1; stage = 2; ran = 0; fine++; next }
        { bad = 1 }
        END { printf "# %d too small to load, %d refused, %d ran\n", loads, short, fine
              exit !(bad == 0 && loads > 0 && short > 1 && fine > 0) }'
}
check "too little memory: one line and status 1, between too small to load and enough" memory_outcomes
check "too little memory: free memory, vectors and PIC masks unchanged" snapshots_agree

# --- summary ----------------------------------------------------------------------------

finish
