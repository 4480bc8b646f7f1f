# Shared by the tests of the two runners (tests/dosrun, tests/bochsrun):
# source it after checks.sh, with `tested` naming the runner (dosrun or
# bochsrun) and `tested_runner` its path.  It gives
#   run ARGS...        the runner as given; sets rc, leaves $work/out and
#                      $work/err;
#   err_is TEXT, err_has TEXT, out_is_bytes PRINTF_TEXT, file_is FILE TEXT,
#   file_has FILE LINE, rc_is N      what they say, for `check`;
#   ratio_near A B WANT_PERCENT   A/B within ratio_tolerance percent (the
#                      caller's, default 10) of WANT_PERCENT/100;
#   run_without NAME ARGS...   the runner with NAME missing from PATH;
#   timeout_case MESSAGE CHECK   a program that hangs, stopped after 2 s:
#                      status 124, CHECK (err_is or err_has) MESSAGE, a stale
#                      --status file removed, the emulator stopped promptly;
#   case_keep          --keep prints the session directory and keeps it,
#                      holding the files named by kept_files (relative);
#   run_case CASE [ARGS]  case_CASE, then the check that the runner left no
#                      temporary directory behind, then the summary.

run() {
    "$tested_runner" "$@" >"$work/out" 2>"$work/err"
    rc=$?
}
err_is() { [[ $(cat "$work/err") == "$1" ]]; }
err_has() { grep -qF -- "$1" "$work/err"; }
out_is_bytes() { cmp -s "$work/out" <(printf '%b' "$1"); }
file_is() { [[ -f $1 && $(cat "$1") == "$2" ]]; }
file_has() { grep -qxF -- "$2" "$1"; }
rc_is() { [[ $rc == "$1" ]]; }

ratio_near() {
    [[ $1 =~ ^[0-9]+$ && $2 =~ ^[1-9][0-9]*$ ]] || return 1
    local r=$(($1 * 100 / $2)) tolerance=${ratio_tolerance:-10}
    ((r * 100 >= $3 * (100 - tolerance) && r * 100 <= $3 * (100 + tolerance)))
}

# PATH made of links to everything on it but NAME.
run_without() {
    local name=$1 dirs d f files
    shift
    mkdir -p "$work/path"
    IFS=: read -ra dirs <<<"$PATH"
    for d in "${dirs[@]}"; do
        [[ -d $d ]] || continue
        files=()
        for f in "$d"/*; do [[ ${f##*/} != "$name" && -x $f ]] && files+=("$f"); done
        ((${#files[@]})) && ln -s -t "$work/path" -- "${files[@]}" 2>/dev/null
    done
    rc=$(PATH="$work/path" "$tested_runner" "$@" 2>"$work/err" >/dev/null; echo $?)
}

timeout_case() {
    local start
    echo stale >"$work/st"
    start=$SECONDS
    run --timeout 2 --status "$work/st" "$B/HANG.COM"
    check "timeout: exit status 124" rc_is 124
    check "timeout: message" "$2" "$1"
    check "timeout: stale --status removed" test ! -e "$work/st"
    check "timeout: the emulator stopped promptly" test $((SECONDS - start)) -le 8
}

case_keep() {
    local kept f all=1
    run --keep "$B/HELLO.COM"
    kept=$(sed -n "s/^$tested: kept //p" "$work/err")
    for f in "${kept_files[@]}"; do
        [[ -f $kept/$f ]] || all=0
    done
    check "--keep: path printed and kept" test -n "$kept" -a "$all" = 1
    [[ -n $kept && $kept == "$TMPDIR"/* ]] && rm -rf -- "$kept"
}

run_case() {
    if (($# < 1)) || ! declare -F "case_$1" >/dev/null; then
        echo "usage: run_tests.sh CASE [ARGS]; CASE one of:" $(declare -F | sed -n 's/^declare -f case_//p') >&2
        exit 2
    fi
    "case_$@"
    local leftover
    leftover=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 ! -name "$tested-cache-*")
    check "no temporary directories left behind" test -z "$leftover"
    finish
}
