#!/usr/bin/env bash
# One DOSBox session of the real-mode build's checks, through tools/dosrun
# (core=normal), with MODECHK.COM right after the program in the same
# session to read the video mode it left from the BIOS data area; CASE says
# which:
#  mode_checker                 MODECHK itself tells graphics from text
#                               (after MODE13.COM, which sets mode 13h);
#  at_5000_cycles BENCH16.COM   at fixed 5000 cycles it prints "N.000000 FPS"
#                               and CR LF and nothing else, N from 4 to 8
#                               whole seconds, exits with status 0 and leaves
#                               text mode 03h;
#  on_a_386 BENCH16.COM         the same (any whole seconds) on DOSBox's
#                               plain 386, the least processor it accepts;
#  low_memory KB runs|refuses BENCH16.COM
#                               with KB of conventional memory held by
#                               LOADFIX -KB before it (DOSBox still sets SP
#                               to FFFEh when less than 64 KB are left), it
#                               prints its rate line as above, or refuses
#                               with "BENCH16: not enough memory." and
#                               status 1; either way MODECHK runs after it
#                               and reads text mode 03h.
#
# usage: run_tests.sh CASE [KB runs|refuses] [BENCH16.COM]
# Builds nothing of the program; assembles its two small helpers.  Needs
# dosbox, nasm and cmake.  Prints its checks' summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage() {
    echo "usage: run_tests.sh mode_checker | at_5000_cycles|on_a_386 BENCH16.COM | low_memory KB runs|refuses BENCH16.COM" >&2
    exit 2
}
case ${1:-} in
    mode_checker) (($# == 1)) || usage ;;
    at_5000_cycles|on_a_386) (($# == 2)) || usage ;;
    low_memory) (($# == 4)) && [[ $2 =~ ^[0-9]+$ && $3 =~ ^(runs|refuses)$ ]] || usage ;;
    *) usage ;;
esac
case=$1 bench=${!#}
[[ $case == mode_checker ]] && bench=
[[ -z $bench || -f $bench ]] || { echo "run_tests.sh: $bench not found (build the dos16 preset)" >&2; exit 1; }
required_tools=(dosbox nasm cmake)

checks_name=dos16-$case
source "$here/../dos/checks.sh"
assemble "$work" "$here/modechk.asm" "$here/mode13.asm"

# run PROGRAM [dosrun options...]: PROGRAM, then MODECHK.COM, in one session.
run() {
    local program=$1; shift
    session "$@" --file "$work/MODECHK.COM" --after MODECHK.COM "$program"
}
out_is() { cmp -s "$work/raw" <(printf '%b' "$1"); }
show() { printf '  stdout:%s\n  stderr: %s\n' "$(od -An -c "$work/raw")" "$(cat "$work/err")"; }

# The program's bytes are all but the last 16, which are MODECHK's line.
mode_line='video mode 03h\r\n'
split_output() {
    head -c -16 "$work/raw" >"$work/program"
    tail -c 16 "$work/raw" >"$work/checker"
}

# The rate line: 256 frames over a whole number of seconds read from the DOS
# clock, at least MIN_SECONDS of them (default 0).  At fixed 5000 cycles the
# fills take about 6 s, so the count of seconds must lie between 4 and 8 (a
# clock that stands still would give 256, one that steps back 0); at 20000
# cycles they take about 1.5 s.
rate_line_ok() {
    local n elapsed
    split_output
    n=$(grep -aoE '^[0-9]+' "$work/program" | head -n 1)
    [[ -n $n ]] && cmp -s "$work/program" <(printf '%s.000000 FPS\r\n' "$n") || return 1
    for ((elapsed = ${1:-0}; elapsed <= 8; elapsed++)); do
        ((10#$n == (elapsed == 0 ? 256 : 256 / elapsed))) && return 0
    done
    return 1
}
refusal_line_ok() { split_output; cmp -s "$work/program" <(printf 'BENCH16: not enough memory.\r\n'); }
text_mode_after() { split_output; cmp -s "$work/checker" <(printf '%b' "$mode_line"); }
# LOADFIX's own line ("N kb allocated.") comes first; the checks above read
# what follows it.
drop_loadfix_line() {
    head -n 1 "$work/raw" | grep -q "^$1 kb allocated" || return 1
    tail -n +2 "$work/raw" >"$work/after_loadfix" && mv "$work/after_loadfix" "$work/raw"
}

case $case in
mode_checker)
    run "$work/MODE13.COM"
    check "MODECHK reads mode 13h after MODE13" out_is 'video mode 13h\r\n'
    check "MODE13 and MODECHK exit with status 0" status_is 0
    ;;
at_5000_cycles)
    run "$bench" --cycles 5000
    check "BENCH16: exit status 0" status_is 0
    check "BENCH16: prints N.000000 FPS, CR LF, and nothing else, N from 4 to 8 s" rate_line_ok 4
    check "BENCH16: leaves text mode 03h" text_mode_after
    ((${#failed[@]})) && show
    split_output
    printf 'BENCH16 at fixed 5000 cycles printed: %s\n' "$(tr -d '\r\n' <"$work/program")"
    ;;
on_a_386)
    run "$bench" --cputype 386
    check "BENCH16 on a 386: exit status 0" status_is 0
    check "BENCH16 on a 386: prints N.000000 FPS, CR LF" rate_line_ok
    check "BENCH16 on a 386: leaves text mode 03h" text_mode_after
    ((${#failed[@]})) && show
    ;;
low_memory)
    kb=$2 outcome=$3
    run "$bench" --before "loadfix -$kb"
    check "LOADFIX -$kb: holds the memory" drop_loadfix_line "$kb"
    if [[ $outcome == runs ]]; then
        check "BENCH16 after LOADFIX -$kb: exit status 0" status_is 0
        check "BENCH16 after LOADFIX -$kb: prints N.000000 FPS, CR LF" rate_line_ok
    else
        check "BENCH16 after LOADFIX -$kb: exit status 1" status_is 1
        check "BENCH16 after LOADFIX -$kb: says so in one line" refusal_line_ok
    fi
    check "BENCH16 after LOADFIX -$kb: MODECHK runs after it and reads text mode 03h" text_mode_after
    ((${#failed[@]})) && show
    ;;
esac
finish
