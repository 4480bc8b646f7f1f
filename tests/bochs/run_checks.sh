#!/usr/bin/env bash
# One Bochs session of the DOS programs' checks, through tools/bochsrun (the
# mini DOS, a fixed instruction rate); CASE says which, OPTIONS are
# bochsrun's machine options (--a20-off, --dirty-registers, --cr0-am-ne, --v86,
# --v86-no-vcpi, --ips N):
#  bench16 [OPTIONS] BENCH16.COM   it prints "N.000000 FPS" and CR LF and
#                                  nothing else, N = 256 / k for k from 2 to
#                                  5 whole seconds (the fills take about 3 s
#                                  at --ips 10000000), exits with 0 and
#                                  leaves text mode 03h;
#  bench32 [OPTIONS] BENCH32.EXE   the FPS line and CR LF only, status 0,
#                                  text mode 03h;
#  checks [OPTIONS] PROGRAM        a program of "ok -" and "not ok -" lines
#                                  (DPMITEST.EXE, CLOCKTST.EXE, BINDTEST.COM)
#                                  passes every check;
#  fault FAULTS.EXE ARG VECTOR NAME...  FAULTS.EXE ARG: the exception in one
#                                  line on standard error, naming it and the
#                                  client's faulting CS:EIP and error code,
#                                  status 255, text mode 03h; then TICK.COM
#                                  (beside FAULTS.EXE) loads and finds the
#                                  BIOS tick moving;
#  rate RATETICK.EXE X87_RATE      its tick count, the rate's bits and the
#                                  rate line are what the host's x87 gives
#                                  for that count (X87_RATE N prints them);
#  lines PROGRAM EXPECTED          its output is the lines of EXPECTED;
#  demo DEMOF32.EXE               the demo's 30 frames: its closing line,
#                                  status 0, mode 13h left on screen (and
#                                  INT 43h, the BIOS's font for it);
#  refusal PROGRAM LINE            it refuses: LINE and nothing else on
#                                  standard error (DPMIRES: on standard
#                                  output), the other stream empty, status
#                                  1 (e.g. a 32-bit program in V86 mode
#                                  with no server to use);
#  contract DPMITEST.EXE [DPMIRES.COM]
#                                  DPMITEST CONTRACT: only the checks of
#                                  what DPMI 0.9 promises, on the embedded
#                                  host, or on DPMIRES resident (then /U):
#                                  every one passes, it says so, and none
#                                  of our host's own (its version, the A20
#                                  probe above the image, the sweep) ran;
#  floppy FCALLS.COM               the INT 21h file functions on the mini
#                                  DOS's floppy (tests/files/floppy_calls.cpp)
#                                  pass every check, given INPUT.DAT; the
#                                  floppy it leaves is a sound FAT12 to
#                                  dosfstools (both FATs alike), its OUT.DAT
#                                  what it wrote (taken back by bochsrun and
#                                  read by mtools alike), RO.DAT read-only,
#                                  its directories TREE and TREE\SUB with
#                                  NOTE.TXT what mtools finds there;
#  filetest FILETEST               FILETEST ONEDRIVE: its every check on the
#                                  floppy (RO.DAT on it, made read-only, the
#                                  floppy itself filled), a sound FAT12 left;
#  onedrive IOTEST                 IOTEST ONEDRIVE: its every check on the
#                                  floppy (its directories, the floppy
#                                  itself filled), a sound FAT12 left with
#                                  nothing on it but IOTEST;
#  fileperf FILEPERF               1 MB each way, its figures printed, the
#                                  floppy left sound and as it was;
#  fileexit FILEEXIT               exit(7) with FOPEN_MAX streams open: the
#                                  files, taken back, hold their lines;
#  screenshot DEMOF               the demo's 30 frames, its last saved as
#                                  LASTFRAM.PCX on the floppy: taken back,
#                                  the PCX's pixels are the frame on the
#                                  screen and its palette the DAC's;
#  checks_with PROGRAM FILE...     as checks, with the FILEs on the floppy
#                                  (IMGCK and its images);
#  resident DPMIRES.COM DPMITEST.EXE BENCH32.EXE [FAULTS.EXE]
#                                  in one session DPMIRES, then FAULTS HELD
#                                  when given (an exception while holding
#                                  blocks and vectors: reported, status
#                                  255), DPMITEST (every check passes),
#                                  BENCH32 (its rate line), DPMIRES /U:
#                                  DPMIRES stays resident (31h) with INT 2Fh
#                                  hooked and one block, each client finds
#                                  it so and leaves it so, and /U removes it
#                                  having served them all.
# In every case DOS is left as before: the mini DOS's report has the same
# PIC masks, CR0.AM/NE and A20 at the end as at the start, no vector changed and no
# block left allocated (for a session of several programs, the session's
# report).
#
# usage: run_checks.sh CASE [OPTIONS] PROGRAM ARGS...
# Needs bochs, nasm, cmake and perl.  Prints its checks' summary; exits 1
# on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage() { echo "usage: run_checks.sh bench16|bench32|checks|checks_with|contract|demo|fault|rate|lines|refusal|resident|floppy|filetest|onedrive|fileperf|fileexit|screenshot [OPTIONS] PROGRAM ARGS..." >&2; exit 2; }
(($# >= 2)) || usage
case=$1
shift
options=()
while (($#)) && [[ $1 == --* ]]; do
    options+=("$1")
    [[ $1 == --ips ]] && { options+=("$2"); shift; }
    shift
done
(($# >= 1)) || usage
program=$1
shift
[[ -f $program ]] || { echo "run_checks.sh: $program not found (build the DOS preset)" >&2; exit 1; }
required_tools=(bochs nasm cmake perl)
[[ $case == floppy || $case == filetest || $case == onedrive || $case == fileperf ]] && required_tools+=(fsck.fat mtype mattrib mdir)

checks_name=bochs-$case
source "$here/../dos/checks.sh"
pc=Bochs
source "$here/../dos/minidos_checks.sh"
runner=$bochsrun
name=$(basename "$program")

# run [ARGS]: the program with the options, its report in $work/report.
run() { session --report "$work/report" "${options[@]}" "$program" "$@"; }

case_checks() {
    run
    common_checks 0
    check "$name: no failed check" test -z "$(grep '^not ok' "$work/out")"
    check "$name: checks ran" grep -q '^ok - ' "$work/out"
    grep '^not ok\|^#' "$work/out" | sed "s/^/  $name: /"
}

case_fault() {
    local arg=$1 vector=$2 report=${*:3} expect at error line tick
    tick=$(dirname "$program")/TICK.COM
    session --report "$work/report" "${options[@]}" --file "$tick" --after TICK.COM "$program" "$arg"
    expect=$(sed -n 's/^expect at=\([0-9A-F:]*\) error=\([0-9A-F]*\)$/\1 \2/p' "$work/out")
    read -r at error <<<"$expect"
    line="CPU exception ${vector}h ($report) at $at, error code $error"
    common_checks 255
    check "$name $arg: the client reached its fault" test -n "$expect"
    check "$name $arg: '$line' on standard error" grep -qxF -- "$line" <(tr -d '\r' <"$work/err")
    check "$name $arg: text mode 03h afterwards" report_has 'video mode 03h'
    check "$name $arg: the next program loads and the BIOS tick moves" grep -qxF 'tick moves' "$work/out"
}

case_rate() {
    local x87=$1 ticks
    run
    common_checks 0
    ticks=$(sed -n 's/^ticks \([0-9]*\)$/\1/p' "$work/out")
    check "$name: a tick count" test -n "$ticks"
    "$x87" "${ticks:-0}" >"$work/x87" 2>&1
    check "$name: ticks, bits and rate line as the host's x87 gives them" cmp -s "$work/out" "$work/x87"
    if ((${#failed[@]})); then
        echo "  on Bochs:"; sed 's/^/    /' "$work/out"
        echo "  on the host's x87:"; sed 's/^/    /' "$work/x87"
    fi
    printf '# %s on Bochs: %s\n' "$name" "$(tr '\n' ' ' <"$work/out")"
}

# step_report N: the Nth program's report in a session's.
step_report() { awk -v n="$1" '/^status / { i++ } i == n && !/^session /' "$work/report" 2>/dev/null; }
step_has() { step_report "$1" | grep -qxF -- "$2"; }
step_state_kept() { [[ $(step_report "$1" | sed -n 's/^at the start: //p') == "$(step_report "$1" | sed -n 's/^at the end: //p')" ]]; }
session_as_before() {
    local start end
    start=$(sed -n 's/^session at the start: //p' "$work/report" 2>/dev/null)
    end=$(sed -n 's/^session at the end: //p' "$work/report" 2>/dev/null)
    [[ -n $start && $start == "$end" ]] && report_has 'session vectors changed: none' &&
        report_has 'session blocks left allocated: none'
}
case_resident() {
    local dpmitest=$1 bench=$2 faults=${3:-} befores=() statuses clients=2 step kept line at
    befores=(--before "$name")
    statuses="status 0"
    if [[ -n $faults ]]; then
        befores+=(--file "$faults" --before "$(basename "$faults") HELD")
        statuses+=" status 255"
        clients=3
    fi
    befores+=(--file "$dpmitest" --before "$(basename "$dpmitest")" --file "$bench" --before "$(basename "$bench")")
    statuses+=" status 0 status 0 status 0"
    session --report "$work/report" "${options[@]}" "${befores[@]}" "$program" /U
    check "DPMIRES session: every program's status" \
        test "$(grep '^status ' "$work/report" 2>/dev/null | paste -sd ' ')" == "$statuses"
    check "DPMIRES: installed" grep -qxF 'DPMIRES: DPMI host installed' "$work/out"
    check "DPMIRES: stays resident with INT 2Fh hooked" step_has 1 'ended by INT 21h 31h'
    check "DPMIRES: INT 2Fh hooked" step_has 1 'vectors changed: 2F'
    kept=$(step_report 1 | sed -n 's/^blocks left allocated: \(1, [0-9]* paragraphs\)$/\1/p')
    check "DPMIRES: one block resident" test -n "$kept"
    for ((step = 2; step <= clients + 1; step++)); do
        check "client $step: the resident host as it was, nothing else left" \
            step_has "$step" "blocks left allocated: ${kept:-?}"
        check "client $step: no vector changed" step_has "$step" 'vectors changed: none'
        check "client $step: PIC masks, CR0 bits and A20 as it found them" step_state_kept "$step"
        check "client $step: text mode" step_has "$step" 'video mode 03h'
    done
    if [[ -n $faults ]]; then
        at=$(sed -n 's/^expect at=\([0-9A-F:]*\) error=0000$/\1/p' "$work/out")
        line="CPU exception 00h (divide error) at $at, error code 0000"
        check "FAULTS HELD on DPMIRES: it reached its fault" test -n "$at"
        check "FAULTS HELD on DPMIRES: '$line' on standard error" grep -qxF -- "$line" <(tr -d '\r' <"$work/err")
    fi
    check "DPMITEST on DPMIRES: no failed check" test -z "$(grep '^not ok' "$work/out")"
    check "DPMITEST on DPMIRES: checks ran" grep -q '^ok - ' "$work/out"
    check "BENCH32 on DPMIRES: its rate line" grep -qxE '[0-9]+\.[0-9]{6} FPS' "$work/out"
    check "DPMIRES /U: removed, having served them all" \
        grep -qxF "DPMIRES: DPMI host removed, clients it served: $clients" "$work/out"
    check "DPMIRES /U: INT 2Fh back" step_has $((clients + 2)) 'vectors changed: 2F'
    check "DPMIRES session: DOS as before (PIC masks, A20, vectors, memory)" session_as_before
    grep -E '^(# 0500h|[0-9]+\.[0-9]+ FPS)' "$work/out" | sed 's/^/  on DPMIRES: /'
}

case_contract() {
    local resident=${1:-} host=embedded statuses
    if [[ -n $resident ]]; then
        host=$(basename "$resident")
        session --report "$work/report" "${options[@]}" --file "$resident" --before "$host" \
            --after "$host /U" "$program" CONTRACT
        statuses=$(grep '^status ' "$work/report" 2>/dev/null | paste -sd ' ')
        check "$host session: every program's status 0" test "$statuses" == "status 0 status 0 status 0"
        check "$host: served the one client and was removed" \
            grep -qxF 'DPMIRES: DPMI host removed, clients it served: 1' "$work/out"
        check "$host session: DOS as before (PIC masks, A20, vectors, memory)" session_as_before
    else
        run CONTRACT
        common_checks 0
    fi
    check "$name CONTRACT on the $host host: says it runs DPMI 0.9's checks only" \
        grep -qxF "# DPMI 0.9's contract only: our host's own checks left out" "$work/out"
    check "$name CONTRACT on the $host host: no failed check" test -z "$(grep '^not ok' "$work/out")"
    check "$name CONTRACT on the $host host: checks ran" grep -q '^ok - ' "$work/out"
    check "$name CONTRACT on the $host host: none of our host's own ran" \
        test -z "$(grep -E '^(not )?ok - (0400h: version 0\.90|A20 is on|sweep|0800h)' "$work/out")"
    grep '^not ok' "$work/out" | sed "s/^/  $name: /"
}

case_lines() {
    local expected=$1
    run
    common_checks 0
    check "$name: prints the lines of $(basename "$expected")" diff "$work/out" "$expected"
    ((${#failed[@]})) && diff "$work/out" "$expected" | sed 's/^/  /'
}

case_demo() {
    run
    check "$name: exit status 0" status_is 0
    check "$name: DOS as before (PIC masks, A20, memory; INT 43h is mode 13h's font)" dos_as_before 43
    check "$name: leaves mode 13h" report_has 'video mode 13h'
    check "$name: its 30 frames" grep -q '^demo: 30 frames; ' "$work/out"
}

case_refusal() {
    local line=$1
    run
    common_checks 1
    check "$name: '$line' and nothing else on its output" \
        cmp -s <(cat "$work/raw" "$work/err") <(printf '%s\r\n' "$line")
    ((${#failed[@]})) && cat "$work/raw" "$work/err" | sed 's/^/  output: /'
}

case $case in
    bench16|bench32|checks|demo|floppy|filetest|onedrive|fileperf|fileexit|screenshot) (($# == 0)) || usage ;;
    checks_with) (($# >= 1)) || usage ;;
    contract) (($# <= 1)) || usage ;;
    lines|refusal) (($# == 1)) || usage ;;
    fault) (($# >= 3)) || usage ;;
    rate) (($# == 1)) || usage ;;
    resident) (($# == 2 || $# == 3)) || usage ;;
    *) usage ;;
esac
"case_$case" "$@"
show_report
finish
