#!/usr/bin/env bash
# Checks that the DOS libraries link one way: every symbol a library needs
# is defined in it or in a library after it in the order given (the link
# line's: start-up, C library, system layer, binding), or by the link
# itself (the linker script's symbols, the program's name object, main).
# Prints each symbol that would need a library earlier in the order.
#
# usage: one_way_links.sh LINKER_SCRIPT LIBRARY...
set -euo pipefail
(($# >= 2)) || { echo "usage: one_way_links.sh LINKER_SCRIPT LIBRARY..." >&2; exit 2; }
script=$1
shift

defined() { nm --defined-only "$1" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u; }
undefined() { nm --undefined-only "$1" 2>/dev/null | awk '$1 == "U" { print $2 }' | sort -u; }

allowed=$(mktemp)
later=$(mktemp)
trap 'rm -f -- "$allowed" "$later"' EXIT
{
  grep -oE '^[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=' "$script" | tr -d ' \t='
  grep -oE '\b[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*\.' "$script" | sed 's/[[:space:]]*=.*//'
  printf '%s\n' main program_name program_name_length
} | sort -u >"$allowed"

status=0
libraries=("$@")
for ((i = ${#libraries[@]} - 1; i >= 0; i--)); do
  library=${libraries[i]}
  [[ -f $library ]] || { echo "one_way_links.sh: no such library: $library" >&2; exit 2; }
  backwards=$(comm -23 <(undefined "$library") <(sort -u "$later" <(defined "$library") "$allowed"))
  if [[ -n $backwards ]]; then
    echo "$(basename "$library") needs what only a library before it defines:"
    sed 's/^/  /' <<<"$backwards"
    status=1
  fi
  defined "$library" >>"$later"
done
((status == 0)) && echo "${#libraries[@]} libraries link one way"
exit $status
