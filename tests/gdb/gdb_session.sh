#!/usr/bin/env bash
# gdb_session.sh RUNNER PROGRAM [SCRIPT]: Debian's gdb in batch mode
# (SCRIPT.gdb, session.gdb by default) against PROGRAM (DEBUGE16.COM or
# DEBUGE32.EXE, with PROGRAM.elf beside it) running in RUNNER
# (tools/qemurun, bochsrun or dosrun) with COM1 on a free TCP port; gdb's
# output must hold SCRIPT.expected's lines in their order (those marked
# dos32 in that build alone), the program must print SCRIPT.stdout and
# exit with SCRIPT.status, and leave the vectors and the PIC's masks as
# they were; with SCRIPT.stderr, its standard error must hold those lines
# in their order.
set -u
runner=$1
program=$2
script=${3:-session}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tmp=$(mktemp -d)
trap 'kill $runner_pid $gdb_pid 2>/dev/null; rm -rf "$tmp"' EXIT
fail() {
    echo "gdb_session: $*" >&2
    sed 's/^/  gdb: /' "$tmp/gdb.out" >&2
    [[ -s $tmp/runner.err ]] && sed 's/^/  runner: /' "$tmp/runner.err" >&2
    exit 1
}

: >"$tmp/gdb.out"
# A free port below the ephemeral range: a port the kernel hands out could
# meanwhile become the local end of another session's gdb connection.
port=$(python3 -c '
import random, socket
low, high = (int(n) for n in open("/proc/sys/net/ipv4/ip_local_port_range").read().split())
while True:
    p = random.randrange(10000, max(low, 10001))
    try:
        socket.create_server(("127.0.0.1", p)).close()
        print(p)
        break
    except OSError:
        pass')
# On the mini DOS (not dosrun) its report says what the program left.
report=()
[[ $(basename "$runner") != dosrun ]] && report=(--report "$tmp/report")
errors=()
[[ -f $here/$script.stderr ]] && errors=(--stderr "$tmp/stderr")
"$runner" --serial-tcp "$port" --timeout 100 --stdout "$tmp/stdout" --status "$tmp/status" "${report[@]}" "${errors[@]}" \
    "$program" >"$tmp/runner.out" 2>"$tmp/runner.err" &
runner_pid=$!
# The emulator opens the port when it is ready: gdb tries until it can.
dos16=0
[[ $program == *.COM ]] && dos16=1
hbreak=0
[[ $(basename "$runner") == bochsrun ]] && hbreak=1
gdb -batch -nx -ex "set \$dos16 = $dos16" -ex "set \$hbreak = $hbreak" -ex 'set tcp auto-retry on' -ex 'set tcp connect-timeout 60' \
    -ex "target remote 127.0.0.1:$port" -x "$here/$script.gdb" "$program.elf" >"$tmp/gdb.out" 2>&1 &
gdb_pid=$!

# Ctrl-C at each ==ctrl-c==, once the program spins: gdb sends the
# remote 03h on SIGINT.
for ((marker = 1; marker <= 2; marker++)); do
    for ((i = 0; i < 1200; i++)); do
        (($(grep -c '^==ctrl-c==$' "$tmp/gdb.out") >= marker)) && break
        kill -0 $gdb_pid 2>/dev/null || break
        sleep 0.1
    done
    (($(grep -c '^==ctrl-c==$' "$tmp/gdb.out") >= marker)) || break
    sleep 2
    kill -INT $gdb_pid 2>/dev/null
done
for ((i = 0; i < 1200; i++)); do
    kill -0 $gdb_pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $gdb_pid 2>/dev/null && fail "gdb did not finish"
wait $runner_pid

# EXPECTED's lines (regular expressions) in OUTPUT in their order.
in_order() {
    perl -e '
        my ($expected, $output, $dos16) = @ARGV;
        open my $e, "<", $expected or die;
        open my $o, "<", $output or die;
        my @lines = <$o>;
        my $at = 0;
        while (my $pattern = <$e>) {
            chomp $pattern;
            next if $pattern =~ s/^dos32 // && $dos16;
            my $found = 0;
            while ($at < @lines) {
                my $line = $lines[$at++];
                $line =~ s/\r?\n$//;
                if ($line =~ /$pattern/) { $found = 1; last }
            }
            if (!$found) { print "missing, in order: $pattern\n"; exit 1 }
        }
    ' "$1" "$2" "$dos16"
}
in_order "$here/$script.expected" "$tmp/gdb.out" >"$tmp/check" || fail "$(cat "$tmp/check")"
if [[ -f $here/$script.stderr ]]; then
    in_order "$here/$script.stderr" "$tmp/stderr" >"$tmp/check" ||
        fail "standard error: $(cat "$tmp/check"): $(cat "$tmp/stderr" 2>/dev/null)"
fi
status=$(cat "$here/$script.status")
tr -d '\r' <"$tmp/stdout" | cmp -s - "$here/$script.stdout" || fail "the program printed: $(cat "$tmp/stdout" 2>/dev/null)"
[[ $(cat "$tmp/status" 2>/dev/null) == "$status" ]] || fail "exit status $(cat "$tmp/status" 2>/dev/null), not $status"
# The vectors, the PIC's masks and the UART's IRQ as the stub found them.
if ((${#report[@]})); then
    grep -qx 'vectors changed: none' "$tmp/report" || fail "vectors left changed: $(cat "$tmp/report")"
    start=$(sed -n 's/^at the start: //p' "$tmp/report")
    end=$(sed -n 's/^at the end: //p' "$tmp/report")
    [[ -n $start && $start == "$end" ]] || fail "the machine left otherwise: $(cat "$tmp/report")"
fi
echo "gdb_session: every step as expected"
