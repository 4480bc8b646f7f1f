#!/usr/bin/env bash
# Tests for tools/bochsrun and the mini DOS (tools/dos/minidos), one CASE
# (mostly one Bochs run) per call: assembles the small DOS programs here and
# in tests/dosrun, runs them through bochsrun and checks the output bytes,
# exit status, command tail, frame and DAC dumps, the DOS services and
# memory functions, an .EXE's relocations, the report of the machine after
# the exit, programs run one after another (one staying resident), the
# machine options, the instruction rate, the refused calls
# and the error paths.  Every case also checks that bochsrun left no
# temporary directory behind.
#
# usage: run_tests.sh CASE [ARGS]   (the cases are the case_* functions)
# Needs bochs, nasm, cmake and perl.  Prints its checks' summary; exits 1
# on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
required_tools=(bochs nasm cmake perl)

checks_name=bochsrun-${1:-none}
source "$here/../dos/checks.sh"
B=$work/bin
assemble "$B" "$here"/*.asm "$here"/../dosrun/{hello,exitn,gfx,hang,ticks}.asm
mv "$B/RELOC.COM" "$B/RELOC.EXE"

tested=bochsrun tested_runner=$bochsrun kept_files=(floppy.img bochsrc)
source "$here/../dos/runner_tests.sh"
no_failed_check() { grep -q '^ok - ' "$work/out" && ! grep -q '^not ok' "$work/out"; }

# --- output, status, arguments ------------------------------------------------

hello_bytes='hello\r\nraw:\000\032\377\n\r\n'
case_output() {
    run --status "$work/st" --report "$work/report" "$B/HELLO.COM"
    check "hello: exit status 7" rc_is 7
    check "hello: stdout bytes kept raw" out_is_bytes "$hello_bytes"
    check "hello: --status file" file_is "$work/st" 7
    check "hello: nothing on stderr" test ! -s "$work/err"
    check "hello: the report's status" file_has "$work/report" "status 7"
    check "hello: ended by 4Ch" file_has "$work/report" "ended by INT 21h 4Ch"
}

# Standard output, standard error and the log each to a file of its own.
case_output_files() {
    run --stdout "$work/so" --stderr "$work/se" --log "$work/log" "$B/REFUSED.COM"
    check "files: own stdout and stderr empty" test ! -s "$work/out" -a ! -s "$work/err"
    check "files: stdout" cmp -s "$work/so" <(printf 'carry 1\r\ncarry 1\r\ncarry 6\r\n')
    check "files: stderr" cmp -s "$work/se" <(printf 'done\r\n')
    check "files: the log" test "$(wc -l <"$work/log")" == 3
}

# A status, echoed back by the program from its command tail.
case_status() {
    local s=$1
    run --status "$work/st" "$B/EXITN.COM" "$s"
    check "status $s: exit status" rc_is "$s"
    check "status $s: --status file" file_is "$work/st" "$s"
    check "status $s: arguments reach the program" out_is_bytes "[ $s]\r\n"
}

case_arguments() {
    run "$B/EXITN.COM" 42 'a%b%' '<|>' x
    check "arguments: literal, joined by single spaces" out_is_bytes '[ 42 a%b% <|> x]\r\n'
    check "arguments: status" rc_is 42
}

# The other ways out: a .COM's RET reaches INT 20h; function 00h.  Both
# give status 0.
case_ends() {
    run --status "$work/st" --report "$work/report" "$B/RET.COM"
    check "RET: status 0" file_is "$work/st" 0
    check "RET: its output" out_is_bytes 'ret\r\n'
    check "RET: ended by INT 20h" file_has "$work/report" "ended by INT 20h"
    run --status "$work/st" --report "$work/report" "$B/TERM.COM"
    check "00h: status 0" file_is "$work/st" 0
    check "00h: its output" out_is_bytes 'term\r\n'
    check "00h: ended by 00h" file_has "$work/report" "ended by INT 21h 00h"
}

# --- frame and DAC ------------------------------------------------------------

case_frame_and_dac() {
    run --frame "$work/frame" --dac "$work/dac" --report "$work/report" "$B/GFX.COM"
    check "gfx: exit status 0" rc_is 0
    perl -e 'print pack("C*", map { ($_ ^ ($_ >> 8)) & 255 } 0 .. 63999)' >"$work/frame.want"
    perl -e 'print pack("C*", map { (7 * $_ + 3) & 63 } 0 .. 767)' >"$work/dac.want"
    check "gfx: frame matches byte for byte" cmp -s "$work/frame" "$work/frame.want"
    check "gfx: DAC matches byte for byte" cmp -s "$work/dac" "$work/dac.want"
    check "gfx: the report names mode 13h" file_has "$work/report" "video mode 13h"
}

# --- the mini DOS -------------------------------------------------------------

# SERVICES.COM's checks, and 02h's "A" and 09h's line between them.
case_services() {
    run --report "$work/report" "$B/SERVICES.COM"
    check "services: exit status 0 (no failed check)" rc_is 0
    check "services: every check passes" no_failed_check
    check "services: 26 checks" test "$(grep -c "^ok - " "$work/out")" == 26
    check "services: 02h and 09h" grep -qx $'A\r' "$work/out"
    check "services: 09h up to the \$" grep -qx $'B C\r' "$work/out"
    check "services: nothing logged" test ! -s "$work/err"
    check "services: every block given back" file_has "$work/report" "blocks left allocated: none"
    grep '^not ok' "$work/out"
}

case_exe() {
    run "$B/RELOC.EXE"
    check "exe: exit status 0 (no failed check)" rc_is 0
    check "exe: every check passes" no_failed_check
    grep '^not ok' "$work/out"
}

# Refused calls come back with carry and the error, and are logged.
case_refused() {
    run --status "$work/st" "$B/REFUSED.COM"
    check "refused: exit status 3" rc_is 3
    check "refused: carry and error 1, 1, 6" out_is_bytes 'carry 1\r\ncarry 1\r\ncarry 6\r\n'
    check "refused: the program's stderr" err_has $'done\r'
    check "refused: INT 21h 6Ch logged" \
        err_has "minidos: INT 21h function 6Ch (AX=6C00h) is not served: refused with carry and error 1"
    check "refused: INT 2Fh 1680h logged" \
        err_has "minidos: INT 2Fh AX=1680h is not served: refused with carry and error 1"
    check "refused: handle 5 logged" \
        err_has "minidos: INT 21h 40h on handle 0005h: not open: refused with error 6"
}

# What a program leaves changed is in the report.
case_report() {
    run --report "$work/report" "$B/LEAK.COM"
    check "report: exit status 5" rc_is 5
    check "report: the status" file_has "$work/report" "status 5"
    check "report: the vector it hooked" file_has "$work/report" "vectors changed: 60"
    check "report: its two blocks, freed as DOS frees them" \
        file_has "$work/report" "blocks freed at the exit: 2, 64 paragraphs"
    check "report: nothing left allocated" file_has "$work/report" "blocks left allocated: none"
    check "report: PIC masks, CR0 bits and A20 the same at the end" \
        test "$(sed -n 's/^at the start: //p' "$work/report")" == "$(sed -n 's/^at the end: //p' "$work/report")"
}

# The machine options: A20 off, the registers' upper halves set, CR0.AM and
# CR0.NE set.
case_machine_options() {
    run --report "$work/report" "$B/REGS.COM"
    check "as the BIOS leaves it: upper halves zero" out_is_bytes '0000 0000 0000 0000 0000 0000 0000 0000\r\n'
    check "as the BIOS leaves it: A20 on" grep -q '^at the start: .*A20 on$' "$work/report"
    check "as the BIOS leaves it: CR0.AM and NE clear" grep -q '^at the start: .*CR0.AM off, CR0.NE off,' "$work/report"
    run --report "$work/report" --dirty-registers --a20-off --cr0-am-ne "$B/REGS.COM"
    check "--dirty-registers: every upper half set" out_is_bytes 'A5A5 A5A5 A5A5 A5A5 A5A5 A5A5 A5A5 A5A5\r\n'
    check "--a20-off: A20 off at the start" grep -q '^at the start: .*A20 off$' "$work/report"
    check "--cr0-am-ne: CR0.AM and NE set at the start" grep -q '^at the start: .*CR0.AM on, CR0.NE on,' "$work/report"
}

# V86 mode: the program runs as in real mode, its CR0 bits reach it (MOV
# CR0 emulated) and no VCPI page stays in use; a privileged instruction
# the monitor does not emulate (TRIPLE.COM's LIDT) is said on the log and
# ends the session, where real mode triple-faults.
case_v86() {
    run --report "$work/report" --v86 --cr0-am-ne "$B/REGS.COM"
    check "--v86: the program's output as in real mode" out_is_bytes '0000 0000 0000 0000 0000 0000 0000 0000\r\n'
    check "--v86 --cr0-am-ne: CR0.AM and NE set at the start" grep -q '^at the start: .*CR0.AM on, CR0.NE on,' "$work/report"
    check "--v86: no VCPI page in use after it" file_has "$work/report" "VCPI pages in use: 0"
    run --v86 --status "$work/st" "$B/TRIPLE.COM"
    check "--v86: LIDT ends the session: status 125" rc_is 125
    check "--v86: LIDT said on the log" grep -qE \
        '^minidos: V86 mode: exception 0Dh \(error code 0000h\) at [0-9A-F]{4}:0101, which the monitor does not emulate$' "$work/err"
}

# Busy-loop counts per BIOS tick: the same every run, twice as many at
# twice the instruction rate.
ticks() { "$bochsrun" "$@" "$B/TICKS.COM" | tr -d '\r'; }
ratio_tolerance=5
case_ips() {
    local t1 t2 t3
    t1=$(ticks) t2=$(ticks) t3=$(ticks --ips 100000000)
    check "ips: runs repeat exactly ($t1, $t2)" test -n "$t1" -a "$t1" = "$t2"
    check "ips: --ips 100000000 doubles the count ($t3)" ratio_near "$t3" "$t1" 200
}

# Programs one after another: KEEP.COM stays resident (31h), a second run
# calls it, a third takes it out; the first status that is not 0 is the
# session's; a report per program, then the session's.
step_report() { awk -v n="$1" '/^status / { i++ } i == n && !/^session /' "$work/report"; }
case_steps() {
    run --status "$work/st" --report "$work/report" --file "$B/HELLO.COM" \
        --before KEEP.COM --after "keep.com U" --after HELLO.COM "$B/KEEP.COM" C
    check "steps: the first status not 0, the resident's" rc_is 3
    check "steps: --status file" file_is "$work/st" 3
    check "steps: the outputs one after another" out_is_bytes \
        "close 4: ok\r\nclose 4 again: carry 6\r\nwrite to closed 2: carry 6\r\nanswer 4B45\r\nremoved\r\n$hello_bytes"
    check "steps: the write to the closed handle logged" \
        err_is "minidos: INT 21h 40h on handle 0002h: not open: refused with error 6"
    check "steps: a report for each" test "$(grep '^status ' "$work/report" | paste -sd ' ')" == \
        "status 3 status 0 status 0 status 7"
    check "steps: the resident one stays, its block and its vector" test "$(step_report 1 | sed -n '2p;6,$p')" == \
        "$(printf '%s\n' 'ended by INT 21h 31h' 'vectors changed: 60' 'blocks freed at the exit: none' \
            'blocks left allocated: 1, 17 paragraphs')"
    check "steps: the next finds it there" \
        test "$(step_report 2 | sed -n '6,$p')" == "$(printf '%s\n' 'vectors changed: none' \
            'blocks freed at the exit: none' 'blocks left allocated: 1, 17 paragraphs')"
    check "steps: taken out, its vector back" test "$(step_report 3 | sed -n '6,$p')" == \
        "$(printf '%s\n' 'vectors changed: 60' 'blocks freed at the exit: none' 'blocks left allocated: none')"
    check "steps: the session left as it began" test "$(grep '^session ' "$work/report" | sed -n '3,$p')" == \
        "$(printf '%s\n' 'session vectors changed: none' 'session blocks left allocated: none')"
    check "steps: the session's start and end" test \
        "$(sed -n 's/^session at the start: //p' "$work/report")" == "$(sed -n 's/^session at the end: //p' "$work/report")"
}

# Files: one the runner puts on the floppy is read, one the program writes
# is taken back (--take into --out), the whole floppy with --floppy; a
# --take of a file the session did not leave is said, status 125.
case_files() {
    printf 'in\r\nput\r\n' >"$work/in.txt"
    mkdir -p "$work/taken"
    run --file "$work/in.txt" --take out.txt --out "$work/taken" --floppy "$work/floppy.img" "$B/COPY.COM"
    check "files: status 0" rc_is 0
    check "files: the runner's file read" out_is_bytes 'in\r\nput\r\n'
    check "files: the program's file taken back" cmp -s "$work/taken/OUT.TXT" <(printf 'in\r\nput\r\ncopied')
    check "files: --floppy, the root directory as the session left it" test \
        "$(perl "$here/../../tools/dos/fat12.pl" list "$work/floppy.img" | paste -sd ' ')" == \
        "COPY.COM $(stat -c %s "$B/COPY.COM") IN.TXT 9 OUT.TXT 15"
    run --take NOPE.TXT --out "$work/taken" "$B/HELLO.COM"
    check "files: a file not left: status 125" rc_is 125
    check "files: ... said in one line" err_is 'bochsrun: the session left no A:\NOPE.TXT to take'
    check "files: ... the program's output still handed back" out_is_bytes "$hello_bytes"
}

# --- failures -----------------------------------------------------------------

case_timeout() { timeout_case "bochsrun: Bochs did not finish within 2 s" err_has; }

case_triple_fault() {
    run --status "$work/st" "$B/TRIPLE.COM"
    check "triple fault: status 125" rc_is 125
    check "triple fault: Bochs's reason" err_has \
        "bochsrun: Bochs stopped before the program exited: [CPU0  ] exception(): 3rd (13) exception with no resolution"
    check "triple fault: no --status" test ! -e "$work/st"
}

case_no_bochs() {
    run_without bochs "$B/HELLO.COM"
    check "no bochs: exit status 127" rc_is 127
    check "no bochs: message" \
        err_is "bochsrun: bochs not found; install the Debian packages bochs, bochsbios and vgabios"
}

# Bad input is refused before Bochs starts.
case_refused_input() {
    local what want args
    cp "$B/HELLO.COM" "$work/longername.com"
    cp "$B/HELLO.COM" "$work/hello.txt"
    cp "$B/HELLO.COM" "$work/con.com"
    printf 'MZ' >"$work/BROKEN.EXE"
    truncate -s 1500000 "$work/BIG.DAT"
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
arguments too long|126 characters|"$B/EXITN.COM" $(printf 'x%.0s' {1..130})
--ips 0|--ips|--ips 0 "$B/HELLO.COM"
--timeout 0|--timeout|--timeout 0 "$B/HELLO.COM"
unknown option|unknown option|--bogus "$B/HELLO.COM"
no program|no program given|--keep
an .EXE shorter than its header|the .EXE header does not match the file|"$work/BROKEN.EXE"
--before naming no file|names no program on the floppy|--before NOPE.COM "$B/HELLO.COM"
--after naming no program|names no .COM or .EXE|--file "$work/hello.txt" --after HELLO.TXT "$B/HELLO.COM"
--file twice|two files would be|--file "$B/EXITN.COM" --file "$B/EXITN.COM" "$B/HELLO.COM"
files past the floppy's 1.44 MB|the files do not fit on a 1.44 MB floppy|--file "$work/BIG.DAT" "$B/HELLO.COM"
--take of no 8.3 name|--take needs an 8.3 DOS name|--take longername.txt "$B/HELLO.COM"
--out directory missing|--out directory not found|--take X.TXT --out "$work/nowhere" "$B/HELLO.COM"
EOF
}

run_case "$@"
