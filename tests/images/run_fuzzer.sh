#!/bin/sh
# Runs the image fuzzer for a fixed number of inputs from the seed corpus,
# the inputs it finds worth keeping going to a fresh folder each time.
# usage: run_fuzzer.sh FUZZER SEEDS WORK RUNS
set -eu
fuzzer=$1 seeds=$2 work=$3 runs=$4
rm -rf "$work"
mkdir -p "$work"
exec "$fuzzer" -runs="$runs" -seed=1 -max_len=8192 -timeout=10 -malloc_limit_mb=64 \
  -print_final_stats=1 "$work" "$seeds"
