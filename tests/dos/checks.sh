# Shared by the DOSBox test scripts (source it): a scratch directory $work,
# removed at exit and holding dosrun's TMPDIR; `check NAME COMMAND...`,
# which counts COMMAND's success or prints "FAIL: NAME"; and `finish`, which
# prints "N passed, M failed" and exits non-zero on any failure.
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
    printf '%d passed, %d failed\n' "$passed" "${#failed[@]}"
    ((${#failed[@]} == 0))
    exit
}
