#!/usr/bin/env bash
# no_port.sh QEMURUN PROGRAM NAME: NOPORT16.COM or NOPORT32.EXE on QEMU's
# PC without a serial port: the stub's one line on standard error, once,
# then the program's own output and status 0.
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$1" --stdout "$tmp/out" --stderr "$tmp/err" --status "$tmp/status" "$2" || exit 1
err=$(tr -d '\r' <"$tmp/err")
out=$(tr -d '\r' <"$tmp/out")
[[ $err == "$3: no serial port at COM1 for gdb" ]] || { echo "standard error: $err"; exit 1; }
[[ $out == "ran on" && $(cat "$tmp/status") == 0 ]] || { echo "output: $out, status $(cat "$tmp/status")"; exit 1; }
