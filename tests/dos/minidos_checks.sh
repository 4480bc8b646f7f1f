# The checks of a session on the mini DOS (Bochs, QEMU), read from its
# report (--report "$work/report"); sourced after checks.sh by
# tests/bochs/run_checks.sh and tests/qemu/run_checks.sh, which set $name
# and $pc (the emulator's name; and $program and $options for the cases
# below: the benchmarks, floppy, fileexit, screenshot, checks_with, described
# in tests/bochs/run_checks.sh).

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


# --- the benchmarks --------------------------------------------------------

# BENCH16.COM: whole seconds from DOS's clock, so 256 / 2..5 FPS; BENCH32.EXE
# its rate with six decimals; each alone on its line, text mode left.
# $pc names the emulator in the line printed for the log.
case_bench16() {
    local n k
    session --report "$work/report" "${options[@]}" "$program"
    common_checks 0
    check "$name: leaves text mode 03h" report_has 'video mode 03h'
    n=$(grep -oE '^[0-9]+' "$work/out" | head -n 1)
    holds() {
        rate_line '[0-9]+\.000000 FPS' || return 1
        for ((k = 2; k <= 5; k++)); do ((10#$n == 256 / k)) && return 0; done
        return 1
    }
    check "$name: prints N.000000 FPS, CR LF, and nothing else, N = 256 / 2..5 s" holds
    printf '# %s on %s (%s): %s\n' "$name" "$pc" "${options[*]:-default}" "$(head -n 1 "$work/out")"
}
case_bench32() {
    session --report "$work/report" "${options[@]}" "$program"
    common_checks 0
    check "$name: leaves text mode 03h" report_has 'video mode 03h'
    check "$name: the FPS line and CR LF only" rate_line '[0-9]+\.[0-9]{6} FPS'
    printf '# %s on %s (%s): %s\n' "$name" "$pc" "${options[*]:-default}" "$(head -n 1 "$work/out")"
}

# --- the mini DOS's floppy -----------------------------------------------------

# sound_fat12 IMAGE: dosfstools' check finds nothing to say of it (no
# cluster lost, no chain cut or shared, the two FATs alike): its version
# line and its summary only.
sound_fat12() {
    local out
    out=$(fsck.fat -n "$1" 2>&1) || return 1
    [[ $(wc -l <<<"$out") == 2 && $(tail -n 1 <<<"$out") == "$1: "*" files, "*" clusters" ]] ||
        { sed 's/^/  fsck.fat: /' <<<"$out"; return 1; }
}
# holds_only IMAGE NAME: mtools finds NAME on it and no other file or
# directory.
holds_only() { [[ $(mdir -/ -b -i "$1" :: | paste -sd ' ') == "::/$2" ]]; }
case_floppy() {
    # floppy_calls.cpp's pattern(): INPUT.DAT, and what its OUT.DAT must hold.
    local pattern='sub pattern { pack "C*", map { ($_ * 7 + ($_ >> 8) * 13) & 255 } 0 .. $_[0] - 1 }'
    perl -e "$pattern"' print pattern(1300)' >"$work/INPUT.DAT"
    perl -e "$pattern"' my $s = pattern(1000); substr($s, 600, 6) = "EDITED";
        substr($s, 700, 100) = "\0" x 100; print $s' >"$work/expected"
    mkdir -p "$work/taken"
    session --report "$work/report" "${options[@]}" --file "$work/INPUT.DAT" --take OUT.DAT \
        --out "$work/taken" --floppy "$work/floppy.img" "$program"
    common_checks 0
    check "$name: every check passes" passed_every_check
    check "$name: the floppy it leaves is a sound FAT12 (fsck.fat -n)" sound_fat12 "$work/floppy.img"
    check "$name: OUT.DAT taken back as written" cmp -s "$work/taken/OUT.DAT" "$work/expected"
    check "$name: mtools reads the same OUT.DAT" cmp -s <(mtype -i "$work/floppy.img" ::OUT.DAT) "$work/expected"
    check "$name: RO.DAT read-only to mtools" grep -q '^ *A *R .*RO\.DAT' <(mattrib -i "$work/floppy.img" ::RO.DAT)
    check "$name: mtools finds the directories it left, TREE and TREE\\SUB, and nothing else in them" test \
        "$(mdir -/ -b -i "$work/floppy.img" :: | grep '^::/TREE' | paste -sd ' ')" == '::/TREE/ ::/TREE/SUB/ ::/TREE/SUB/NOTE.TXT'
    check "$name: and reads TREE\\SUB\\NOTE.TXT as written" test "$(mtype -i "$work/floppy.img" ::TREE/SUB/NOTE.TXT)" == note
    check "$name: no file left in the root but its own" test "$(perl "$dos_tests_root/tools/dos/fat12.pl" list "$work/floppy.img" |
        cut -d' ' -f1 | sort | paste -sd ' ')" == "$(printf '%s\n' "$name" INPUT.DAT OUT.DAT RO.DAT | sort | paste -sd ' ')"
    grep '^not ok' "$work/out" | sed "s/^/  $name: /"
}

# FILETEST ONEDRIVE: every check on the floppy, RO.DAT on it (made
# read-only by the program), the floppy itself filled; what it leaves a
# sound FAT12.
case_filetest() {
    printf 'read only\r\n' >"$work/RO.DAT"
    session --report "$work/report" "${options[@]}" --file "$work/RO.DAT" --floppy "$work/floppy.img" \
        "$program" ONEDRIVE
    common_checks 0
    check "$name ONEDRIVE: every check passes" passed_every_check
    check "$name ONEDRIVE: the floppy it leaves is a sound FAT12 (fsck.fat -n)" sound_fat12 "$work/floppy.img"
    grep '^not ok\|^#' "$work/out" | sed "s/^/  $name: /"
}

# PROGRAM ONEDRIVE (IOTEST): every check on the floppy, the floppy itself
# filled; what it leaves a sound FAT12 holding nothing but the program.
case_onedrive() {
    session --report "$work/report" "${options[@]}" --floppy "$work/floppy.img" "$program" ONEDRIVE
    common_checks 0
    check "$name ONEDRIVE: every check passes" passed_every_check
    check "$name ONEDRIVE: the floppy it leaves is a sound FAT12 (fsck.fat -n)" sound_fat12 "$work/floppy.img"
    check "$name ONEDRIVE: nothing left on it but the program (mdir)" holds_only "$work/floppy.img" "$name"
    grep '^not ok\|^#' "$work/out" | sed "s/^/  $name: /"
}

# FILEPERF: 1 MB each way through the floppy, its figures printed (the
# emulator's floppy timing: about 44 KB/s on Bochs) and PERF.DAT gone.
case_fileperf() {
    session --report "$work/report" "${options[@]}" --floppy "$work/floppy.img" "$program"
    common_checks 0
    check "$name: printed its figures and nothing else" test "$(tr -d '\r' <"$work/out" |
        grep -cvE '^[A-Za-z0-9 ]+: [0-9]+ ms, [0-9]+ KB/s$')" == 0
    check "$name: the floppy it leaves is a sound FAT12 (fsck.fat -n)" sound_fat12 "$work/floppy.img"
    check "$name: nothing left on it but the program (mdir)" holds_only "$work/floppy.img" "$name"
    sed 's/^/  /' "$work/out"
}

case_fileexit() {
    local n names=()
    for n in 1 2 03 15; do names+=(--take "EXIT$n.TXT"); done
    mkdir -p "$work/taken"
    session --report "$work/report" --out "$work/taken" "${names[@]}" "$program"
    common_checks 7
    check "$name: FOPEN_MAX streams opened, one more was EMFILE" grep -qx 'FOPEN_MAX streams open, one more EMFILE' "$work/out"
    check "$name: the text stream's line reached its file" cmp -s "$work/taken/EXIT1.TXT" <(printf 'kept in text\r\n')
    check "$name: the binary stream's line reached its file" cmp -s "$work/taken/EXIT2.TXT" <(printf 'kept in binary 2\n')
    check "$name: the third stream's line reached its file" cmp -s "$work/taken/EXIT03.TXT" <(printf 'kept in stream 3\r\n')
    check "$name: the fifteenth stream's line reached its file" cmp -s "$work/taken/EXIT15.TXT" <(printf 'kept in stream 15\r\n')
}

# pcx_shows PCX FRAME DAC: the 320 x 200 PCX (8 bits, one plane, run-length
# coded, the palette after a 0Ch at its end) holds the frame's 64,000
# indices and, at 8 bits, the DAC's 6-bit components.
pcx_shows() {
    perl -e '
        my ($pcx, $frame, $dac) = map { open my $f, "<:raw", $_ or exit 1; local $/; scalar <$f> } @ARGV;
        my ($bits, $x0, $y0, $x1, $y1, $planes, $line) = unpack "x3 C v4 x53 C v", $pcx;
        exit 1 unless $bits == 8 && $planes == 1 && $x1 - $x0 == 319 && $y1 - $y0 == 199;
        my ($at, $pixels, $rows) = (128, "", "");
        while (length $pixels < $line * 200 && $at < length($pcx) - 769) {
            my $b = ord substr $pcx, $at++, 1;
            my $count = 1;
            if ($b >= 0xC0) { $count = $b & 0x3F; $b = ord substr $pcx, $at++, 1 }
            $pixels .= chr($b) x $count;
        }
        $rows .= substr $pixels, $_ * $line, 320 for 0 .. 199;
        my $palette = substr $pcx, -768;
        exit 1 unless substr($pcx, -769, 1) eq "\x0C" && $rows eq $frame;
        exit(join(",", map { $_ >> 2 } unpack "C*", $palette) eq join(",", unpack "C*", $dac) ? 0 : 1);
    ' "$@"
}
case_screenshot() {
    mkdir -p "$work/taken"
    session --report "$work/report" --frame "$work/frame" --dac "$work/dac" --take LASTFRAM.PCX \
        --out "$work/taken" "$program"
    check "$name: exit status 0" status_is 0
    check "$name: DOS as before, but INT 43h, the font the BIOS's mode 13h set" dos_as_before 43
    check "$name: its 30 frames" grep -qE '^demo: 30 frames; .* 1 screenshots' "$work/out"
    check "$name: LASTFRAM.PCX, taken back, shows the frame and the DAC left on the screen" \
        pcx_shows "$work/taken/LASTFRAM.PCX" "$work/frame" "$work/dac"
}

case_checks_with() {
    local files=() f
    for f in "$@"; do files+=(--file "$f"); done
    session --report "$work/report" "${options[@]}" "${files[@]}" "$program"
    common_checks 0
    check "$name: every check passes" passed_every_check
    grep '^not ok\|^#' "$work/out" | sed "s/^/  $name: /"
}
