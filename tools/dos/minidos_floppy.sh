# The boot floppy of a session on the mini DOS (tools/dos/minidos), as
# tools/bochsrun and tools/qemurun make it (source it after
# minidos_options.sh): the mini DOS assembled once per version of its
# sources, then the image of a session's steps and files.

MINIDOS_TREE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly MINIDOS_TREE_DIR
readonly MINIDOS_DIR="$MINIDOS_TREE_DIR/tools/dos/minidos"
readonly PC_HEADERS_DIR="$MINIDOS_TREE_DIR/platform/include/platform/pc"
readonly NASM_INCLUDES="$MINIDOS_TREE_DIR/cmake/nasm_includes.cmake"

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

# write_floppy IMAGE, in the session directory $tmp: a FAT12 1.44 MB
# floppy (fat12.pl) whose reserved sectors hold the mini DOS and a header
# sector per step (tools/dos/minidos/minidos.inc, HDR_*: magic, the file's
# size, flags, the number of steps, the file's first sector, the name, the
# command tail), and whose root directory holds the files, each in one run
# of clusters.
write_floppy() {
    local image=$1 kernel_sectors name sector i
    local -A sector_of=() bytes_of=()
    local pairs=()
    kernel_sectors=$(($(stat -c %s -- "$minidos") / 512))
    for name in "${file_names[@]}"; do
        bytes_of[$name]=$(stat -c %s -- "${file_of[$name]}") || die "cannot read ${file_of[$name]}"
        pairs+=("$name" "${file_of[$name]}")
    done
    if ! perl "$MINIDOS_TREE_DIR/tools/dos/fat12.pl" write "$image" $((kernel_sectors + steps)) "$minidos" \
        "${pairs[@]}" >"$tmp/sectors.txt" 2>"$tmp/fat12.err"; then
        die "$(sed -n '1s/^fat12\.pl: //p' "$tmp/fat12.err")"
    fi
    while read -r name sector; do
        sector_of[$name]=$sector
    done <"$tmp/sectors.txt"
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
    dd if="$tmp/headers.bin" of="$image" bs=512 seek="$kernel_sectors" conv=notrunc status=none ||
        die "cannot write the floppy image"
}
