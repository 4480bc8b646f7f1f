#!/usr/bin/env bash
# Checks that a linked 16-bit program (its .COM.elf) has no x87 instruction:
# the real-mode build must run on a 386 without a coprocessor, so floating
# point is compiled to library calls (-msoft-float) and done in integers.
# usage: no_x87.sh PROGRAM.COM.elf
set -u
(($# == 1)) || { echo "usage: no_x87.sh PROGRAM.COM.elf" >&2; exit 2; }
[[ -f $1 ]] || { echo "no_x87.sh: $1 not found (build the dos16 preset)" >&2; exit 1; }
# The code sections in real-mode decoding; the mnemonic is the third field.
found=$(objdump -d -m i8086 -- "$1" | awk -F'\t' 'NF >= 3 { split($3, m, " "); if (m[1] ~ /^f/ || m[1] == "wait") print }')
if [[ -n $found ]]; then
    printf 'x87 instructions in %s:\n%s\n' "$1" "$found"
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
