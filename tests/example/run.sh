#!/usr/bin/env bash
# Installs a build of the library, builds examples/hello against the
# installation from a clean build directory, as another project would, and
# runs the program (on the host, or in DOSBox for a DOS build).
#
# usage: run.sh BUILD_DIR TOOLCHAIN|- PROGRAM_FILE
#   TOOLCHAIN: the toolchain file's name under share/gfx13/cmake, or - for
#   the host; PROGRAM_FILE: the built program's file name.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
(($# == 3)) || { echo "usage: run.sh BUILD_DIR TOOLCHAIN|- PROGRAM_FILE" >&2; exit 2; }
build=$1 toolchain=$2 program=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/example.XXXXXXXX")
trap 'rm -rf -- "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
args=(-S "$root/examples/hello" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix")
[[ $toolchain == - ]] || args+=(--toolchain "$work/prefix/share/gfx13/cmake/$toolchain")
cmake "${args[@]}" >/dev/null
cmake --build "$work/build" >/dev/null

expected='hello from mode 13h: the disc'"'"'s centre has colour 4'
if [[ $toolchain == - ]]; then
  out=$("$work/build/$program")
else
  out=$("$root/tools/dosrun" --timeout 20 "$work/build/$program" | tr -d '\r')
fi
echo "$out"
[[ $out == "$expected" ]]
