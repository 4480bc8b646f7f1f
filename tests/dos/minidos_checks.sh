# The checks of a session on the mini DOS (Bochs, QEMU), read from its
# report (--report "$work/report"); sourced after checks.sh by
# tests/bochs/run_checks.sh and tests/qemu/run_checks.sh, which set $name.

report_has() { grep -qxF -- "$1" "$work/report" 2>/dev/null; }
# dos_as_before [VECTORS]: PIC masks, A20, vectors and memory (VCPI's
# pages too, in V86 mode) as at the start; VECTORS (default "none") the
# vectors allowed to change.
dos_as_before() {
    local start end
    start=$(sed -n 's/^at the start: //p' "$work/report" 2>/dev/null)
    end=$(sed -n 's/^at the end: //p' "$work/report" 2>/dev/null)
    [[ -n $start && $start == "$end" ]] && report_has "vectors changed: ${1:-none}" &&
        report_has 'blocks left allocated: none' &&
        ! grep -q '^VCPI pages in use: [1-9]' "$work/report" 2>/dev/null
}
# rate_line REGEX: the program printed one line, matching REGEX, ended by
# CR LF.
rate_line() {
    grep -qxE "$1" "$work/out" && [[ $(wc -l <"$work/out") == 1 ]] &&
        cmp -s "$work/raw" <(printf '%s\r\n' "$(cat "$work/out")")
}
common_checks() {
    check "$name: exit status $1" status_is "$1"
    check "$name: DOS as before (PIC masks, A20, vectors, memory)" dos_as_before
}
show_report() {
    ((${#failed[@]})) || return 0
    if [[ -f $work/report ]]; then
        echo "the mini DOS's report:"
        sed 's/^/  /' "$work/report"
    else
        echo "no report from the mini DOS: the program did not exit"
    fi
}
