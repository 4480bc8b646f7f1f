#!/usr/bin/env bash
# A port's run on Linux (the host build, on glibc) against its run in DOSBox
# (the dos32 build, through tools/dosrun): both must exit 0 and print the
# same lines (CR LF read as LF).
#   example  zlib's self-test; the value of its "compile flags" (the sizes
#            of zlib's types, which differ between x86-64 and DOS) is
#            left out;
#   minigzip a text of some 100 KB compressed and expanded again: the text
#            comes back, and the .gz in DOS is Linux's byte for byte;
#   lua      SCRIPT run as LUATEST.LUA, with LUATEST=hello in the
#            environment and the clock taken as UTC.
#
# usage: compare.sh example|minigzip|lua HOST_PROGRAM DOS_PROGRAM [SCRIPT]
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dosrun=$here/../../tools/dosrun
usage() { echo "usage: compare.sh example|minigzip|lua HOST_PROGRAM DOS_PROGRAM [SCRIPT]" >&2; exit 2; }
(($# >= 3)) || usage
case=$1 host_program=$(realpath -m -- "$2") dos_program=$(realpath -m -- "$3") script=${4:-}
[[ -f $dos_program ]] || { echo "compare.sh: $dos_program not found (build the dos32 preset first)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ports.XXXXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
mkdir -p "$work/linux" "$work/tmp"
export TMPDIR=$work/tmp
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# run_dos [dosrun options] ARGS...: the DOS program, its output in
# $work/dos.out (CRs dropped), its session's C: kept as $work/dos_c.
run_dos() {
    "$dosrun" --timeout 60 --keep "$@" >"$work/dos.raw" 2>"$work/dos.err"
    local status=$?
    tr -d '\r' <"$work/dos.raw" >"$work/dos.out"
    ln -s "$(echo "$work"/tmp/dosrun.*)/c" "$work/dos_c"
    ((status == 0)) || { fail "the DOS run exited with status $status"; sed 's/^/  /' "$work/dos.err"; }
}

run_linux() {
    (cd "$work/linux" && "$@") >"$work/linux.out" 2>"$work/linux.err"
    local status=$?
    ((status == 0)) || { fail "the Linux run exited with status $status"; sed 's/^/  /' "$work/linux.err"; }
}

same_output() {
    if ! diff -u "$work/linux.out" "$work/dos.out" >"$work/diff"; then
        fail "the outputs differ (- Linux, + DOS):"
        sed 's/^/  /' "$work/diff"
    fi
}

case_example() {
    run_linux "$host_program"
    run_dos "$dos_program"
    sed -i 's/compile flags = 0x[0-9a-f]*/compile flags = (left out)/' "$work/linux.out" "$work/dos.out"
    same_output
}

case_minigzip() {
    for ((i = 1; i <= 2000; i++)); do
        printf 'line %d of the text: %d squared is %d; the quick brown fox\n' $i $i $((i * i))
    done >"$work/DATA"
    cp "$work/DATA" "$work/linux/DATA"
    run_linux sh -c "'$host_program' DATA && cp DATA.gz PACKED.GZ && '$host_program' -d DATA.gz"
    run_dos --file "$work/DATA" --after "copy DATA.GZ PACKED.GZ" --after "$(basename "$dos_program") -d DATA.gz" \
        "$dos_program" DATA
    cmp -s "$work/DATA" "$work/linux/DATA" || fail "the text did not come back on Linux"
    cmp -s "$work/DATA" "$work/dos_c/DATA" || fail "the text did not come back in DOS"
    cmp -s "$work/linux/PACKED.GZ" "$work/dos_c/PACKED.GZ" || fail "the .gz files differ"
    ls -l "$work/linux/PACKED.GZ" "$work/dos_c/PACKED.GZ" | awk '{ print "  " $5 " bytes: " $NF }'
    # COPY's own two lines are the session's, not minigzip's.
    sed -i '/^ *DATA\.GZ$/d; /File(s) copied/d' "$work/dos.out"
    same_output
}

case_lua() {
    [[ -f $script ]] || usage
    cp "$script" "$work/linux/LUATEST.LUA"
    cp "$script" "$work/LUATEST.LUA"
    run_linux env TZ=UTC LUATEST=hello "$host_program" LUATEST.LUA
    run_dos --file "$work/LUATEST.LUA" --before "SET LUATEST=hello" "$dos_program" LUATEST.LUA
    same_output
}

case $case in
    example | minigzip | lua) ;;
    *) usage ;;
esac
"case_$case"
((failed == 0)) && echo "$case: Linux and DOS agree ($(wc -l <"$work/linux.out") lines)"
exit $failed
