#!/usr/bin/env bash
# Tests for tools/qemurun, one CASE (one or a few QEMU runs) per call: the
# small DOS programs of tests/bochsrun and tests/dosrun, assembled here,
# run through qemurun: the output bytes and status, the frame and DAC
# dumps, the machine options, runs repeating exactly at the chosen
# instruction rate, and the error paths.  The mini DOS itself is tested on
# Bochs (tests/bochsrun); every case also checks that qemurun left no
# temporary directory behind.
#
# usage: runner_tests.sh CASE   (the cases are the case_* functions)
# Needs qemu-system-i386, nasm, cmake and perl.  Prints its checks'
# summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
required_tools=(qemu-system-i386 nasm cmake perl)

checks_name=qemurun-${1:-none}
source "$here/../dos/checks.sh"
B=$work/bin
assemble "$B" "$here"/../bochsrun/{refused,regs,triple}.asm "$here"/../dosrun/{hello,gfx,hang,ticks}.asm
qemurun=$dos_tests_root/tools/qemurun

tested=qemurun tested_runner=$qemurun kept_files=(floppy.img stream.bin)
source "$here/../dos/runner_tests.sh"

case_output() {
    run --status "$work/st" --report "$work/report" "$B/HELLO.COM"
    check "hello: exit status 7" rc_is 7
    check "hello: stdout bytes kept raw" out_is_bytes 'hello\r\nraw:\000\032\377\n\r\n'
    check "hello: --status file" file_is "$work/st" 7
    check "hello: nothing on stderr" test ! -s "$work/err"
    check "hello: the report's status" file_has "$work/report" "status 7"
    run --stdout "$work/so" --stderr "$work/se" --log "$work/log" "$B/REFUSED.COM"
    check "files: own stdout and stderr empty" test ! -s "$work/out" -a ! -s "$work/err"
    check "files: stdout" cmp -s "$work/so" <(printf 'carry 1\r\ncarry 1\r\ncarry 6\r\n')
    check "files: stderr" cmp -s "$work/se" <(printf 'done\r\n')
    check "files: the log" test "$(wc -l <"$work/log")" == 3
}

case_frame_and_dac() {
    run --frame "$work/frame" --dac "$work/dac" --report "$work/report" "$B/GFX.COM"
    check "gfx: exit status 0" rc_is 0
    perl -e 'print pack("C*", map { ($_ ^ ($_ >> 8)) & 255 } 0 .. 63999)' >"$work/frame.want"
    perl -e 'print pack("C*", map { (7 * $_ + 3) & 63 } 0 .. 767)' >"$work/dac.want"
    check "gfx: frame matches byte for byte" cmp -s "$work/frame" "$work/frame.want"
    check "gfx: DAC matches byte for byte" cmp -s "$work/dac" "$work/dac.want"
    check "gfx: the report names mode 13h" file_has "$work/report" "video mode 13h"
}

case_machine_options() {
    run --report "$work/report" "$B/REGS.COM"
    check "as the BIOS leaves it: upper halves zero" out_is_bytes '0000 0000 0000 0000 0000 0000 0000 0000\r\n'
    check "as the BIOS leaves it: A20 on" grep -q '^at the start: .*A20 on$' "$work/report"
    run --report "$work/report" --dirty-registers --a20-off --cr0-am-ne "$B/REGS.COM"
    check "--dirty-registers: every upper half set" out_is_bytes 'A5A5 A5A5 A5A5 A5A5 A5A5 A5A5 A5A5 A5A5\r\n'
    check "--a20-off: A20 off at the start" grep -q '^at the start: .*A20 off$' "$work/report"
    check "--cr0-am-ne: CR0.AM and NE set at the start" grep -q '^at the start: .*CR0.AM on, CR0.NE on,' "$work/report"
}

# Busy-loop counts per BIOS tick: the same every run, half as many at
# twice the emulated time per instruction.
ticks() { "$qemurun" "$@" "$B/TICKS.COM" | tr -d '\r'; }
ratio_tolerance=5
case_icount() {
    local t1 t2 t3
    t1=$(ticks) t2=$(ticks) t3=$(ticks --icount-shift 5)
    check "icount: runs repeat exactly ($t1, $t2)" test -n "$t1" -a "$t1" = "$t2"
    check "icount: --icount-shift 5 halves the count ($t3)" ratio_near "$t3" "$t1" 50
}

case_timeout() { timeout_case "qemurun: QEMU did not finish within 2 s" err_has; }

case_triple_fault() {
    run --status "$work/st" "$B/TRIPLE.COM"
    check "triple fault: status 125" rc_is 125
    check "triple fault: said so" err_is "qemurun: QEMU stopped before the program exited: a triple fault"
    check "triple fault: no --status" test ! -e "$work/st"
}

case_no_qemu() {
    run_without qemu-system-i386 "$B/HELLO.COM"
    check "no qemu: exit status 127" rc_is 127
    check "no qemu: message" \
        err_is "qemurun: qemu-system-i386 not found; install the Debian package qemu-system-x86"
}

# Bad input is refused before QEMU starts.
case_refused_input() {
    local what want args
    cp "$B/HELLO.COM" "$work/hello.txt"
    while IFS='|' read -r what want args; do
        eval "set -- $args"
        run "$@"
        check "refused, $what: status 125" rc_is 125
        check "refused, $what: message" err_has "$want"
    done <<EOF
missing program|program not found|"$work/nope.com"
not .COM/.EXE|8.3 DOS name|"$work/hello.txt"
--icount-shift 11|--icount-shift needs a whole number from 0 to 10|--icount-shift 11 "$B/HELLO.COM"
--timeout 0|--timeout|--timeout 0 "$B/HELLO.COM"
--wav without a file|option --wav needs a value|--wav
unknown option|unknown option|--bogus "$B/HELLO.COM"
EOF
}

run_case "$@"
