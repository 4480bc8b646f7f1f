# Shared by the DOSBox and Bochs test scripts (source it):
#  - with `required_tools` set to a list of commands before it is sourced,
#    a one-line refusal and status 1 when one of them is not installed;
#  - a scratch directory $work, removed at exit and holding dosrun's TMPDIR,
#    so that tests running side by side never meet;
#  - `check NAME COMMAND...`, which counts COMMAND's success or prints
#    "FAIL: NAME", and `finish`, which prints "N passed, M failed" (after
#    the last run's standard error, when a check failed) and exits non-zero
#    on any failure;
#  - `session [options...] PROGRAM [ARGS]`: one run of $runner (tools/dosrun
#    unless the script sets it, e.g. to $bochsrun), given $SESSION_SECONDS
#    (set by session_test.cmake; default 60);
#  - `status_is N`: that run's exit status was N, and dosrun recorded it;
#  - `assemble DIR SOURCE.asm...`: helper programs, as DIR/NAME.COM (with
#    the PC's facts, tests/dos and the mini DOS's minidos.inc to include).
#  - SNAP.COM's reports (tests/dos/snap.asm) in a run's output: `snap_line`,
#    the pattern of their lines; `snapshot_count [FILE]`, how many reports;
#    `snapshot N [FILE]`, the Nth (each starts with its "free" line);
#    FILE is $work/out unless given; `snapshot_complete N`, that the Nth
#    has every line, from "free" to all 256 vectors; `snapshots_agree`,
#    that $work/out holds two complete reports and they are the same;
#  - `passed_every_check`: a test program's TAP-like lines in $work/out say
#    so ("ok - ..." lines, no "not ok", and "# 0 failed");
#  - `fast_conf [BASE.conf]`: writes $work/fast.conf, BASE (or DOSBox's
#    defaults) on the dynamic core at full speed, for sessions where timing
#    does not matter.
for tool in ${required_tools[@]+"${required_tools[@]}"}; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is required" >&2; exit 1; }
done
dos_tests_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dos_tests_root=$(cd "$dos_tests_dir/../.." && pwd)
dosrun="$dos_tests_root/tools/dosrun"
bochsrun="$dos_tests_root/tools/bochsrun"
runner=${runner:-$dosrun}

work=$(mktemp -d "${TMPDIR:-/tmp}/${checks_name:-dos-tests}.XXXXXXXX") || exit 1
trap 'rm -rf -- "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

passed=0
failed=()
check() {
    local name=$1; shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed+=("$name")
        printf 'FAIL: %s\n' "$name"
    fi
}

finish() {
    if ((${#failed[@]})) && [[ -s $work/err ]]; then
        echo "standard error of the last run:"
        sed 's/^/  /' "$work/err"
    fi
    printf '%d passed, %d failed\n' "$passed" "${#failed[@]}"
    ((${#failed[@]} == 0))
    exit
}

# Sets rc; leaves the output in $work/raw (the bytes as they came) and
# $work/out (CRs dropped), standard error in $work/err, the status file in
# $work/status.
session() {
    rm -f -- "$work/status"
    "$runner" --timeout "${SESSION_SECONDS:-60}" --status "$work/status" "$@" >"$work/raw" 2>"$work/err"
    rc=$?
    tr -d '\r' <"$work/raw" >"$work/out"
}
snap_line='^(free|pic|a20|xms|ext|ivt) '
snapshot_count() { grep -c '^free ' "${1:-$work/out}"; }
snapshot() {
    awk -v n="$1" -v line="$snap_line" '/^free / { i++ } i == n && $0 ~ line' "${2:-$work/out}"
}
snapshot_complete() {
    snapshot "$1" | awk '/^free / { f++ } /^pic / { p++ } /^a20 / { a++ } /^xms / { x++ } /^ext / { e++ }
        /^ivt / { v++ } END { exit !(f == 1 && p == 1 && a == 1 && x >= 1 && e == 1 && v == 256) }'
}
snapshots_agree() {
    (($(snapshot_count) == 2)) && snapshot_complete 1 && snapshot_complete 2 &&
        cmp -s <(snapshot 1) <(snapshot 2)
}
passed_every_check() {
    ! grep -q '^not ok' "$work/out" && grep -q '^ok - ' "$work/out" && grep -qx '# 0 failed' "$work/out"
}
fast_conf() {
    if (($#)); then
        sed -e 's/^core=.*/core=dynamic/' -e 's/^cycles=.*/cycles=max/' "$1" >"$work/fast.conf"
    else
        printf '[cpu]\ncore=dynamic\ncycles=max\n' >"$work/fast.conf"
    fi
}
status_is() { [[ $rc == "$1" && -f $work/status && $(cat "$work/status") == "$1" ]]; }

# The helpers see the PC's facts (bios.inc, dos.inc, ...: cmake/nasm_includes.cmake)
# and the shared print routines (tests/dos/print.inc).
assemble() {
    local dir=$1 src name
    shift
    if [[ ! -d $work/inc ]]; then
        cmake -DOUTPUT_DIR="$work/inc" -P "$dos_tests_root/cmake/nasm_includes.cmake" || exit 1
    fi
    mkdir -p "$dir"
    for src in "$@"; do
        name=$(basename "$src" .asm)
        nasm -f bin -I "$work/inc/" -I "$dos_tests_dir/" -I "$dos_tests_root/tools/dos/minidos/" \
            -o "$dir/${name^^}.COM" "$src" ||
            { echo "cannot assemble $src" >&2; exit 1; }
    done
}
