#!/usr/bin/env bash
# Tests for tools/dosrun, one CASE (one run of dosrun, mostly one DOSBox
# session) per call: assembles the small DOS programs in this directory,
# runs them through dosrun and checks captured output, exit status, frame
# and DAC dumps, CPU settings, the timeout, and the error paths.  Every case
# also checks that dosrun left no temporary directory behind.
#
# usage: run_tests.sh CASE [ARGS]   (the cases are the case_* functions;
#        the ticks_* cases take the file that ticks_at_default_cycles wrote)
# Needs dosbox, nasm, cmake and perl.  Prints its checks' summary; exits 1
# on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
required_tools=(dosbox nasm cmake perl)

checks_name=dosrun-${1:-none}
source "$here/../dos/checks.sh"
B=$work/bin
assemble "$B" "$here"/*.asm

tested=dosrun tested_runner=$dosrun kept_files=(c/HELLO.COM c/DOSRUN/RUN.BAT)
source "$here/../dos/runner_tests.sh"

# --- output and status ------------------------------------------------------

hello_bytes='hello\r\nraw:\000\032\377\n\r\n'
case_output() {
    run --status "$work/st" "$B/HELLO.COM"
    check "hello: exit status 7" rc_is 7
    check "hello: stdout bytes kept raw" out_is_bytes "$hello_bytes"
    check "hello: --status file" file_is "$work/st" 7
    check "hello: nothing on stderr" test ! -s "$work/err"
}

case_stdout_file() {
    run --stdout "$work/so" "$B/HELLO.COM"
    check "--stdout: own stdout empty" test ! -s "$work/out"
    check "--stdout: file holds the bytes" cmp -s "$work/so" <(printf '%b' "$hello_bytes")
}

# --stderr FILE: the program's standard error apart from its standard
# output, every run's lines in turn; without it, on the screen as before.
case_stderr() {
    run --stderr "$work/se" "$B/ERROUT.COM"
    check "--stderr: exit status 3" rc_is 3
    check "--stderr: stdout holds the stdout line" out_is_bytes 'out\r\n'
    check "--stderr: file holds the stderr line" cmp -s "$work/se" <(printf 'err\r\n')
    check "--stderr: nothing on dosrun's stderr" test ! -s "$work/err"
    run --stderr "$work/se" --repeat 2 "$B/ERROUT.COM"
    check "--stderr: file holds both runs' lines" cmp -s "$work/se" <(printf 'err\r\nerr\r\n')
    run "$B/ERROUT.COM"
    check "no --stderr: stdout alone is captured" out_is_bytes 'out\r\n'
    run --stderr "$work/se" "$B/EXITN.COM" 42 'a%b%'
    check "--stderr: arguments and status pass through" eval 'rc_is 42 && out_is_bytes "[ 42 a%b%]\r\n"'
}

# A status, echoed back by the program from its command tail, so arguments
# are checked too.
case_status() {
    local s=$1
    run --status "$work/st" "$B/EXITN.COM" "$s"
    check "status $s: exit status" rc_is "$s"
    check "status $s: --status file" file_is "$work/st" "$s"
    check "status $s: arguments reach the program" out_is_bytes "[ $s]\r\n"
}

# Arguments are joined with single spaces and passed literally (no %
# expansion by the batch file).
case_arguments() {
    run "$B/EXITN.COM" 42 'a%b%' '%1' x
    check "arguments: literal % and joining" out_is_bytes '[ 42 a%b% %1 x]\r\n'
    check "arguments: status" rc_is 42
}

# --- frame and DAC ------------------------------------------------------------

case_frame_and_dac() {
    run --frame "$work/frame" --dac "$work/dac" "$B/GFX.COM"
    check "gfx: exit status 0" rc_is 0
    perl -e 'print pack("C*", map { ($_ ^ ($_ >> 8)) & 255 } 0 .. 63999)' >"$work/frame.want"
    perl -e 'print pack("C*", map { (7 * $_ + 3) & 63 } 0 .. 767)' >"$work/dac.want"
    check "gfx: frame matches byte for byte" cmp -s "$work/frame" "$work/frame.want"
    check "gfx: DAC matches byte for byte" cmp -s "$work/dac" "$work/dac.want"
}

# DUMP.COM reports when it cannot create its file.
case_dump_failure() {
    run --frame "$work/frame" --before 'mkdir \DOSRUN\FRAME.BIN' "$B/GFX.COM"
    check "dump failure: status 125" rc_is 125
    check "dump failure: message" err_has "DUMP: cannot write FRAME.BIN"
}

# --- repeat, before, after ----------------------------------------------------

case_steps() {
    run --status "$work/st" --repeat 2 --before "echo B" --file "$B/HELLO.COM" \
        --after HELLO.COM --after "echo A" "$B/EXITN.COM" 0
    check "steps: output in order before, runs, after" \
        out_is_bytes "B\r\n[ 0]\r\n[ 0]\r\n${hello_bytes}A\r\n"
    check "steps: failing --after command sets the status" rc_is 7
    check "steps: --status matches" file_is "$work/st" 7
    check "steps: the failing step is named" err_has "--after command 1 (HELLO.COM) exited with status 7"
}

# Each run's status is captured on its own: the first non-zero one wins.
case_first_status() {
    run --repeat 3 --after "EXITN.COM 9" --file "$B/EXITN.COM" "$B/HELLO.COM"
    check "steps: first non-zero status" rc_is 7
    check "steps: three runs" out_is_bytes "${hello_bytes}${hello_bytes}${hello_bytes}[ 9]\r\n"
}

# --- CPU settings -------------------------------------------------------------

# Each case is one session of TICKS.COM, set against the count at the
# default settings that ticks_at_default_cycles left in a file.
ticks() {   # ticks [dosrun args...] -> busy-loop count per timer tick
    "$dosrun" "$@" "$B/TICKS.COM" | tr -d '\r'
}
case_ticks_at_default_cycles() {
    local t1
    rm -f -- "$1"
    t1=$(ticks)
    check "cycles: a count at the default settings ($t1)" test -n "$t1"
    printf '%s\n' "$t1" >"$1"
}
default_ticks() { t1=$(cat "$1" 2>/dev/null); }
slow_conf() { printf '[cpu]\ncore=normal\ncycles=fixed 10000\n' >"$work/slow.conf"; }
case_ticks_repeat() {
    local t2
    default_ticks "$1"
    t2=$(ticks)
    check "cycles: default runs repeat exactly ($t1, $t2)" test -n "$t1" -a "$t1" = "$t2"
}
case_ticks_cycles() {
    default_ticks "$1"
    check "cycles: --cycles 40000 doubles the speed" ratio_near "$(ticks --cycles 40000)" "$t1" 200
}
case_ticks_conf() {
    default_ticks "$1"
    slow_conf
    check "conf: --conf replaces the default" ratio_near "$(ticks --conf "$work/slow.conf")" "$t1" 50
}
case_ticks_relative_conf() {
    default_ticks "$1"
    slow_conf
    check "conf: a relative --conf is the caller's" \
        ratio_near "$(cd "$work" && ticks --conf slow.conf)" "$t1" 50
}
case_ticks_cycles_over_conf() {
    default_ticks "$1"
    slow_conf
    check "conf: --cycles overrides --conf" ratio_near "$(ticks --conf "$work/slow.conf" --cycles 40000)" "$t1" 200
}
case_ticks_cputype() {
    default_ticks "$1"
    check "cputype: 386_prefetch runs" ratio_near "$(ticks --cputype 386_prefetch)" "$t1" 100
}

# --- failures -----------------------------------------------------------------

case_timeout() { timeout_case "dosrun: DOSBox did not finish within 2 s" err_is; }

case_no_dosbox() {
    run_without dosbox "$B/HELLO.COM"
    check "no dosbox: exit status 127" rc_is 127
    check "no dosbox: message" err_is "dosrun: dosbox not found; install the Debian package dosbox"
}

# DOSBox runs but never gets to the program: an autoexec that exits, and a
# fatal configuration error (DOSBox's own exit status is 0 for both).
never_reaches_the_program() {
    local c=$1
    run --conf "$work/$c.conf" "$B/HELLO.COM"
    check "$c.conf: status 125" rc_is 125
    check "$c.conf: message" err_has "dosrun: no exit status recorded for run 1 of 1"
}
case_exit_conf() {
    printf '[autoexec]\nexit\n' >"$work/exit.conf"
    never_reaches_the_program exit
}
case_fatal_conf() {
    printf '[cpu]\ncore=dynamic\ncputype=386_prefetch\n' >"$work/fatal.conf"
    never_reaches_the_program fatal
    check "fatal.conf: DOSBox's error is shown" err_has "prefetch queue emulation requires the normal core"
}

# Bad input is refused before DOSBox starts.
case_refused() {
    local what want args
    cp "$B/HELLO.COM" "$work/longername.com"
    cp "$B/HELLO.COM" "$work/hello.txt"
    cp "$B/HELLO.COM" "$work/con.com"
    cp "$B/HELLO.COM" "$work/a b.com"
    while IFS='|' read -r what want args; do
        eval "set -- $args"
        run "$@"
        check "refused, $what: status 125" rc_is 125
        check "refused, $what: message" err_has "$want"
    done <<EOF
missing program|program not found|"$work/nope.com"
name too long|8.3 DOS name|"$work/longername.com"
not .COM/.EXE|8.3 DOS name|"$work/hello.txt"
device name|8.3 DOS name|"$work/con.com"
space in name|8.3 DOS name|"$work/a b.com"
missing --file|file not found|--file "$work/nope.dat" "$B/HELLO.COM"
--file clash|two files would be|--file "$B/HELLO.COM" "$B/HELLO.COM"
--file long name|not an 8.3 DOS name|--file "$work/longername.com" "$B/HELLO.COM"
redirection in argument|redirection|"$B/EXITN.COM" "a>b"
arguments too long|126 characters|"$B/EXITN.COM" $(printf 'x%.0s' {1..130})
missing --conf|config not found|--conf "$work/nope.conf" "$B/HELLO.COM"
--cycles 0|--cycles|--cycles 0 "$B/HELLO.COM"
--timeout 0|--timeout|--timeout 0 "$B/HELLO.COM"
--repeat x|--repeat|--repeat x "$B/HELLO.COM"
--cputype bogus|--cputype|--cputype bogus "$B/HELLO.COM"
unknown option|unknown option|--bogus "$B/HELLO.COM"
no program|no program given|--keep
EOF
}

run_case "$@"
