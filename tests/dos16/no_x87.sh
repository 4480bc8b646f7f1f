#!/usr/bin/env bash
# Checks that a linked 16-bit program (its .COM.elf) has no x87 instruction
# but the start-up's coprocessor check, one FNINIT and one FNSTSW: the
# no-wait pair that does nothing on a 386 without a coprocessor.  The
# real-mode build must run there, so floating point is compiled to library
# calls (-msoft-float), which compute in integers unless the check found a
# coprocessor; a program whose helpers are all integer ones (BENCH16.COM's
# int32 to double) holds no other x87 instruction.
# usage: no_x87.sh PROGRAM.COM.elf
set -u
(($# == 1)) || { echo "usage: no_x87.sh PROGRAM.COM.elf" >&2; exit 2; }
[[ -f $1 ]] || { echo "no_x87.sh: $1 not found (build the dos16 preset)" >&2; exit 1; }
# The code sections in real-mode decoding; the mnemonic is the third field.
x87=$(objdump -d -m i8086 -- "$1" | awk -F'\t' 'NF >= 3 { split($3, m, " "); if (m[1] ~ /^f/ || m[1] == "wait") print }')
others=$(grep -vE $'\t(fninit|fnstsw)( |$)' <<<"$x87" | grep -v '^$')
check=$(grep -cE $'\t(fninit|fnstsw)( |$)' <<<"$x87")
if [[ -n $others || $check != 2 ]]; then
    printf 'x87 instructions in %s besides one FNINIT and one FNSTSW:\n%s\n' "$1" "$x87"
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
