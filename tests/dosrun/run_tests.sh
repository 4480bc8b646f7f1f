#!/usr/bin/env bash
# Tests for tools/dosrun: assembles the small DOS programs in this directory,
# runs them through dosrun in DOSBox and checks captured output, exit status,
# frame and DAC dumps, CPU settings, the timeout, and the error paths.
# Needs dosbox, nasm and perl.  Prints a summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dosrun="$here/../../tools/dosrun"

for tool in dosbox nasm perl; do
    command -v "$tool" >/dev/null || { echo "run_tests.sh: $tool is required" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/dosrun-tests.XXXXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
# dosrun's temporary directories land here, so leftovers can be spotted.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR" "$work/bin"

for src in "$here"/*.asm; do
    name=$(basename "$src" .asm)
    nasm -f bin -o "$work/bin/${name^^}.COM" "$src" || { echo "cannot assemble $src" >&2; exit 1; }
done
B=$work/bin

passed=0
failed=()
pass() { passed=$((passed + 1)); }
fail() { failed+=("$1"); printf 'FAIL: %s\n' "$1"; }
check() {   # check NAME COMMAND... : passes when COMMAND succeeds
    local name=$1; shift
    if "$@"; then pass; else fail "$name"; fi
}

# run [dosrun args...]: runs dosrun; sets rc, leaves $work/out and $work/err.
run() {
    "$dosrun" "$@" >"$work/out" 2>"$work/err"
    rc=$?
}
err_is() { [[ $(cat "$work/err") == "$1" ]]; }
err_has() { grep -qF -- "$1" "$work/err"; }
out_is_bytes() { cmp -s "$work/out" <(printf '%b' "$1"); }
file_is() { [[ -f $1 && $(cat "$1") == "$2" ]]; }
rc_is() { [[ $rc == "$1" ]]; }

# --- output and status ------------------------------------------------------

hello_bytes='hello\r\nraw:\000\032\377\n\r\n'
run --status "$work/st" "$B/HELLO.COM"
check "hello: exit status 7" rc_is 7
check "hello: stdout bytes kept raw" out_is_bytes "$hello_bytes"
check "hello: --status file" file_is "$work/st" 7
check "hello: nothing on stderr" test ! -s "$work/err"

run --stdout "$work/so" "$B/HELLO.COM"
check "--stdout: own stdout empty" test ! -s "$work/out"
check "--stdout: file holds the bytes" cmp -s "$work/so" <(printf '%b' "$hello_bytes")

# Statuses across the range, each echoed back by the program from its
# command tail, so arguments are checked too.
for s in 0 1 127 128 254 255; do
    run --status "$work/st" "$B/EXITN.COM" "$s"
    check "status $s: exit status" rc_is "$s"
    check "status $s: --status file" file_is "$work/st" "$s"
    check "status $s: arguments reach the program" out_is_bytes "[ $s]\r\n"
done

# Arguments are joined with single spaces and passed literally (no %
# expansion by the batch file).
run "$B/EXITN.COM" 42 'a%b%' '%1' x
check "arguments: literal % and joining" out_is_bytes '[ 42 a%b% %1 x]\r\n'
check "arguments: status" rc_is 42

# --- frame and DAC ------------------------------------------------------------

run --frame "$work/frame" --dac "$work/dac" "$B/GFX.COM"
check "gfx: exit status 0" rc_is 0
perl -e 'print pack("C*", map { ($_ ^ ($_ >> 8)) & 255 } 0 .. 63999)' >"$work/frame.want"
perl -e 'print pack("C*", map { (7 * $_ + 3) & 63 } 0 .. 767)' >"$work/dac.want"
check "gfx: frame matches byte for byte" cmp -s "$work/frame" "$work/frame.want"
check "gfx: DAC matches byte for byte" cmp -s "$work/dac" "$work/dac.want"

# DUMP.COM reports when it cannot create its file.
run --frame "$work/frame" --before 'mkdir \DOSRUN\FRAME.BIN' "$B/GFX.COM"
check "dump failure: status 125" rc_is 125
check "dump failure: message" err_has "DUMP: cannot write FRAME.BIN"

# --- repeat, before, after ----------------------------------------------------

run --status "$work/st" --repeat 2 --before "echo B" --file "$B/HELLO.COM" \
    --after HELLO.COM --after "echo A" "$B/EXITN.COM" 0
check "steps: output in order before, runs, after" \
    out_is_bytes "B\r\n[ 0]\r\n[ 0]\r\n${hello_bytes}A\r\n"
check "steps: failing --after command sets the status" rc_is 7
check "steps: --status matches" file_is "$work/st" 7
check "steps: the failing step is named" err_has "--after command 1 (HELLO.COM) exited with status 7"

# Each run's status is captured on its own: the first non-zero one wins.
run --repeat 3 --after "EXITN.COM 9" --file "$B/EXITN.COM" "$B/HELLO.COM"
check "steps: first non-zero status" rc_is 7
check "steps: three runs" out_is_bytes "${hello_bytes}${hello_bytes}${hello_bytes}[ 9]\r\n"

# --- CPU settings -------------------------------------------------------------

ticks() {   # ticks [dosrun args...] -> busy-loop count per timer tick
    "$dosrun" "$@" "$B/TICKS.COM" | tr -d '\r'
}
# ratio_near A B WANT_PERCENT: A/B within 10% of WANT_PERCENT/100.
ratio_near() {
    [[ $1 =~ ^[0-9]+$ && $2 =~ ^[0-9]+$ ]] || return 1
    local r=$(( $1 * 100 / $2 ))
    (( r * 10 >= $3 * 9 && r * 10 <= $3 * 11 ))
}
t1=$(ticks); t2=$(ticks)
check "cycles: default runs repeat exactly ($t1, $t2)" test -n "$t1" -a "$t1" = "$t2"
check "cycles: --cycles 40000 doubles the speed" ratio_near "$(ticks --cycles 40000)" "$t1" 200
printf '[cpu]\ncore=normal\ncycles=fixed 10000\n' >"$work/slow.conf"
check "conf: --conf replaces the default" ratio_near "$(ticks --conf "$work/slow.conf")" "$t1" 50
check "conf: --cycles overrides --conf" ratio_near "$(ticks --conf "$work/slow.conf" --cycles 40000)" "$t1" 200
check "cputype: 386_prefetch runs" ratio_near "$(ticks --cputype 386_prefetch)" "$t1" 100

# --- failures -----------------------------------------------------------------

echo stale >"$work/st"
start=$SECONDS
run --timeout 2 --status "$work/st" "$B/HANG.COM"
check "timeout: exit status 124" rc_is 124
check "timeout: message" err_is "dosrun: DOSBox did not finish within 2 s"
check "timeout: stale --status removed" test ! -e "$work/st"
check "timeout: DOSBox stopped promptly" test $((SECONDS - start)) -le 8

# PATH holding everything the shell would find except dosbox.
mkdir "$work/path"
IFS=: read -ra dirs <<<"$PATH"
for d in "${dirs[@]}"; do
    [[ -d $d ]] || continue
    files=()
    for f in "$d"/*; do [[ ${f##*/} != dosbox && -x $f ]] && files+=("$f"); done
    ((${#files[@]})) && ln -s -t "$work/path" -- "${files[@]}" 2>/dev/null
done
rc=$(PATH="$work/path" "$dosrun" "$B/HELLO.COM" 2>"$work/err" >/dev/null; echo $?)
check "no dosbox: exit status 127" rc_is 127
check "no dosbox: message" err_is "dosrun: dosbox not found; install the Debian package dosbox"

# DOSBox runs but never gets to the program: an autoexec that exits, and a
# fatal configuration error (DOSBox's own exit status is 0 for both).
printf '[autoexec]\nexit\n' >"$work/exit.conf"
printf '[cpu]\ncore=dynamic\ncputype=386_prefetch\n' >"$work/fatal.conf"
for c in exit fatal; do
    run --conf "$work/$c.conf" "$B/HELLO.COM"
    check "$c.conf: status 125" rc_is 125
    check "$c.conf: message" err_has "dosrun: no exit status recorded for run 1 of 1"
done
check "fatal.conf: DOSBox's error is shown" err_has "prefetch queue emulation requires the normal core"

# Bad input is refused before DOSBox starts.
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

# --- temporary directories ------------------------------------------------------

run --keep "$B/HELLO.COM"
kept=$(sed -n 's/^dosrun: kept //p' "$work/err")
check "--keep: path printed and kept" test -n "$kept" -a -f "$kept/c/HELLO.COM" -a -f "$kept/c/DOSRUN/RUN.BAT"
[[ -n $kept && $kept == "$TMPDIR"/* ]] && rm -rf -- "$kept"
leftover=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 ! -name 'dosrun-cache-*')
check "no temporary directories left behind" test -z "$leftover"

# --- summary ------------------------------------------------------------------

total=$((passed + ${#failed[@]}))
if ((${#failed[@]})); then
    printf 'dosrun tests: %d of %d checks FAILED:\n' "${#failed[@]}" "$total"
    printf '  %s\n' "${failed[@]}"
    exit 1
fi
printf 'dosrun tests: all %d checks passed\n' "$total"
