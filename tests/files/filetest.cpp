// FILETEST: the file functions on the machine itself (FILETEST.COM,
// FILETEST.EXE), in DOSBox with D: a read-only (CD-ROM) view of C: and E:
// an empty 360 KB floppy image (run_tests.sh).  Files of 0, 1, 65535,
// 65536 and 65537 bytes (and 4 MB in the 32-bit build, from the heap in
// one call each way) are written, closed and read back byte for byte;
// text mode both ways and fgets across the buffer's edges; fseek and ftell
// both ways, and an append stream's; every error with its errno (a
// missing file, the read-only drive, a bad mode string, the full floppy);
// save_pcx over a file on the full floppy, which must leave it whole;
// rename and remove; in the real-mode build the INT 24h handler's "fail".
// With the argument ONEDRIVE all of it on the current drive (the mini
// DOS's floppy on Bochs, tests/bochs/run_checks.sh): RO.DAT made read-only
// there by the program, the drive itself filled, 1 MB on the heap.
// One line per check; the exit status is the number of failures.
#include <errno.h>
#include <gfx/gfx.h>
#include <new>
#include <platform/hw.h>
#include <platform/pc/dos.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "../dos/check.h"

namespace {

// Where the read-only file is and which drive fills up: D:, DOSBox's
// CD-ROM view of C:, and E:, a small floppy, or with ONEDRIVE the current
// drive for both.
bool one_drive = false;
const char *read_only_drive = "D:";
const char *filled_drive = "E:";

// DRIVE's root's NAME, in one of a few static buffers.
const char *on(const char *drive, const char *name)
{
    static char names[4][24];
    static unsigned next;
    char *path = names[next++ % 4];
    snprintf(path, sizeof names[0], "%s%s%s", drive, *drive ? "\\" : "", name);
    return path;
}

constexpr uint32_t chunk_bytes = 4096;
char chunk[chunk_bytes], back[chunk_bytes];

// The file's byte at `position`: no period a short file would show.
char pattern(uint32_t position) { return char(position * 7 + (position >> 8) * 13 + (position >> 16)); }

void fill_pattern(char *to, uint32_t from, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++)
        to[i] = pattern(from + i);
}

// Written in pieces from static memory (`piece` bytes each, so calls cross
// the stream's buffer), read back in pieces of another size.
bool round_trip(const char *name, uint32_t size, uint32_t write_piece, uint32_t read_piece)
{
    FILE *f = fopen(name, "wb");
    if (f == nullptr)
        return false;
    bool ok = true;
    for (uint32_t done = 0; done < size;) {
        const uint32_t part = size - done < write_piece ? size - done : write_piece;
        fill_pattern(chunk, done, part);
        ok = ok && fwrite(chunk, 1, part, f) == part;
        done += part;
    }
    ok = fclose(f) == 0 && ok;
    f = fopen(name, "rb");
    if (f == nullptr)
        return false;
    uint32_t done = 0;
    for (;;) {
        const size_t got = fread(back, 1, read_piece, f);
        for (size_t i = 0; i < got; i++)
            ok = ok && back[i] == pattern(done + i);
        done += got;
        if (got < read_piece)
            break;
    }
    ok = ok && done == size && feof(f) && !ferror(f);
    ok = ok && fseek(f, 0, SEEK_END) == 0 && ftell(f) == long(size);
    return fclose(f) == 0 && ok && remove(name) == 0;
}

#if !PLATFORM_16BIT
// The whole file in one fwrite and one fread, both on the heap (extended
// memory): every byte through the transfer buffer.
bool heap_round_trip(uint32_t size)
{
    char *data = static_cast<char *>(malloc(size));
    char *read = static_cast<char *>(malloc(size));
    if (data == nullptr || read == nullptr)
        return false;
    fill_pattern(data, 0, size);
    FILE *f = fopen("HEAP.DAT", "wb");
    bool ok = f != nullptr && fwrite(data, 1, size, f) == size;
    ok = f != nullptr && fclose(f) == 0 && ok;
    f = fopen("HEAP.DAT", "rb");
    ok = ok && f != nullptr && fread(read, 1, size, f) == size;
    for (uint32_t i = 0; ok && i < size; i++)
        ok = read[i] == data[i];
    if (f != nullptr)
        fclose(f);
    free(read);
    free(data);
    return ok && remove("HEAP.DAT") == 0;
}
#endif

void round_trips()
{
    struct size_case {
        uint32_t size;
        const char *name;
    } const cases[] = {
        {0, "round trip of 0 bytes"},         {1, "round trip of 1 byte"},
        {65535, "round trip of 65535 bytes"}, {65536, "round trip of 65536 bytes"},
        {65537, "round trip of 65537 bytes"},
    };
    for (const size_case &c : cases) {
        check(round_trip("TRIP.DAT", c.size, chunk_bytes, 1000), c.name);
        check(round_trip("TRIP.DAT", c.size, 333, chunk_bytes), c.name);
    }
#if !PLATFORM_16BIT
    const uint32_t sizes[] = {65535, 65536, 65537};
    for (const uint32_t size : sizes)
        check(heap_round_trip(size),
              "round trip on the heap of 64 KB - 1, 64 KB, 64 KB + 1 in one call each way");
    if (one_drive)
        check(heap_round_trip(1u << 20), "round trip on the heap of 1 MB in one call each way");
    else
        check(heap_round_trip(4u << 20), "round trip on the heap of 4 MB in one call each way");
#endif
}

bool read_back_binary(const char *name, const char *expected, uint32_t length)
{
    FILE *f = fopen(name, "rb");
    if (f == nullptr)
        return false;
    char got[64];
    const size_t n = fread(got, 1, sizeof got, f);
    fclose(f);
    if (n != length)
        return false;
    for (uint32_t i = 0; i < length; i++)
        if (got[i] != expected[i])
            return false;
    return true;
}

bool same(const char *a, const char *b)
{
    while (*a && *a == *b)
        a++, b++;
    return *a == *b;
}

void text_mode()
{
    FILE *f = fopen("TEXT.TXT", "w");
    const bool written = f != nullptr && fputs("one\ntwo\r\n", f) == 0 && fprintf(f, "%d\n", 3) == 2;
    check(written && fclose(f) == 0 && read_back_binary("TEXT.TXT", "one\r\ntwo\r\r\n3\r\n", 14),
          "text mode writes \\n as CR LF");
    f = fopen("TEXT.TXT", "r");
    char line[16];
    bool ok = f != nullptr;
    ok = ok && fgets(line, sizeof line, f) && same(line, "one\n");
    ok = ok && fgets(line, sizeof line, f) && same(line, "two\r\n");
    ok = ok && fgets(line, sizeof line, f) && same(line, "3\n");
    ok = ok && fgets(line, sizeof line, f) == nullptr && feof(f);
    check(ok && fclose(f) == 0, "text mode reads CR LF as \\n, a lone CR as itself");

    // Lines of 1 to 80 characters and one of 5000, the CR LF landing on
    // every side of the stream buffer's edges.
    f = fopen("LINES.TXT", "w");
    static char text[5002];
    for (int length = 1; length <= 80; length++) {
        for (int i = 0; i < length; i++)
            text[i] = char('A' + (length + i) % 26);
        text[length] = '\n';
        text[length + 1] = '\0';
        fputs(text, f);
    }
    for (int i = 0; i < 5000; i++)
        text[i] = char('a' + i % 26);
    text[5000] = '\n';
    text[5001] = '\0';
    fputs(text, f);
    fclose(f);
    f = fopen("LINES.TXT", "r");
    ok = f != nullptr;
    static char got[5100];
    for (int length = 1; ok && length <= 80; length++) {
        ok = fgets(got, sizeof got, f) != nullptr;
        for (int i = 0; ok && i < length; i++)
            ok = got[i] == char('A' + (length + i) % 26);
        ok = ok && got[length] == '\n' && got[length + 1] == '\0';
    }
    ok = ok && fgets(got, sizeof got, f) != nullptr && same(got, text);
    ok = ok && fgets(got, sizeof got, f) == nullptr && feof(f);
    check(ok, "fgets reads every line whole across the buffer's edges");
    const long size = ok && fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    check(size == 80 * 81 / 2 + 80 * 2 + 5002, "a text file's size counts CR LF as two bytes");
    fclose(f);
    remove("LINES.TXT");
    remove("TEXT.TXT");
}

void positions()
{
    FILE *f = fopen("SEEK.DAT", "w+b");
    for (uint32_t done = 0; done < 70000; done += chunk_bytes) {
        fill_pattern(chunk, done, chunk_bytes);
        fwrite(chunk, 1, 70000 - done < chunk_bytes ? 70000 - done : chunk_bytes, f);
    }
    check(ftell(f) == 70000, "ftell after writing");
    char two[2];
    bool ok = fseek(f, 65535, SEEK_SET) == 0 && ftell(f) == 65535 && fread(two, 1, 2, f) == 2 &&
        two[0] == pattern(65535) && two[1] == pattern(65536) && ftell(f) == 65537;
    check(ok, "fseek from the start across 64 KB, ftell after reading");
    ok = fseek(f, -1, SEEK_END) == 0 && fread(two, 1, 2, f) == 1 && two[0] == pattern(69999) && feof(f);
    check(ok, "fseek from the end");
    ok = fseek(f, -69990, SEEK_CUR) == 0 && ftell(f) == 10 && fread(two, 1, 1, f) == 1 &&
        two[0] == pattern(10) && !feof(f);
    check(ok, "fseek backwards from the position, clearing the end");
    ok = fseek(f, 3, SEEK_SET) == 0 && fwrite("XY", 1, 2, f) == 2 && fseek(f, 2, SEEK_SET) == 0 &&
        fread(two, 1, 2, f) == 2 && two[0] == pattern(2) && two[1] == 'X';
    check(ok, "a write after fseek lands there and reads back");
    errno = 0;
    ok = fseek(f, -1, SEEK_SET) == -1 && errno == EINVAL && fseek(f, -70001, SEEK_END) == -1 && ftell(f) == 4;
    check(ok, "fseek before the start: EINVAL, the position kept");
    fclose(f);
    remove("SEEK.DAT");
}

// An append stream's position after a seek and a write is the end, before
// any flush too.
void append_position()
{
    FILE *f = fopen("APPEND.DAT", "wb");
    fputs("0123456789", f);
    fclose(f);
    f = fopen("APPEND.DAT", "a+b");
    bool ok = f != nullptr && fseek(f, 0, SEEK_SET) == 0 && fputs("xy", f) == 0 && ftell(f) == 12 &&
        fflush(f) == 0 && ftell(f) == 12;
    check(ok, "ftell of an append stream after a seek and a write: the end");
    if (f != nullptr)
        fclose(f);
    remove("APPEND.DAT");
}

constexpr uint32_t keep_bytes = 3000;

bool holds_the_pattern(FILE *f)
{
    return fread(back, 1, chunk_bytes, f) == keep_bytes && memcmp(back, chunk, keep_bytes) == 0;
}

// save_pcx over KEEP.PCX (the pattern's first keep_bytes bytes): its
// answer, what KEEP.PCX then holds and that no temporary file is left.
void save_over_keep(int expected, const char *what)
{
    palette_entry pal[PALETTE_SIZE] = {};
    surface *image = surface_create(64, 64);
    const int saved = save_pcx(on(filled_drive, "KEEP.PCX"), image, pal);
    surface_destroy(image);
    FILE *keep = fopen(on(filled_drive, "KEEP.PCX"), "rb");
    const bool kept = keep != nullptr && holds_the_pattern(keep);
    if (keep != nullptr)
        fclose(keep);
    surface *loaded = expected == 0 ? load_image(on(filled_drive, "KEEP.PCX"), nullptr) : nullptr;
    const bool loads = (loaded != nullptr) == (expected == 0);
    surface_destroy(loaded);
    FILE *left = fopen(on(filled_drive, "SAVE0000.TMP"), "rb");
    if (left != nullptr)
        fclose(left);
    check(image != nullptr && saved == expected && kept == (expected != 0) && loads && left == nullptr, what);
}

void errors()
{
    errno = 0;
    check(fopen("MISSING.DAT", "r") == nullptr && errno == ENOENT, "a missing file: ENOENT");
    errno = 0;
    check(fopen("NODIR\\X.DAT", "w") == nullptr && errno == ENOENT, "a missing directory: ENOENT");
    errno = 0;
    check(fopen("TRIP.DAT", "rw") == nullptr && errno == EINVAL, "a bad mode string: EINVAL");

    if (one_drive)
        check(chmod("RO.DAT", S_IREAD) == 0, "RO.DAT made read-only");
    FILE *ro = fopen(on(read_only_drive, "RO.DAT"), "r");
    char line[16];
    check(ro != nullptr && fgets(line, sizeof line, ro) && same(line, "read only\n") && fclose(ro) == 0,
          "the read-only drive's file reads");
    // DOSBox's CD-ROM drive: opening for writing is "access denied",
    // creating and deleting "file not found" (a real CD-ROM's MSCDEX says
    // "access denied" to all three), and "r+" is opened for reading only,
    // so the write fails at the flush.
    errno = 0;
    check(fopen(on(read_only_drive, "RO.DAT"), "a") == nullptr && errno == EACCES,
          "a read-only file opened \"a\": EACCES");
    errno = 0;
    check(fopen(on(read_only_drive, "RO.DAT"), "w") == nullptr && errno != 0,
          "a read-only file opened \"w\": NULL with errno");
    if (!one_drive)
        printf("# DOSBox's errno for \"w\" there: %d\n", errno);
    errno = 0;
    check(remove(on(read_only_drive, "RO.DAT")) == -1 && errno != 0,
          "remove on the read-only drive: -1 with errno");
    if (one_drive) {
        // A read-only file on a drive that writes: "r+" is refused at once.
        errno = 0;
        check(fopen("RO.DAT", "r+") == nullptr && errno == EACCES, "a read-only file opened \"r+\": EACCES");
    } else {
        printf("# DOSBox's errno for remove there: %d\n", errno);
        ro = fopen(on(read_only_drive, "RO.DAT"), "r+");
        errno = 0;
        check(ro != nullptr && fputs("x", ro) == 0 && fclose(ro) == EOF && errno == EACCES,
              "a write to the read-only drive's file: EACCES at the flush");
    }
    ro = fopen(on(read_only_drive, "RO.DAT"), "r");
    check(ro != nullptr && fgets(line, sizeof line, ro) && same(line, "read only\n") && fclose(ro) == 0,
          "the read-only file is as it was");

    // KEEP.PCX, which a save on the full floppy must leave as it is.
    fill_pattern(chunk, 0, chunk_bytes);
    FILE *keep = fopen(on(filled_drive, "KEEP.PCX"), "wb");
    check(keep != nullptr && fwrite(chunk, 1, keep_bytes, keep) == keep_bytes && fclose(keep) == 0,
          "KEEP.PCX written on the floppy");

    // The floppy's 354 KB fill up: a write cut short is ENOSPC, direct
    // (a buffer's worth or more) or at the flush of the buffer.
    FILE *full = fopen(on(filled_drive, "FULL.DAT"), "wb");
    size_t written = 0, got = 0;
    fill_pattern(chunk, 0, chunk_bytes);
    errno = 0;
    while (full != nullptr && (got = fwrite(chunk, 1, chunk_bytes, full)) == chunk_bytes && written < 2000000)
        written += got;
    const bool short_write = full != nullptr && got < chunk_bytes && errno == ENOSPC && ferror(full);
    check(short_write, "a full disk: fwrite falls short with ENOSPC and the error indicator");
    written += got;
    printf("# %lu bytes went on the floppy\n", static_cast<unsigned long>(written));
    check(full != nullptr && fclose(full) == 0, "the full disk's file closes");
    full = fopen(on(filled_drive, "FULL.DAT"), "rb");
    check(full != nullptr && fseek(full, 0, SEEK_END) == 0 && ftell(full) == long(written),
          "the full disk holds what fwrite said it wrote");
    if (full != nullptr)
        fclose(full);
    // (DOSBox's FAT driver counts one byte of this write that it has no
    // room for: the file's size grows by 1.)
    full = fopen(on(filled_drive, "FULL.DAT"), "a");
    errno = 0;
    check(full != nullptr && fputs("tail", full) == 0 && fclose(full) == EOF && errno == ENOSPC,
          "a full disk: fclose reports the failed flush with ENOSPC");
    save_over_keep(-1, "a full disk: save_pcx over KEEP.PCX fails and leaves it as it was");
    check(remove(on(filled_drive, "FULL.DAT")) == 0, "the full disk's file removed");
    save_over_keep(0, "with room again, save_pcx replaces KEEP.PCX");
    check(remove(on(filled_drive, "KEEP.PCX")) == 0, "KEEP.PCX removed");
}

void names()
{
    FILE *f = fopen("OLD.DAT", "w");
    fputs("moved", f);
    fclose(f);
    check(rename("OLD.DAT", "NEW.DAT") == 0, "rename");
    errno = 0;
    check(fopen("OLD.DAT", "r") == nullptr && errno == ENOENT, "the old name is gone");
    f = fopen("NEW.DAT", "r");
    char text[8];
    check(f != nullptr && fgets(text, sizeof text, f) && same(text, "moved"), "the new name has the data");
    if (f != nullptr)
        fclose(f);
    f = fopen("TAKEN.DAT", "w");
    fclose(f);
    errno = 0;
    check(rename("NEW.DAT", "TAKEN.DAT") == -1 && errno == EEXIST, "rename onto an existing file: EEXIST");
    errno = 0;
    check(rename("OLD.DAT", "X.DAT") == -1 && errno == ENOENT, "rename of a missing file: ENOENT");
    check(remove("NEW.DAT") == 0 && remove("TAKEN.DAT") == 0, "remove");
    errno = 0;
    check(remove("NEW.DAT") == -1 && errno == ENOENT, "remove of a missing file: ENOENT");
}

#if PLATFORM_16BIT
// After the file calls the program's INT 24h handler is in and answers
// "fail"; DOS's comes back at exit (run_tests.sh compares the vectors).
void critical_errors()
{
    const uint16_t offset = peek16(INT_DOS_CRITICAL_ERROR * 4);
    const uint16_t segment = peek16(INT_DOS_CRITICAL_ERROR * 4 + 2);
    uint16_t own_segment;
    __asm__("movw %%cs, %0" : "=r"(own_segment));
    check(segment == own_segment && offset != 0, "INT 24h is the program's while it uses files");
    interrupt_regs regs = {};
    regs.ax = 0;
    call_real_interrupt(INT_DOS_CRITICAL_ERROR, &regs);
    check((regs.ax & 0xFF) == CRITICAL_ERROR_FAIL, "INT 24h answers fail");
}
#endif

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && same(argv[1], "ONEDRIVE")) {
        one_drive = true;
        read_only_drive = filled_drive = "";
    }
    round_trips();
    text_mode();
    positions();
    append_position();
    errors();
    names();
#if PLATFORM_16BIT
    critical_errors();
#endif
    return checks_done();
}
