#!/usr/bin/env bash
# Fails, naming them, when the library LIBRARY defines a global symbol
# without the prefix newlib_ (tests/math/newlib_names.h).
# usage: check_prefixed.sh LIBRARY
set -euo pipefail
unprefixed=$(nm -g --defined-only "$1" | awk 'NF == 3 && $3 !~ /^newlib_/ { print $3 }' | sort -u)
if [[ -n $unprefixed ]]; then
  echo "$1 defines names without the prefix newlib_ (add them to newlib_names.h):" $unprefixed >&2
  exit 1
fi
