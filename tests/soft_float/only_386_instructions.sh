#!/usr/bin/env bash
# Checks that compiled DOS code (object files, or archives of them) holds no
# instruction a 386 with a 387 lacks: nothing of the 486 and later (BSWAP,
# CMPXCHG, XADD, CPUID, CMOV, the long NOPs and ENDBR32 of later code
# alignment and protection, the P6's FCOMI and FCMOV, SSE3's FISTTP),
# no MMX or SSE register.  The DOS builds must run on a 386.
# usage: only_386_instructions.sh 16|32 FILE...
#   16: decoded as real-mode code (the dos16 build, gcc -m16), 32: as
#   32-bit code.
set -u
(($# >= 2)) || { echo "usage: only_386_instructions.sh 16|32 FILE..." >&2; exit 2; }
case $1 in
16) mode=(-m i8086) ;;
32) mode=() ;;
*) echo "only_386_instructions.sh: mode 16 or 32, not $1" >&2; exit 2 ;;
esac
shift
later='^(cmov|fcmov|fcomi|fucomi|fisttp|bswap|cmpxchg|xadd|cpuid|rdtsc|rdmsr|wrmsr|rdpmc|invd|wbinvd|invlpg'
later+='|sysenter|sysexit|syscall|sysret|ud2|movbe|popcnt|lzcnt|tzcnt|nopw|nopl|endbr|prefetch|clflush'
later+='|lfence|mfence|sfence|fxsave|fxrstor|emms|crc32|andn|bextr|blsi|blsr|bzhi|mulx|pdep|pext|rorx|sarx|shlx|shrx)'
failed=0
for file in "$@"; do
    [[ -f $file ]] || { echo "only_386_instructions.sh: $file not found (build the DOS preset)" >&2; exit 1; }
    listing=$(objdump -d "${mode[@]}" -- "$file") || exit 1
    # Third field of an instruction line: the mnemonic and its operands.
    found=$(awk -F'\t' -v later="$later" '
        /^[0-9a-f]+ <.*>:$/ { function_name = $0 }
        NF >= 3 { split($3, m, " ")
                  if (m[1] ~ later || $3 ~ /%(x|y|z)?mm[0-9]/) print function_name "  " $3 }' <<<"$listing")
    if [[ -n $found ]]; then
        printf 'instructions a 386 lacks in %s:\n%s\n' "$file" "$found"
        failed=1
    fi
done
if ((failed)); then
    echo "0 passed, 1 failed"
    exit 1
fi
echo "1 passed, 0 failed"
