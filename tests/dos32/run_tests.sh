#!/usr/bin/env bash
# One DOSBox session of the 32-bit DPMI build's checks, through tools/dosrun
# (core=normal, cycles=fixed 20000); CASE says which:
#  bench CPUTYPE BENCH32.EXE    BENCH32 prints "N.NNNNNN FPS" and CR LF and
#                               nothing else, exits with 0 and leaves text
#                               mode 03h, on DOSBox's CPUTYPE (auto or 386);
#  repeated RUNS BENCH32.EXE    RUNS runs of it in one session leave free
#                               memory, the interrupt vector table, the PIC
#                               masks, A20 and the free XMS memory and
#                               handles as they were (SNAP.COM before and
#                               after);
#  mixed RUNS xms|no_xms BENCH32.EXE HEAP32.EXE NOMEM32.EXE
#                               RUNS runs in one session (at full speed),
#                               taking turns: BENCH32 (no memory of its
#                               own), HEAP32 (its heap on blocks from 0501h),
#                               NOMEM32 (the heap takes all there is, then
#                               new fails: status 1), FAULTS MEMORY and
#                               FAULTS HELD (exceptions while holding
#                               blocks, DOS memory and vectors: status
#                               255); each run ends as it should (RUNWITH
#                               - prints its status) and SNAP.COM's two
#                               reports agree: with them, the free XMS
#                               memory and handles, or without an XMS
#                               driver (no_xms.conf) the memory INT 15h 88h
#                               reports;
#  big_block RUNS xms|no_xms BIGBLK32.EXE
#                               RUNS runs in one session (at full speed) of
#                               the program that takes 12 MB in one malloc
#                               and writes and reads back every byte: each
#                               run gets and checks its block, and SNAP.COM's
#                               two reports agree (free XMS memory and
#                               handles, or without an XMS driver the memory
#                               INT 15h 88h reports, A20 among them);
#  checks PROGRAM.EXE [HOW]     DPMITEST.EXE or CLOCKTST.EXE passes every
#                               check, and DOS is as before; HOW: started by
#                               RUNWITH.COM HOW (the machine state an earlier
#                               program may leave: E, A, N), or no_xms: in a
#                               DOSBox without its XMS driver (no_xms.conf);
#  memory_back DPMITEST.EXE     DPMITEST, FAULTS MEMORY and DPMITEST again,
#                               each ending with a block from 0501h held,
#                               the second DPMITEST finding as much memory
#                               free above 1 MB as the first (0500h);
#  fault ARG VECTOR NAME...     FAULTS.EXE ARG: the exception is reported in
#                               one line on the console, in text mode,
#                               pointing at the faulting instruction, with
#                               exit status 255 and DOS as before, and the
#                               BIOS tick moving in the next program
#                               (TICK.COM);
#  low_memory BENCH32.EXE       with too little memory (RUNLOW.COM), BENCH32
#                               says so in one line and exits with 1, at
#                               every size from "DOS cannot load it" to "it
#                               runs";
#  loadfix KB runs|refuses BENCH32.EXE
#                               with KB of conventional memory held by
#                               LOADFIX -KB before it, BENCH32 prints its
#                               rate line and exits with 0, or says "not
#                               enough conventional memory" on the console
#                               and exits with 1; either way SCREEN.COM runs
#                               after it and reports text mode 03h.
#  resident DPMIRES.COM PROGRAM.EXE [same]
#                               DPMIRES, PROGRAM twice, DPMIRES /U: DPMIRES
#                               says it is installed, then removed having
#                               served both runs (so the loader took it and
#                               it went on after the first client); both
#                               runs exit with 0; DPMITEST passes every
#                               check; with "same", the program's output is
#                               what it prints on its embedded host (a rate
#                               line within 0.01 FPS); free
#                               memory, vectors and PIC masks as before
#                               (SNAP.COM before DPMIRES, after DPMIRES /U),
#                               or with "same" changed as the embedded host's
#                               run leaves them;
#  resident_fault DPMIRES.COM DPMITEST.EXE
#                               DPMIRES, then FAULTS HELD (an exception
#                               while holding blocks, DOS memory and real-
#                               and protected-mode vectors), DPMITEST,
#                               DPMIRES /U: the fault is reported on the
#                               console with status 255 and DOS is as it
#                               was with the host resident before it
#                               (SNAP.COM around it); DPMITEST passes every
#                               check after it; DPMIRES /U removes the host
#                               having served both, and DOS is as before
#                               DPMIRES (SNAP.COM before it, after /U);
#  resident_refusals DPMIRES.COM
#                               DPMIRES /U with none installed, and DPMIRES
#                               a second time, each say so in one line and
#                               exit with 1; DOS as before.
#  pit_states RATETICK.EXE BENCH32.EXE
#                               RATETICK first, then after each PIT state a
#                               previous program may leave (PITSET.COM:
#                               channel 0 in mode 2 or 3, reload 0, FFFFh,
#                               1 kHz's and a tiny one, at phases across
#                               the period), counts the same ticks (within
#                               64 of the first run's); BENCH32 prints the
#                               same rate after the worst of them as first.
#
# usage: run_tests.sh HELPER_DIR CASE ARGS...
# HELPER_DIR holds FAULTS.EXE, SNAP.COM, SCREEN.COM, RUNLOW.COM,
# RUNWITH.COM, TICK.COM and PITSET.COM.  Needs
# dosbox.  Prints its checks' summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage() { echo "usage: run_tests.sh HELPER_DIR bench|repeated|mixed|big_block|checks|memory_back|fault|low_memory|loadfix|resident|resident_fault|resident_refusals|pit_states ARGS..." >&2; exit 2; }
(($# >= 3)) || usage
helpers=$1 case=$2
shift 2
faults=$helpers/FAULTS.EXE snap=$helpers/SNAP.COM screen=$helpers/SCREEN.COM runlow=$helpers/RUNLOW.COM
runwith=$helpers/RUNWITH.COM tick=$helpers/TICK.COM
for f in "$faults" "$snap" "$screen" "$runlow" "$runwith" "$tick"; do
    [[ -f $f ]] || { echo "run_tests.sh: $f not found (build the dos32 preset)" >&2; exit 1; }
done

required_tools=(dosbox)
checks_name=dos32-$case
source "$here/../dos/checks.sh"

# run [dosrun options...] PROGRAM [ARGS]: one session with SNAP.COM and
# SCREEN.COM beside the program.
run() { session --file "$snap" --file "$screen" "$@"; }
has_line() { grep -qxF -- "$1" "$work/out"; }
no_line_matching() { ! grep -q -- "$1" "$work/out"; }


# --- BENCH32 ------------------------------------------------------------------

# The whole output: the rate line, then SCREEN.COM's report of mode 03h on
# a blank screen.
bench_line_then_mode() {
    local line
    line=$(head -n 1 "$work/out")
    [[ $line =~ ^[0-9]+\.[0-9]{6}\ FPS$ ]] && cmp -s "$work/raw" <(printf '%s\r\nmode 03\r\n' "$line")
}
case_bench() {
    local cpu=$1 bench=$2
    run --cputype "$cpu" --after SCREEN.COM "$bench"
    check "BENCH32 ($cpu): exit status 0" status_is 0
    check "BENCH32 ($cpu): the FPS line and CR LF only, then text mode 03h" bench_line_then_mode
    [[ $cpu == auto ]] && printf '# BENCH32 at fixed 20000 cycles: %s\n' "$(head -n 1 "$work/out")"
}

case_repeated() {
    local runs=$1 bench=$2
    run --before SNAP.COM --repeat "$runs" --after SNAP.COM "$bench"
    check "BENCH32 x$runs: every run exits with 0" status_is 0
    check "BENCH32 x$runs: $runs FPS lines" test "$(grep -cE '^[0-9]+\.[0-9]{6} FPS$' "$work/out")" == "$runs"
    check "BENCH32 x$runs: free memory, vectors and PIC masks unchanged" snapshots_agree
}

# --- the host's own checks ------------------------------------------------------

# The turns of case_mixed: the command line, the status it ends with.
mixed_turns=("BENCH32.EXE|0" "HEAP32.EXE|0" "NOMEM32.EXE|1" "FAULTS.EXE MEMORY|255" "FAULTS.EXE HELD|255")
# lines_are N EXTENDED_REGEX: N whole lines of the output match it.
lines_are() { [[ $(grep -cxE -- "$2" "$work/out") == "$1" ]]; }
case_mixed() {
    local runs=$1 how=$2 bench=$3 heap=$4 nomem=$5 conf=$work/fast.conf i turn at
    local afters=() statuses="" each=$((runs / ${#mixed_turns[@]})) name="$1 mixed runs ($2)"
    if [[ $how == no_xms ]]; then fast_conf "$here/no_xms.conf"; else fast_conf; fi
    for ((i = 0; i < runs; i++)); do
        turn=${mixed_turns[i % ${#mixed_turns[@]}]}
        ((i > 0)) && afters+=(--after "RUNWITH.COM - ${turn%|*}")
        statuses+="status ${turn#*|}"$'\n'
    done
    turn=${mixed_turns[0]}
    run --conf "$conf" --file "$bench" --file "$heap" --file "$nomem" --file "$faults" \
        --before SNAP.COM "${afters[@]}" --after SNAP.COM --after SCREEN.COM "$runwith" - "${turn%|*}"
    check "$name: each ends with its status" test "$(grep '^status ' "$work/out")" == "${statuses%$'\n'}"
    check "$name: CR0.AM and CR0.NE as each found them" no_line_matching '^cr0 changed'
    check "$name: BENCH32's rate line each time" lines_are "$each" '[0-9]+\.[0-9]{6} FPS'
    check "$name: HEAP32's last line each time" lines_are "$each" 'new \(std::nothrow\) int\(42\): 42'
    check "$name: NOMEM32 out of memory each time" lines_are "$each" 'NOMEM32: out of memory'
    check "$name: FAULTS reached its fault each time" lines_are $((2 * each)) 'expect at=.*'
    at=$(sed -n 's/^expect at=\([0-9A-F:]*\) .*/\1/p' "$work/out" | tail -n 1)
    check "$name: the last FAULTS HELD reported on the console" \
        has_line "CPU exception 00h (divide error) at $at, error code 0000"
    check "$name: free memory, vectors, PIC masks, A20, XMS and INT 15h 88h unchanged" snapshots_agree
    for i in 1 2; do
        printf '  %s: %s\n' "$( ((i == 1)) && echo before || echo after)" \
            "$(snapshot "$i" | grep -E '^(free|xms|ext) ' | paste -sd ',' | sed 's/,/, /g')"
    done
}

case_big_block() {
    local runs=$1 how=$2 program=$3 conf=$work/fast.conf name="$1 runs of $(basename "$3") ($2)"
    if [[ $how == no_xms ]]; then fast_conf "$here/no_xms.conf"; else fast_conf; fi
    run --conf "$conf" --before SNAP.COM --repeat "$runs" --after SNAP.COM "$program"
    check "$name: the last exits with 0" status_is 0
    check "$name: every run gets its 12 MB" lines_are "$runs" 'malloc of 12 MB: a block'
    check "$name: every run reads back every byte" lines_are "$runs" 'every byte written and read back: yes'
    check "$name: free memory, vectors, PIC masks, A20, XMS and INT 15h 88h unchanged" snapshots_agree
}

case_checks() {
    local program=$1 how=${2:-} name
    name=$(basename "$program")
    case $how in
        "") run --before SNAP.COM --after SNAP.COM "$program" ;;
        no_xms)
            name+=" without XMS"
            run --conf "$here/no_xms.conf" --before SNAP.COM --after SNAP.COM "$program" ;;
        *)
            name+=" after RUNWITH $how"
            run --file "$program" --before SNAP.COM --after SNAP.COM "$runwith" "$how" "$(basename "$program")" ;;
    esac
    check "$name: exit status 0" status_is 0
    check "$name: no failed check" no_line_matching '^not ok'
    check "$name: CR0.AM and CR0.NE as it found them" no_line_matching '^cr0 changed'
    check "$name: checks ran" grep -q '^ok - ' "$work/out"
    check "$name: free memory, vectors and PIC masks unchanged" snapshots_agree
    grep '^not ok\|^#' "$work/out" | sed "s/^/  $name: /"
}

# The two DPMITEST reports of 0500h agree.
free_memory_agrees() {
    local lines
    lines=$(grep '^# 0500h: ' "$work/out")
    [[ $(wc -l <<<"$lines") == 2 && $(sort -u <<<"$lines" | wc -l) == 1 ]]
}
case_memory_back() {
    local program=$1
    run --file "$program" --before "$(basename "$program")" --after "$(basename "$program")" "$faults" MEMORY
    check "DPMITEST, FAULTS MEMORY, DPMITEST: as much memory free above 1 MB the second time" free_memory_agrees
    grep '^# 0500h: ' "$work/out" | sed "s/^/  /"
}

# --- exception reports ------------------------------------------------------------

case_fault() {
    local arg=$1 vector=$2 name=${*:3} expect at error line
    run --file "$tick" --before SNAP.COM --after SNAP.COM --after SCREEN.COM --after TICK.COM "$faults" "$arg"
    expect=$(sed -n 's/^expect at=\([0-9A-F:]*\) error=\([0-9A-F]*\)$/\1 \2/p' "$work/out")
    read -r at error <<<"$expect"
    line="CPU exception ${vector}h ($name) at $at, error code $error"
    check "FAULTS $arg: exit status 255" status_is 255
    check "FAULTS $arg: the client reached its fault" test -n "$expect"
    check "FAULTS $arg: '$line' on the console" has_line "$line"
    check "FAULTS $arg: text mode 03h afterwards" has_line "mode 03"
    check "FAULTS $arg: free memory, vectors and PIC masks unchanged" snapshots_agree
    check "FAULTS $arg: the BIOS tick moves in the next program" has_line "tick moves"
}

# --- too little memory ----------------------------------------------------------------

# Every run ends in one of three ways, in this order as N grows: DOS cannot
# load it; it says there is not enough memory and exits with 1; it runs.
memory_outcomes() {
    grep -vE "$snap_line" "$work/out" | awk '
        /^exec error 8$/ { if (stage > 0) bad = 1; loads++; next }
        /^BENCH32: not enough conventional memory$/ { said = 1; next }
        /^status 1$/ { if (!said || stage > 1) bad = 1; stage = 1; said = 0; short++; next }
        /^[0-9]+\.[0-9]+ FPS$/ { ran = 1; next }
        /^status 0$/ { if (!ran) bad = 1; stage = 2; ran = 0; fine++; next }
        { bad = 1 }
        END { printf "# %d too small to load, %d refused, %d ran\n", loads, short, fine
              exit !(bad == 0 && loads > 0 && short > 1 && fine > 0) }'
}
# RUNLOW.COM N BENCH32.EXE for N from "DOS cannot load it" to "it runs".
case_low_memory() {
    local bench=$1 runs=() n
    for ((n = 1000; n <= 8000; n += 100)); do runs+=(--after "RUNLOW.COM $n BENCH32.EXE"); done
    run --file "$bench" --before SNAP.COM "${runs[@]}" --after SNAP.COM "$runlow" 900 BENCH32.EXE
    check "too little memory: one line and status 1, between too small to load and enough" memory_outcomes
    check "too little memory: free memory, vectors and PIC masks unchanged" snapshots_agree
}
# LOADFIX -KB, then BENCH32.EXE, then SCREEN.COM: the output is LOADFIX's
# own line ("KB kb allocated."), BENCH32's rate line when it runs, then
# SCREEN's report.
line_is() { [[ $(sed -n "$1p" "$work/out") == "$2" ]]; }
rate_line_is() { [[ $(sed -n "$1p" "$work/out") =~ ^[0-9]+\.[0-9]{6}\ FPS$ ]]; }
case_loadfix() {
    local kb=$1 outcome=$2 bench=$3 mode_at=2
    run --before "loadfix -$kb" --after SCREEN.COM "$bench"
    check "LOADFIX -$kb: holds the memory" line_is 1 "$kb kb allocated."
    if [[ $outcome == runs ]]; then
        check "BENCH32 after LOADFIX -$kb: exit status 0" status_is 0
        check "BENCH32 after LOADFIX -$kb: prints its rate line" rate_line_is 2
        mode_at=3
    else
        check "BENCH32 after LOADFIX -$kb: exit status 1" status_is 1
        check "BENCH32 after LOADFIX -$kb: says so in one line" has_line "BENCH32: not enough conventional memory"
    fi
    check "BENCH32 after LOADFIX -$kb: SCREEN.COM runs after it and reports text mode 03h" \
        line_is "$mode_at" "mode 03"
}

# --- the resident host ----------------------------------------------------------

program_lines() { grep -vE "$snap_line|^DPMIRES: " "$work/out"; }
# same_output EMBEDDED: the program's lines are EMBEDDED's, a rate line
# within 0.01 FPS of its own: two counts of the tick clock, whose count for
# the same fills varies by one from run to run on either host (where the
# machine's time stands against the PIT's clock at the first reading).
same_output() {
    paste -d $'\001' <(program_lines) <(printf '%s\n' "$1") | awk -F $'\001' '
        { n++ }
        $1 ~ / FPS$/ && $2 ~ / FPS$/ { d = $1 - $2; if (d > 0.01 || d < -0.01) bad++; next }
        $1 != $2 { bad++ }
        END { exit !(n > 0 && !bad) }' && (($(program_lines | wc -l) == $(printf '%s\n' "$1" | wc -l)))
}
# What differs between the two SNAP.COM reports of a session.
snapshot_changes() { diff <(snapshot 1) <(snapshot 2); }
case_resident() {
    local dpmires=$1 program=$2 same=${3:-} name embedded changes=""
    name=$(basename "$program")
    if [[ $same == same ]]; then
        run --before SNAP.COM --repeat 2 --after SNAP.COM "$program"
        embedded=$(program_lines)
        [[ -n $embedded ]] || embedded="(no output on the embedded host)"
        changes=$(snapshot_changes)
    fi
    run --file "$dpmires" --before SNAP.COM --before DPMIRES.COM --repeat 2 \
        --after "DPMIRES.COM /U" --after SNAP.COM "$program"
    check "$name x2 on DPMIRES: exit status 0" status_is 0
    check "$name x2 on DPMIRES: DPMIRES installed" has_line "DPMIRES: DPMI host installed"
    check "$name x2 on DPMIRES: removed after serving both runs" \
        has_line "DPMIRES: DPMI host removed, clients it served: 2"
    check "$name x2 on DPMIRES: the program's loader installed no host of its own" \
        no_line_matching "^$name: "
    if [[ $name == DPMITEST.EXE ]]; then
        check "$name x2 on DPMIRES: no failed check" no_line_matching '^not ok'
        check "$name x2 on DPMIRES: checks ran twice" test "$(grep -c '^# 0 failed$' "$work/out")" == 2
    fi
    [[ $same == same ]] && check "$name x2 on DPMIRES: the same output as on its embedded host" \
        same_output "$embedded"
    # Mode 13h through the BIOS points INT 43h at its 8x8 font, on any host:
    # with "same", memory, vectors and masks change as on the embedded host.
    if [[ -n $changes ]]; then
        check "$name x2 on DPMIRES: free memory, vectors and PIC masks as its embedded host leaves them" \
            test "$(snapshot_changes)" == "$changes"
    else
        check "$name x2 on DPMIRES: free memory, vectors and PIC masks unchanged" snapshots_agree
    fi
    program_lines | grep -E '^(#|not ok|[0-9]+\.[0-9]+ FPS)' | sed "s/^/  $name on DPMIRES: /"
}
# same_snapshots A B: SNAP.COM's reports A and B of the session agree, both complete.
same_snapshots() { snapshot_complete "$1" && snapshot_complete "$2" && cmp -s <(snapshot "$1") <(snapshot "$2"); }
case_resident_fault() {
    local dpmires=$1 dpmitest=$2 at line
    run --file "$dpmitest" --file "$runwith" --file "$faults" --before SNAP.COM --before DPMIRES.COM \
        --before SNAP.COM --before "RUNWITH.COM - FAULTS.EXE HELD" --before SCREEN.COM --before SNAP.COM \
        --before "RUNWITH.COM - DPMITEST.EXE" --after SNAP.COM "$dpmires" /U
    at=$(sed -n 's/^expect at=\([0-9A-F:]*\) error=0000$/\1/p' "$work/out")
    line="CPU exception 00h (divide error) at $at, error code 0000"
    check "FAULTS HELD on DPMIRES: it reached its fault" test -n "$at"
    check "FAULTS HELD on DPMIRES: '$line' on the console" has_line "$line"
    check "FAULTS HELD, then DPMITEST on DPMIRES: status 255, then 0" \
        test "$(grep '^status ' "$work/out" | paste -sd ' ')" == "status 255 status 0"
    check "FAULTS HELD on DPMIRES: DOS as it was with the host resident before it" same_snapshots 2 3
    check "DPMITEST on DPMIRES after the fault: no failed check" no_line_matching '^not ok'
    check "DPMITEST on DPMIRES after the fault: its checks ran" grep -qx '# 0 failed' "$work/out"
    check "DPMIRES /U after both: removed, having served them" \
        has_line "DPMIRES: DPMI host removed, clients it served: 2"
    check "DPMIRES /U after both: DOS as before DPMIRES" same_snapshots 1 4
    check "four SNAP.COM reports" test "$(snapshot_count)" == 4
}
case_resident_refusals() {
    local dpmires=$1
    run --before SNAP.COM --after SNAP.COM "$dpmires" /U
    check "DPMIRES /U with none installed: exit status 1" status_is 1
    check "DPMIRES /U with none installed: says so" \
        has_line "DPMIRES: not installed, or INT 2Fh was hooked after it: not removed"
    check "DPMIRES /U with none installed: DOS as before" snapshots_agree
    run --before DPMIRES.COM --before SNAP.COM --after SNAP.COM \
        --after "DPMIRES.COM /U" "$dpmires"
    check "DPMIRES twice: the second exits with 1" test -f "$work/status" -a "$(cat "$work/status" 2>/dev/null)" == 1
    check "DPMIRES twice: the second says so" has_line "DPMIRES: already installed"
    check "DPMIRES twice: the second leaves DOS as before" snapshots_agree
    check "DPMIRES twice: the first is still removed" has_line "DPMIRES: DPMI host removed, clients it served: 0"
}

# --- the tick clock after another program's timer ------------------------------

# PITSET.COM's states: mode, reload, phase (hex), the reloads the BIOS and
# programs leave (0 and FFFFh: 18.2 Hz; 04A9h: 1 kHz; 0010h: far faster
# than IRQ 0 can be served), the phases of reload 0 spread over both of
# mode 3's half periods.
pit_states=("2 0000 C000" "2 0000 8000" "2 0000 2000" "2 0000 0040" "2 FFFF 8000" "2 FFFF 0040"
    "2 04A9 0200" "2 0010 0008" "3 0000 C000" "3 0000 8000" "3 0000 2000" "3 0000 0040"
    "3 FFFF 8000" "3 FFFF 0040" "3 04A9 0200" "3 0010 0008")
ticks_close_to_first() {
    sed -n 's/^ticks //p' "$work/out" | awk -v n=$((${#pit_states[@]} + 1)) '
        NR == 1 { first = $1 } { d = $1 - first; if (d < -64 || d > 64) bad++ }
        END { exit !(NR == n && !bad) }'
}
# BENCH32's two rate lines, the last (RATETICK prints one too), less than 1
# FPS apart (one tick too many: 938 FPS for 1174).
rates_close() {
    sed -n 's/ FPS$//p' "$work/out" | tail -n 2 | awk 'NR == 1 { a = $1 } NR == 2 { b = $1 }
        END { exit !(NR == 2 && a - b < 1 && b - a < 1) }'
}
case_pit_states() {
    local ratetick=$1 bench=$2 befores=() state
    for state in "${pit_states[@]}"; do
        befores+=(--before "PITSET.COM $state" --before "$(basename "$ratetick")")
    done
    run --file "$helpers/PITSET.COM" --file "$ratetick" --before "$(basename "$ratetick")" \
        "${befores[@]}" --before "$(basename "$bench")" --before "PITSET.COM 3 0000 0040" "$bench"
    check "RATETICK after every PIT state: the ticks of the first run" ticks_close_to_first
    check "BENCH32 after mode 3 near a half period's end: the rate of the first run (within 1 FPS)" \
        rates_close
    sed -n 's/^ticks //p' "$work/out" | paste -sd ' ' | sed 's/^/  ticks: /'
}

case $case in
    pit_states) (($# == 2)) || usage ;;
    resident) (($# == 2 || $# == 3)) || usage ;;
    resident_refusals) (($# == 1)) || usage ;;
    resident_fault) (($# == 2)) || usage ;;
    bench|repeated) (($# == 2)) || usage ;;
    loadfix) (($# == 3)) && [[ $1 =~ ^[0-9]+$ && $2 =~ ^(runs|refuses)$ ]] || usage ;;
    big_block) (($# == 3)) && [[ $1 =~ ^[0-9]+$ && $2 =~ ^(xms|no_xms)$ ]] || usage ;;
    checks) (($# == 1 || $# == 2)) || usage ;;
    mixed) (($# == 5)) && [[ $1 =~ ^[0-9]+$ && $2 =~ ^(xms|no_xms)$ ]] && (($1 % ${#mixed_turns[@]} == 0)) || usage ;;
    memory_back) (($# == 1)) || usage ;;
    low_memory) (($# == 1)) || usage ;;
    fault) (($# >= 3)) || usage ;;
    *) usage ;;
esac
"case_$case" "$@"
finish
