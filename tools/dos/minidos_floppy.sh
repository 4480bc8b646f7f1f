# The boot floppy of a session on the mini DOS (tools/dos/minidos), as
# tools/bochsrun and tools/qemurun make it (source it after
# minidos_options.sh): the mini DOS assembled once per version of its
# sources, then the image of a session's steps and files.

MINIDOS_TREE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly MINIDOS_TREE_DIR
readonly MINIDOS_DIR="$MINIDOS_TREE_DIR/tools/dos/minidos"
readonly PC_HEADERS_DIR="$MINIDOS_TREE_DIR/platform/include/platform/pc"
readonly NASM_INCLUDES="$MINIDOS_TREE_DIR/cmake/nasm_includes.cmake"
readonly FLOPPY_BYTES=1474560

# The mini DOS, assembled with the PC's facts and cached per user, by a
# sum of everything it is made from: sets minidos, its path.
assemble_minidos() {
    local tool sources sum part
    for tool in nasm cmake perl timeout; do
        command -v "$tool" >/dev/null 2>&1 || die "$tool not found; install the Debian package for it"
    done
    use_cache_directory
    sources=("$MINIDOS_DIR"/*.asm "$MINIDOS_DIR"/*.inc "$PC_HEADERS_DIR"/*.h "$NASM_INCLUDES")
    sum=$(cat -- "${sources[@]}" | cksum | tr ' ' '-') || die "cannot read the mini DOS's sources"
    minidos="$cache_dir/minidos-$sum.bin"
    [[ -s $minidos ]] && return 0
    part="$cache_dir/build.$$"
    rm -rf -- "$part"
    mkdir -- "$part" || die "cannot create $part"
    if ! cmake -DOUTPUT_DIR="$part/inc" -P "$NASM_INCLUDES" >"$part/log" 2>&1 ||
        ! nasm -f bin -I "$part/inc/" -I "$MINIDOS_DIR/" -o "$part/minidos.bin" \
            "$MINIDOS_DIR/minidos.asm" >>"$part/log" 2>&1; then
        cat -- "$part/log" >&2
        rm -rf -- "$part"
        die "cannot assemble $MINIDOS_DIR/minidos.asm"
    fi
    mv -f -- "$part/minidos.bin" "$minidos"
    rm -rf -- "$part"
}

# write_floppy IMAGE, in the session directory $tmp: the mini DOS, a header
# sector per step (tools/dos/minidos/minidos.inc, HDR_*: magic, the file's
# size, flags, the number of steps, the file's first sector, the name, the
# command tail), then each file from a sector of its own, zeros to 1.44 MB.
write_floppy() {
    local image=$1 sector name i
    local -A sector_of=() bytes_of=()
    sector=$(($(stat -c %s -- "$minidos") / 512 + steps))
    : >"$tmp/files.bin"
    for name in "${file_names[@]}"; do
        sector_of[$name]=$sector
        bytes_of[$name]=$(stat -c %s -- "${file_of[$name]}") || die "cannot read ${file_of[$name]}"
        cat -- "${file_of[$name]}" >>"$tmp/files.bin" || die "cannot write the floppy image"
        truncate -s "%512" -- "$tmp/files.bin" || die "cannot write the floppy image"
        sector=$((sector + (bytes_of[$name] + 511) / 512))
    done
    : >"$tmp/headers.bin"
    for ((i = 0; i < steps; i++)); do
        name=${step_names[i]}
        perl -e '
            my ($bytes, $flags, $steps, $sector, $name, $tail) = @ARGV;
            my $h = pack("a8 V C C v a16 C a* a", "MINIDOS2", $bytes, $flags, $steps, $sector, $name,
                         length $tail, $tail, "\r");
            print $h . "\0" x (512 - length $h);
        ' "${bytes_of[$name]}" "${step_flags[i]}" "$steps" "${sector_of[$name]}" "$name" \
            "${step_tails[i]}" >>"$tmp/headers.bin" || die "cannot write the header"
    done
    cat -- "$minidos" "$tmp/headers.bin" "$tmp/files.bin" >"$image" || die "cannot write the floppy image"
    (($(stat -c %s -- "$image") <= FLOPPY_BYTES)) || die "the program does not fit on a 1.44 MB floppy"
    truncate -s "$FLOPPY_BYTES" -- "$image" || die "cannot write the floppy image"
}
