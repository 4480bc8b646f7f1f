#!/usr/bin/env bash
# One DOSBox session of the file programs (tests/files), through
# tools/dosrun; CASE says which:
#  checks FILETEST   every check passes and the status is 0, with D: the
#                    session's C: mounted as a CD-ROM (read-only), E: an
#                    empty 360 KB floppy image (make_floppy.py), RO.DAT on
#                    C:, and INT 24h, INT 23h and INT 22h as they were
#                    afterwards (SNAP.COM's vectors, before and after);
#  exit FILEEXIT     exit(7) with FOPEN_MAX streams open (one more was
#                    EMFILE): status 7, and the files hold their lines
#                    (TYPE after the program);
#  perf FILEPERF     the speed of 1 MB each way at cycles=fixed 20000,
#                    printed (status 0);
#  io IOTEST         every check passes and the status is 0, with E: an
#                    empty 360 KB floppy image;
#  dosbox DBFAULTS    as io, and DOSBox's own faults it measured printed.
#
# usage: run_tests.sh SNAP.COM CASE PROGRAM
# Needs dosbox and python3.  Prints its checks' summary; exits 1 on any failure.

set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
usage() { echo "usage: run_tests.sh SNAP.COM checks|exit|perf|io|dosbox PROGRAM" >&2; exit 2; }
(($# == 3)) || usage
snap=$1 case=$2 program=$3
for f in "$snap" "$program"; do
    [[ -f $f ]] || { echo "run_tests.sh: $f not found (build the DOS preset)" >&2; exit 1; }
done

required_tools=(dosbox python3)
checks_name=files-$case
source "$here/../dos/checks.sh"

has_line() { grep -qx -- "$1" "$work/out"; }
show() { grep -E '^(#|not ok)' "$work/out" | grep -v '^# 0 failed$' | sed "s/^/  ${1:-FILETEST}: /"; }

# DOS's vectors 22h-24h, which the program's INT 24h handler must leave
# as they were: INT 21h 35h through DEBUG is not there, so SNAP.COM's
# report is compared.
vectors() { grep -E '^ivt (22|23|24) ' "$work/out"; }

case_checks() {
    python3 "$here/make_floppy.py" "$work/FLOPPY.IMG" || exit 1
    printf 'read only\r\n' >"$work/RO.DAT"
    session --file "$work/FLOPPY.IMG" --file "$work/RO.DAT" --before "imgmount e FLOPPY.IMG -t floppy" \
        --before "mount d c -t cdrom" --file "$snap" --before SNAP.COM --after SNAP.COM "$program"
    check "FILETEST: exit status 0" status_is 0
    check "FILETEST: every check passed" passed_every_check
    check "FILETEST: INT 22h-24h as they were" \
        eval '(($(vectors | wc -l) == 6)) && cmp -s <(vectors | head -3) <(vectors | tail -3)'
    show
}

case_exit() {
    session --after "type EXIT1.TXT" --after "type EXIT2.TXT" --after "type EXIT03.TXT" \
        --after "type EXIT15.TXT" "$program"
    check "FILEEXIT: exit status 7" status_is 7
    check "FILEEXIT: FOPEN_MAX streams opened, one more was EMFILE" \
        has_line 'FOPEN_MAX streams open, one more EMFILE'
    check "FILEEXIT: the third stream's line reached its file" has_line 'kept in stream 3'
    check "FILEEXIT: the fifteenth stream's line reached its file" has_line 'kept in stream 15'
    check "FILEEXIT: the text stream's line reached its file" has_line 'kept in text'
    check "FILEEXIT: the binary stream's line reached its file" has_line 'kept in binary 2'
}

case_perf() {
    session --cycles 20000 "$program"
    check "FILEPERF: exit status 0" status_is 0
    check "FILEPERF: printed its figures" grep -q ' KB/s$' "$work/out"
    sed 's/^/  /' "$work/out"
}

case_io() {
    python3 "$here/make_floppy.py" "$work/FLOPPY.IMG" || exit 1
    session --file "$work/FLOPPY.IMG" --before "imgmount e FLOPPY.IMG -t floppy" "$program"
    check "IOTEST: exit status 0" status_is 0
    check "IOTEST: every check passed" passed_every_check
    show IOTEST
}

case_dosbox() {
    python3 "$here/make_floppy.py" "$work/FLOPPY.IMG" || exit 1
    session --file "$work/FLOPPY.IMG" --before "imgmount e FLOPPY.IMG -t floppy" "$program"
    check "DBFAULTS: exit status 0" status_is 0
    check "DBFAULTS: every check passed" passed_every_check
    show DBFAULTS
}

case $case in
    checks | exit | perf | io | dosbox) ;;
    *) usage ;;
esac
"case_$case" "$program"
finish
