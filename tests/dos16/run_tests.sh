#!/usr/bin/env bash
# Runs BENCH16.COM in DOSBox through tools/dosrun (core=normal, cycles=fixed
# 20000) and checks what the program must do: print "N.000000 FPS" and CR LF
# and nothing else, exit with status 0, and leave the display in text mode
# 03h (read from the BIOS data area by MODECHK.COM right after it, in the
# same DOSBox session).  Then once more on DOSBox's plain 386 (cputype=386),
# the least processor the program accepts.
#
# usage: run_tests.sh PATH/TO/BENCH16.COM
# Builds nothing of the program; assembles its two small helpers.  Needs
# dosbox, nasm and cmake.  Prints a summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
dosrun="$root/tools/dosrun"

(($# == 1)) || { echo "usage: run_tests.sh PATH/TO/BENCH16.COM" >&2; exit 2; }
bench=$1
[[ -f $bench ]] || { echo "run_tests.sh: $bench not found (build the dos16 preset)" >&2; exit 1; }
for tool in dosbox nasm cmake; do
    command -v "$tool" >/dev/null || { echo "run_tests.sh: $tool is required" >&2; exit 1; }
done

checks_name=dos16-tests
source "$root/tests/dos/checks.sh"

cmake -DOUTPUT_DIR="$work" -P "$root/cmake/nasm_includes.cmake" || exit 1
for helper in modechk mode13; do
    nasm -f bin -I "$work/" -o "$work/${helper^^}.COM" "$here/$helper.asm" ||
        { echo "run_tests.sh: cannot assemble $helper.asm" >&2; exit 1; }
done


# run PROGRAM [dosrun options...]: PROGRAM, then MODECHK.COM, in one session;
# sets rc and leaves $work/out, $work/err and $work/status.
run() {
    local program=$1; shift
    rm -f -- "$work/status"
    "$dosrun" --timeout 120 --status "$work/status" "$@" \
        --file "$work/MODECHK.COM" --after MODECHK.COM "$program" >"$work/out" 2>"$work/err"
    rc=$?
}
out_is() { cmp -s "$work/out" <(printf '%b' "$1"); }
status_is() { [[ $rc == "$1" && -f $work/status && $(cat "$work/status") == "$1" ]]; }
show() { printf '  stdout:%s\n  stderr: %s\n' "$(od -An -c "$work/out")" "$(cat "$work/err")"; }

# The program's bytes are all but the last 16, which are MODECHK's line.
mode_line='video mode 03h\r\n'
split_output() {
    head -c -16 "$work/out" >"$work/program"
    tail -c 16 "$work/out" >"$work/checker"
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
text_mode_after() { split_output; cmp -s "$work/checker" <(printf '%b' "$mode_line"); }

# --- the mode checker tells graphics from text ------------------------------

run "$work/MODE13.COM"
check "MODECHK reads mode 13h after MODE13" out_is 'video mode 13h\r\n'
check "MODE13 and MODECHK exit with status 0" status_is 0

# --- BENCH16 at fixed 5000 cycles --------------------------------------------

run "$bench" --cycles 5000
check "BENCH16: exit status 0" status_is 0
check "BENCH16: prints N.000000 FPS, CR LF, and nothing else, N from 4 to 8 s" rate_line_ok 4
check "BENCH16: leaves text mode 03h" text_mode_after
((${#failed[@]})) && show
split_output
printf 'BENCH16 at fixed 5000 cycles printed: %s\n' "$(tr -d '\r\n' <"$work/program")"

# --- BENCH16 on a 386 -----------------------------------------------------------

failures_before=${#failed[@]}
run "$bench" --cputype 386
check "BENCH16 on a 386: exit status 0" status_is 0
check "BENCH16 on a 386: prints N.000000 FPS, CR LF" rate_line_ok
check "BENCH16 on a 386: leaves text mode 03h" text_mode_after
((${#failed[@]} > failures_before)) && show

finish
