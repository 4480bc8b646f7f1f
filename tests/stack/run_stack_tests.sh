#!/usr/bin/env bash
# One session of the dos32 stack's checks (tests/stack/CMakeLists.txt), on
# DOSBox (tools/dosrun) or Bochs (tools/bochsrun); CASE says which:
#  fits dosbox|bochs DEPTH32.EXE BIGSTK32.EXE
#                        DEPTH32 RECURSE 48 (48 KB, past the old 16 KB
#                        stack, inside the default 64 KB), then BIGSTK32
#                        RECURSE 112 (only inside its 128 KB): both come
#                        back and print their line, status 0;
#  overflow bochs DEPTH32.EXE BIGSTK32.EXE
#                        DEPTH32 RECURSE 1024, ARRAY (96 KB of locals),
#                        MODE13 1024 (in mode 13h) and BIGSTK32 RECURSE
#                        1024, one session: each ends in the one line
#                        "stack overflow: CPU exception 0Ch (stack fault)
#                        at CS:EIP" with status 255, in text mode 03h, DOS
#                        as before, and the next program (DEPTH32 RECURSE
#                        4) runs; then DEPTH32 SIGNAL 1024, whose SIGSEGV
#                        handler longjmps out of the overflow: "SIGSEGV
#                        caught", status 0.
# DOSBox runs no overflow case: its CPU does not check segment limits
# (docs/dos-builds.md), so an overflow there is not caught.
#
# usage: run_stack_tests.sh fits|overflow dosbox|bochs DEPTH32.EXE BIGSTK32.EXE
set -u

usage() { echo "usage: run_stack_tests.sh fits|overflow dosbox|bochs DEPTH32.EXE BIGSTK32.EXE" >&2; exit 2; }
(($# == 4)) || usage
case=$1 emulator=$2 stack=$3 big=$4
for f in "$stack" "$big"; do
    [[ -f $f ]] || { echo "run_stack_tests.sh: $f not found (build the dos32 preset)" >&2; exit 1; }
done
case $emulator in
    dosbox) required_tools=(dosbox) ;;
    bochs) required_tools=(bochs) runner=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/bochsrun ;;
    *) usage ;;
esac
checks_name=stack-$case-$emulator
source "$(dirname "${BASH_SOURCE[0]}")/../dos/checks.sh"

has_line() { grep -qxF -- "$1" "$work/out"; }

case_fits() {
    session --file "$big" --after "BIGSTK32.EXE RECURSE 112" "$stack" RECURSE 48
    check "$emulator: DEPTH32 RECURSE 48 comes back on the default stack" has_line "recursed 48 KB"
    check "$emulator: BIGSTK32 RECURSE 112 comes back on its 128 KB stack" has_line "recursed 112 KB"
    check "$emulator: status 0" status_is 0
}

# The Nth program's part of the mini DOS's report.
step_report() { awk -v n="$1" '/^status / { i++ } i == n && !/^session /' "$work/report" 2>/dev/null; }
step_has() { step_report "$1" | grep -qxF -- "$2"; }
overflow_lines() {
    [[ $(tr -d '\r' <"$work/err" |
        grep -cxE 'stack overflow: CPU exception 0Ch \(stack fault\) at [0-9A-F]{4}:[0-9A-F]{8}') == "$1" ]]
}
session_as_before() {
    local start end
    start=$(sed -n 's/^session at the start: //p' "$work/report" 2>/dev/null)
    end=$(sed -n 's/^session at the end: //p' "$work/report" 2>/dev/null)
    [[ -n $start && $start == "$end" ]]
}

# Each overflow, then the normal run after it: programs 1, 3, 5, 7 fault.
overflows=("DEPTH32.EXE ARRAY" "DEPTH32.EXE MODE13 1024" "BIGSTK32.EXE RECURSE 1024")
case_overflow() {
    local afters=(--after "DEPTH32.EXE RECURSE 4") each step
    for each in "${overflows[@]}"; do afters+=(--after "$each" --after "DEPTH32.EXE RECURSE 4"); done
    afters+=(--after "DEPTH32.EXE SIGNAL 1024")
    session --report "$work/report" --file "$big" "${afters[@]}" "$stack" RECURSE 1024
    check "bochs: four overflows, each in one 'stack overflow' line on standard error" overflow_lines 4
    for step in 1 3 5 7; do
        check "bochs: overflow $step ends with status 255" step_has "$step" "status 255"
        check "bochs: overflow $step leaves text mode 03h" step_has "$step" "video mode 03h"
        check "bochs: overflow $step leaves no block allocated" step_has "$step" "blocks left allocated: none"
        check "bochs: overflow $step leaves no vector changed" step_has "$step" "vectors changed: none"
    done
    check "bochs: the program after each overflow runs" test "$(grep -cxF 'recursed 4 KB' "$work/out")" == 4
    check "bochs: a SIGSEGV handler longjmps out of an overflow" has_line "SIGSEGV caught"
    check "bochs: and its program ends with status 0" step_has 9 "status 0"
    check "bochs: nothing printed past the overflows" test "$(grep -c 'array sum\|recursed 1024' "$work/out")" == 0
    check "bochs: the session's DOS as before" session_as_before
    if ((${#failed[@]})); then
        echo "report:"; sed 's/^/  /' "$work/report" 2>/dev/null
    fi
}

case $case in
    fits) case_fits ;;
    overflow) [[ $emulator == bochs ]] || usage; case_overflow ;;
    *) usage ;;
esac
finish
