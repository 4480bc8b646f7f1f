// FCALLS: the INT 21h file functions themselves on a DOS's current drive,
// as the mini DOS serves them on its FAT12 floppy (tests/bochs/run_checks.sh
// "floppy"): the runner's INPUT.DAT (1,300 bytes of pattern()) read back;
// a file written in pieces across sectors, sought from each origin, cut
// and grown by a write of 0 bytes, and left as OUT.DAT for the runner to
// take back (1,000 bytes of the pattern, "EDITED" at 600, zeros from 700
// to 800); DOS's error codes for each kind of bad call;
// a read-only file; find first and next with wildcards and attributes in
// the program's own DTA; rename, delete, duplicates, NUL and the device
// information; the free space as files come and go; subdirectories (39h,
// 3Ah, 3Bh, 47h and paths, relative and absolute, in the calls that take
// a name), one grown past its first cluster, TREE\SUB\NOTE.TXT left for
// the runner; and the disk filled to its last cluster.  One line per check; the exit status is the
// number of failures.
#include <dos.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "../dos/check.h"

namespace {

// Carry decides how ax is read: an error code when it is set, the function's own result (a handle,
// a byte count, a low word) when it is clear.
struct answer {
    bool carry;
    uint16_t ax, bx, cx, dx;
};

// INT 21h with AX, BX, CX and DX, DS:DX at `name` when given, ES:DI at
// `other` when given (the program's static memory, which real mode sees
// at segread's segment).
answer dos(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, const void *name = nullptr,
           const void *other = nullptr)
{
    // Zeroed first, so that a register the caller gives no value for goes in as 0.
    union REGS r = {};
    struct SREGS s;
    segread(&s);
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    // A name takes DX over the number, so the calls that want a plain value there (the low word of
    // 42h's offset, 36h's drive) pass no name.
    r.x.dx = name != nullptr ? uint16_t(uintptr_t(name)) : dx;
    r.x.di = uint16_t(uintptr_t(other));
    intdosx(&r, &r, &s);
    return {r.x.cflag != 0, r.x.ax, r.x.bx, r.x.cx, r.x.dx};
}

// Both parts are needed: with carry clear AX can hold the same number as a result, as when handle
// 5 comes back where error 5 is expected.
bool fails_with(const answer &a, uint16_t error) { return a.carry && a.ax == error; }

// With one 512-byte sector a cluster, 1,300 bytes are two full clusters and 276 bytes of a third,
// so reading the file follows its chain twice.
constexpr uint16_t input_bytes = 1300;
// The second term sets the sectors apart. i * 7 alone repeats every 256 bytes, so each sector
// would look the same; with it bytes 0, 512 and 1024 are 0, 26 and 52, and a sector read out of
// order shows.
uint8_t pattern(uint32_t i) { return uint8_t(i * 7 + (i >> 8) * 13); }

char buffer[2048];
char big[8192];

// 0 stands for a failed open: handles 0 to 4 are the standard ones, so a file opened while they
// are open gets 5 or more. The error code is lost here, and the checks that want it call dos()
// themselves. The access code is 0 to read, 1 to write, 2 for both.
uint16_t open_file(const char *name, uint8_t access)
{
    const answer a = dos(0x3D00 | access, 0, 0, 0, name);
    return a.carry ? 0 : a.ax;
}
uint16_t create_file(const char *name, uint16_t attributes = 0)
{
    const answer a = dos(0x3C00, 0, attributes, 0, name);
    return a.carry ? 0 : a.ax;
}
answer read_from(uint16_t handle, void *to, uint16_t bytes) { return dos(0x3F00, handle, bytes, 0, to); }
// A count in ax below `bytes` with carry clear means the disk is full. With `bytes` 0 nothing is
// written; the file's length becomes the current position, which both cuts and grows it.
answer write_to(uint16_t handle, const void *from, uint16_t bytes)
{
    return dos(0x4000, handle, bytes, 0, from);
}
void close_file(uint16_t handle) { dos(0x3E00, handle); }
// 42h: the new position, or -1 with carry.
long seek(uint16_t handle, uint8_t origin, long offset)
{
    // The signed offset goes in as CX:DX, high word first: -6 is FFFFh:FFFAh. The new position
    // comes back the other way about, in DX:AX.
    const answer a = dos(0x4200 | origin, handle, uint16_t(uint32_t(offset) >> 16), uint16_t(offset));
    return a.carry ? -1 : long(uint32_t(a.dx) << 16 | a.ax);
}
uint16_t free_clusters() { return dos(0x3600, 0, 0, 0).bx; }

void the_runners_file()
{
    const uint16_t h = open_file("INPUT.DAT", 0);
    // More is asked for than the file holds, so the count of 1,300 also shows that the read stops
    // at the file's end. The position stays there for the next read, which must give 0.
    const answer got = read_from(h, buffer, sizeof buffer);
    bool same = h != 0 && !got.carry && got.ax == input_bytes;
    for (uint16_t i = 0; same && i < input_bytes; i++)
        same = uint8_t(buffer[i]) == pattern(i);
    check(same, "INPUT.DAT, put on the floppy by the runner, reads back across its three clusters");
    check(h != 0 && read_from(h, buffer, 10).ax == 0, "a read at the end: 0 bytes, no carry");
    close_file(h);
    const answer space = dos(0x3600, 0, 0, 0);
    check(!space.carry && space.ax == 1 && space.cx == 512 && space.bx > 2000 && space.dx >= space.bx,
          "36h: one 512-byte sector a cluster, the clusters free and in all");
    // DL 3 is C:, where 0 is the current drive. 36h tells of a bad drive by FFFFh in AX, so that
    // is compared and not the carry flag.
    check(dos(0x3600, 0, 0, 3).ax == 0xFFFF, "36h of drive C: FFFFh, no such drive");
}

void written_sought_cut_grown()
{
    const uint16_t before = free_clusters();
    const uint16_t h = create_file("OUT.DAT");
    bool ok = h != 0;
    // The pattern stays in buffer to the end of this function, since its bytes from 800 on are
    // written again later; the reads in between go to big.
    for (uint16_t i = 0; i < input_bytes; i++)
        buffer[i] = char(pattern(i));
    // The piece from 500 to 600 crosses the sector edge at 512, so one call has to fill the first
    // cluster and go on in the second.
    for (uint16_t at = 0; ok && at < 1000; at += 100)  // pieces across the sectors' edges
        ok = write_to(h, buffer + at, 100).ax == 100;
    check(ok, "1,000 bytes written in pieces of 100");
    check(free_clusters() == before - 2, "the file took two clusters from the free space");
    check(seek(h, 0, 600) == 600 && write_to(h, "EDITED", 6).ax == 6, "a write in the middle, at 600");
    check(seek(h, 1, -6) == 600 && read_from(h, big, 6).ax == 6 && memcmp(big, "EDITED", 6) == 0,
          "sought back from the current position (-6), it reads");
    // The file is 1,000 bytes long, so -1000 from its end is 0. Reading 3 bytes leaves the
    // position at 3, the value looked for after the refused seeks below.
    check(seek(h, 2, -1000) == 0 && read_from(h, big, 3).ax == 3 && uint8_t(big[2]) == pattern(2),
          "sought from the end (-1000): the start");
    // seek() gives only -1 for a refusal, so the same move is made again through dos(), with -1 as
    // FFFFh:FFFFh, to see the error code.
    check(seek(h, 0, -1) == -1 && fails_with(dos(0x4200, h, 0xFFFF, 0xFFFF), 1),
          "a position before the start: refused, error 1");
    check(seek(h, 1, 0) == 3, "and the position is kept");
    check(fails_with(dos(0x4203, h, 0, 0), 1), "an origin past 2: error 1");
    // Seeking to the end afterwards gives the file's size, here and in the checks that follow.
    check(seek(h, 0, 700) == 700 && !write_to(h, big, 0).carry && seek(h, 2, 0) == 700,
          "a write of 0 bytes at 700 cuts the file there");
    check(seek(h, 0, 800) == 800 && !write_to(h, big, 0).carry && seek(h, 2, 0) == 800,
          "a write of 0 bytes at 800 grows it");
    // Growing a file does not say what its new bytes hold, so 700 to 800 are written as zeros; the
    // runner can then compare OUT.DAT byte for byte.
    memset(big, 0, 100);
    check(seek(h, 0, 700) == 700 && write_to(h, big, 100).ax == 100, "the grown part zeroed by a write");
    check(seek(h, 0, 1000) == 1000 && write_to(h, big, 0).ax == 0 && seek(h, 2, 0) == 1000 &&
              seek(h, 0, 800) == 800 && write_to(h, buffer + 800, 200).ax == 200 && seek(h, 2, 0) == 1000,
          "grown to 1,000 and its last 200 bytes written");
    const answer time = dos(0x5700, h);
    // DX is the packed date: years since 1980 from bit 9, the month from bit 5, the day in the low
    // five bits. 20, 1 and 1 make 2821h.
    check(!time.carry && time.dx == ((2000 - 1980) << 9 | 1 << 5 | 1),
          "57h: written on the PC's day, 2000-01-01");
    close_file(h);
}

void errors()
{
    // Each row is one call that must fail with `error`. The rows lean on what came before:
    // INPUT.DAT and OUT.DAT exist, SUB does not yet, and handle 19, the last of the table's 20, is
    // not open.
    struct bad_call {
        uint16_t ax, bx;
        const char *name, *other;
        uint16_t error;
        const char *what;
    } const cases[] = {
        {0x3D00, 0, "MISSING.DAT", nullptr, 2, "3Dh of a missing file: 2"},
        {0x3D03, 0, "INPUT.DAT", nullptr, 12, "3Dh with access code 3: 12"},
        {0x3D00, 0, "B:\\INPUT.DAT", nullptr, 3, "3Dh on another drive: 3"},
        {0x3D00, 0, "SUB\\INPUT.DAT", nullptr, 3, "3Dh in a subdirectory: 3"},
        {0x3D00, 0, "A:\\IN|PUT.DAT", nullptr, 3, "3Dh of a name DOS does not allow: 3"},
        {0x3C00, 0, "A*.DAT", nullptr, 3, "3Ch of a wildcard name: 3"},
        {0x5B00, 0, "INPUT.DAT", nullptr, 0x50, "5Bh of an existing file: 50h"},
        {0x4100, 0, "MISSING.DAT", nullptr, 2, "41h of a missing file: 2"},
        {0x4300, 0, "MISSING.DAT", nullptr, 2, "43h of a missing file: 2"},
        {0x4301, 0, "INPUT.DAT", nullptr, 5, "43h setting the directory bit: 5"},
        {0x5600, 0, "MISSING.DAT", "X.DAT", 2, "56h of a missing file: 2"},
        {0x5600, 0, "OUT.DAT", "INPUT.DAT", 5, "56h onto an existing name: 5"},
        {0x3E00, 19, nullptr, nullptr, 6, "3Eh of a handle not open: 6"},
        {0x3F00, 99, nullptr, nullptr, 6, "3Fh of a handle past the table: 6"},
        {0x4200, 19, nullptr, nullptr, 6, "42h of a handle not open: 6"},
        {0x5700, 19, nullptr, nullptr, 6, "57h of a handle not open: 6"},
    };
    for (const bad_call &c : cases) {
        // Only the row that sets attributes needs CX; 10h is the directory bit, which 43h must not
        // give to a file.
        const uint16_t cx = c.ax == 0x4301 ? 0x10 : 0;
        check(fails_with(dos(c.ax, c.bx, cx, 0, c.name, c.other), c.error), c.what);
    }

    uint16_t handles[20], opened = 0;
    answer a;
    // Every open of the same file takes a handle of its own. The loop should end on a refusal,
    // whose answer is then still in `a` for the check; were 20 opens to succeed, `opened` would be
    // wrong.
    while (opened < 20 && !(a = dos(0x3D00, 0, 0, 0, "INPUT.DAT")).carry)
        handles[opened++] = a.ax;
    check(opened == 15 && a.ax == 4, "15 handles besides the 5 standard ones, then error 4");
    while (opened > 0)
        close_file(handles[--opened]);
    // DOS gives out the lowest free handle, so 5 shows that the whole run was given back and that
    // the standard five are still open.
    check(open_file("INPUT.DAT", 0) == 5, "and closed they are free again: the next is 5");
    close_file(5);
}

void read_only()
{
    // The attribute binds later opens, not the handle that 3Ch returns, so the new file can still
    // be filled through it.
    const uint16_t h = create_file("RO.DAT", 0x01);
    check(h != 0 && write_to(h, "kept", 4).ax == 4, "a read-only file made is open for writing");
    close_file(h);
    check(dos(0x4300, 0, 0, 0, "RO.DAT").cx == 0x21, "43h: read-only and archive");
    struct refused {
        uint16_t ax, cx;
        const char *what;
    } const cases[] = {
        {0x3D01, 0, "3Dh of it for writing: 5"},
        {0x3D02, 0, "3Dh of it for reading and writing: 5"},
        {0x3C00, 0, "3Ch over it: 5"},
        {0x4100, 0, "41h of it: 5"},
    };
    for (const refused &c : cases)
        check(fails_with(dos(c.ax, 0, c.cx, 0, "RO.DAT"), 5), c.what);
    const uint16_t r = open_file("RO.DAT", 0);
    check(r != 0 && read_from(r, big, 10).ax == 4 && memcmp(big, "kept", 4) == 0, "it opens and reads");
    close_file(r);
    // 4301h replaces the attributes as a whole: 20h leaves the archive bit and drops the read-only
    // one.
    check(!dos(0x4301, 0, 0x20, 0, "RO.DAT").carry && dos(0x4300, 0, 0, 0, "RO.DAT").cx == 0x20,
          "43h makes it writable");
    check(!dos(0x4301, 0, 0x21, 0, "RO.DAT").carry, "and read-only again, for the runner");
}

// The DTA's names of a search, space-separated.
char dta[43];
// The names are picked out of dta, so 1Ah must have set it as the DTA before the first call. The
// result is one static string that the next call overwrites. A failed first search gives an empty
// string, whatever its error was.
const char *found_names(const char *pattern, uint16_t attributes)
{
    static char names[400];
    names[0] = '\0';
    // 4Fh takes no name: it goes on from the search state that 4Eh left in the DTA, so nothing
    // else may search between the two.
    for (answer a = dos(0x4E00, 0, attributes, 0, pattern); !a.carry; a = dos(0x4F00)) {
        if (names[0] != '\0')
            strcat(names, " ");
        strcat(names, dta + 0x1E);
    }
    return names;
}

void searches_and_names()
{
    const char *made[] = {"A1.TXT", "A2.TXT", "B1.TXT", "HIDDEN.TXT"};
    for (const char *name : made)
        close_file(create_file(name, name[0] == 'H' ? 0x02 : 0));
    dos(0x1A00, 0, 0, 0, dta);
    check(dos(0x2F00).bx == uint16_t(uintptr_t(dta)), "2Fh gives back the DTA 1Ah set");
    check(strcmp(found_names("A?.TXT", 0), "A1.TXT A2.TXT") == 0, "4Eh/4Fh: A?.TXT");
    check(strcmp(found_names("*.TXT", 0), "A1.TXT A2.TXT B1.TXT") == 0, "*.TXT leaves the hidden file out");
    check(strcmp(found_names("*.TXT", 0x02), "A1.TXT A2.TXT B1.TXT HIDDEN.TXT") == 0,
          "*.TXT with the hidden bit finds it");
    // The double word at 1Ah of the DTA is the size of the file found. It is still there after the
    // search has ended.
    check(strcmp(found_names("a:\\input.*", 0), "INPUT.DAT") == 0 &&
              *reinterpret_cast<uint32_t *>(dta + 0x1A) == 1300,
          "a:\\input.*: the name upper-cased and its size");
    check(fails_with(dos(0x4F00), 18), "4Fh past the last: 18");
    check(fails_with(dos(0x4E00, 0, 0, 0, "Z*.*"), 18), "4Eh with no match: 18");
    // C1.TXT takes over A1.TXT's directory entry, ahead of B1.TXT, so the search meets it first;
    // an entry made anew could come later.
    check(!dos(0x5600, 0, 0, 0, "A1.TXT", "C1.TXT").carry &&
              strcmp(found_names("?1.TXT", 0), "C1.TXT B1.TXT") == 0,
          "56h renames, in place: the directory's order");
    const char *left[] = {"A2.TXT", "B1.TXT", "C1.TXT", "HIDDEN.TXT"};
    for (const char *name : left)
        dos(0x4100, 0, 0, 0, name);
    // Attributes 06h bring in hidden and system files, so a HIDDEN.TXT left behind would show.
    check(found_names("*.TXT", 0x06)[0] == '\0', "41h deletes them all");
}

void duplicates_and_devices()
{
    const uint16_t h = create_file("DUP.DAT");
    const answer copy = dos(0x4500, h);
    check(!copy.carry && copy.ax != h, "45h: a second handle");
    write_to(copy.ax, "abc", 3);
    check(seek(h, 1, 0) == 3, "the two share the position");
    close_file(copy.ax);
    check(write_to(h, "def", 3).ax == 3, "the first still writes after the second closes");
    // 46h makes a handle of the caller's choice, in CX, refer to the file. Its write must land at
    // 6, after "abc" and "def", as all the duplicates share one position.
    check(!dos(0x4600, h, 19).carry && write_to(19, "g", 1).ax == 1, "46h: handle 19 made the file's");
    close_file(19);
    close_file(h);
    const uint16_t r = open_file("DUP.DAT", 0);
    check(read_from(r, big, 10).ax == 7 && memcmp(big, "abcdefg", 7) == 0,
          "and the file holds all three writes");
    close_file(r);
    dos(0x4100, 0, 0, 0, "DUP.DAT");

    const uint16_t input = open_file("INPUT.DAT", 0);
    const answer console = dos(0x4400, 1), file = dos(0x4400, input);
    // Bit 7 marks a device and bit 1 the console's output, so this holds only while standard
    // output is not redirected to a file.
    check(!console.carry && (console.dx & 0x82) == 0x82, "4400h: handle 1 the console's output");
    check(input != 0 && !file.carry && (file.dx & 0x80) == 0, "4400h: a file is no device");
    close_file(input);
    const uint16_t nul = open_file("NUL", 2);
    check(nul != 0 && write_to(nul, "x", 1).ax == 1 && read_from(nul, big, 5).ax == 0,
          "NUL: a write goes, a read finds the end");
    check((dos(0x4400, nul).dx & 0x84) == 0x84, "4400h: NUL is the NUL device");
    close_file(nul);
}

// 47h's name of the current directory ("" the root), or "?" and the error.
const char *current_directory(uint8_t drive = 0)
{
    // 47h writes its answer at DS:SI, a register dos() does not set, so the call is made here. 64
    // bytes is the most it stores, without drive or leading backslash.
    static char name[64];
    union REGS r = {};
    struct SREGS s;
    segread(&s);
    r.x.ax = 0x4700;
    r.x.dx = drive;
    r.x.si = uint16_t(uintptr_t(name));
    intdosx(&r, &r, &s);
    if (r.x.cflag)
        snprintf(name, sizeof name, "? %u", r.x.ax);
    return name;
}
bool made(const char *name) { return !dos(0x3900, 0, 0, 0, name).carry; }
bool changed_to(const char *name) { return !dos(0x3B00, 0, 0, 0, name).carry; }
bool named(const char *expected) { return strcmp(current_directory(), expected) == 0; }

void directories()
{
    // The steps run in order, each needing the one before; the lower-case path also shows that
    // names are matched without regard to case.
    check(made("TREE") && made("tree\\sub") && changed_to("TREE") && named("TREE"),
          "39h makes TREE and TREE\\SUB, 3Bh goes in, 47h names it");
    // Each row starts where the one before it ended, so their order counts: A:TREE is relative to
    // the drive's current directory and works because the row above went to the root. The last row
    // must end in TREE\SUB, where the checks below start.
    struct walk {
        const char *to, *then;
    } const walks[] = {
        {"SUB", "TREE\\SUB"},
        {"..", "TREE"},
        {"/tree/sub", "TREE\\SUB"},
        {"..\\..\\TREE\\.\\SUB", "TREE\\SUB"},
        {"\\", ""},
        {"A:TREE", "TREE"},
        {"A:\\TREE\\SUB\\", "TREE\\SUB"},
    };
    for (const walk &w : walks) {
        char what[64];
        snprintf(what, sizeof what, "3Bh to %s: 47h gives \"%s\"", w.to, w.then);
        check(changed_to(w.to) && named(w.then), what);
    }
    check(strcmp(current_directory(3), "? 15") == 0, "47h of another drive: 0Fh");

    // From TREE\SUB: names relative to it, to the root and absolute.
    const uint16_t h = create_file("NOTE.TXT");
    check(h != 0 && write_to(h, "note", 4).ax == 4, "3Ch in the current directory");
    close_file(h);
    const uint16_t r = open_file("\\tree/sub\\note.txt", 0);
    check(r != 0 && read_from(r, big, 10).ax == 4 && memcmp(big, "note", 4) == 0, "3Dh by its absolute path");
    close_file(r);
    const uint16_t up = open_file("..\\..\\INPUT.DAT", 0);
    check(up != 0 && read_from(up, big, sizeof big).ax == input_bytes, "3Dh of ..\\..\\INPUT.DAT");
    close_file(up);
    check(strcmp(found_names("*.*", 0x10), ". .. NOTE.TXT") == 0, "4Eh/4Fh: *.* here finds . and .. too");
    check(strcmp(found_names("..\\..\\INPUT.*", 0), "INPUT.DAT") == 0,
          "4Eh of a pattern in another directory");
    check(dos(0x4300, 0, 0, 0, "NOTE.TXT").cx == 0x20 && dos(0x4300, 0, 0, 0, "..\\SUB").cx == 0x10 &&
              dos(0x4300, 0, 0, 0, ".").cx == 0x10,
          "43h: a file here, the directory by ..\\SUB and by .");
    // The directory bit is not passed in, yet it stays: setting 02h reads back as 12h, setting 0
    // as 10h.
    check(!dos(0x4301, 0, 0x02, 0, "\\TREE\\SUB").carry && dos(0x4300, 0, 0, 0, "\\TREE\\SUB").cx == 0x12 &&
              !dos(0x4301, 0, 0, 0, "\\TREE\\SUB").carry && dos(0x4300, 0, 0, 0, ".").cx == 0x10,
          "43h sets a directory hidden and back: it stays a directory");
    check(!dos(0x5600, 0, 0, 0, "NOTE.TXT", "..\\MOVED.TXT").carry, "56h moves a file to another directory");
    check(strcmp(found_names("..\\*.TXT", 0), "MOVED.TXT") == 0 && found_names("*.TXT", 0)[0] == '\0',
          "where it is found, and no longer here");
    check(!dos(0x5600, 0, 0, 0, "\\TREE\\MOVED.TXT", "NOTE.TXT").carry &&
              dos(0x4300, 0, 0, 0, "NOTE.TXT").cx == 0x20,
          "and back");
    // All names are taken from TREE\SUB, with NOTE.TXT moved back into it. ..\NOTE.TXT is
    // therefore a missing file in TREE, error 2, while a path with a missing or non-directory part
    // is error 3.
    struct bad_call {
        uint16_t ax;
        const char *name, *other;
        uint16_t error;
        const char *what;
    } const cases[] = {
        {0x3900, "\\TREE", nullptr, 5, "39h of a name taken: 5"},
        {0x3900, "NOPE\\X", nullptr, 3, "39h in a missing directory: 3"},
        {0x3A00, "\\TREE", nullptr, 5, "3Ah of a directory holding one: 5"},
        {0x3A00, ".", nullptr, 0x10, "3Ah of .: the current directory, 10h"},
        {0x3A00, "\\TREE\\SUB", nullptr, 0x10, "3Ah of the current directory by its path: 10h"},
        {0x3A00, "NOPE", nullptr, 3, "3Ah of a missing directory: 3"},
        {0x3A00, "NOTE.TXT", nullptr, 3, "3Ah of a file: 3"},
        {0x3B00, "NOPE", nullptr, 3, "3Bh to a missing directory: 3"},
        {0x3B00, "NOTE.TXT", nullptr, 3, "3Bh to a file: 3"},
        {0x3D00, "NOPE\\NOTE.TXT", nullptr, 3, "3Dh in a missing directory: 3"},
        {0x3D00, "..\\NOTE.TXT", nullptr, 2, "3Dh of a missing file in an existing directory: 2"},
        {0x3C00, "NOTE.TXT\\X", nullptr, 3, "3Ch under a file: 3"},
        {0x5B00, "\\TREE\\SUB\\NOTE.TXT", nullptr, 0x50, "5Bh of the file by its path: 50h"},
        {0x4100, "\\TREE\\NOPE\\X", nullptr, 3, "41h in a missing directory: 3"},
        {0x4300, "NOPE\\X", nullptr, 3, "43h in a missing directory: 3"},
        {0x4E00, "NOPE\\*.*", nullptr, 3, "4Eh in a missing directory: 3"},
        {0x5600, "NOTE.TXT", "NOPE\\NOTE.TXT", 3, "56h to a missing directory: 3"},
        {0x5600, "..\\..\\TREE", "..\\..\\INPUT.DAT\\TREE", 3, "56h of a directory under a file: 3"},
        {0x5600, "\\TREE", "\\TREE\\SUB\\TREE", 5, "56h moving a directory: 5"},
    };
    for (const bad_call &c : cases)
        check(fails_with(dos(c.ax, 0, 0, 0, c.name, c.other), c.error), c.what);

    // 40 files in a directory of 16 entries a cluster: two clusters more.
    const uint16_t before = free_clusters();
    check(made("..\\GROW") && free_clusters() == before - 1, "a new directory takes one cluster");
    bool all = true;
    char name[20];
    for (int i = 0; i < 40; i++) {
        snprintf(name, sizeof name, "..\\GROW\\F%02d.DAT", i);
        const uint16_t f = create_file(name);
        all = all && f != 0;
        close_file(f);
    }
    // With . and .. there are 42 entries of 32 bytes, 16 to a 512-byte cluster, which takes three
    // clusters. The files are empty and take none themselves.
    check(all && free_clusters() == before - 3, "with 40 files it has grown to three");
    const char *found = found_names("..\\GROW\\F*.DAT", 0);
    // Each name is 7 characters and a space, less the last space: 319 characters, which fits
    // found_names' 400.
    check(strlen(found) == 40 * 8 - 1 && strncmp(found, "F00.DAT F01.DAT", 15) == 0 &&
              strcmp(found + strlen(found) - 7, "F39.DAT") == 0,
          "4Eh/4Fh find the 40 in order, across its clusters");
    for (int i = 0; i < 40; i++) {
        snprintf(name, sizeof name, "..\\GROW\\F%02d.DAT", i);
        all = all && !dos(0x4100, 0, 0, 0, name).carry;
    }
    check(all && !dos(0x3A00, 0, 0, 0, "\\TREE\\GROW").carry, "emptied, 3Ah removes it");
    check(free_clusters() == before, "and its clusters are free");
    check(made("GONE") && !dos(0x3A00, 0, 0, 0, "GONE").carry && fails_with(dos(0x3B00, 0, 0, 0, "GONE"), 3),
          "a directory made and removed is gone");
    // the_full_disk names its files without a path, so the root has to be current again.
    check(changed_to("\\") && named(""), "back in the root");
}

void the_full_disk()
{
    const uint16_t before = free_clusters();
    const uint16_t h = create_file("FULL.DAT");
    uint32_t written = 0;
    answer a;
    memset(big, 'F', sizeof big);
    // Each full write takes 16 clusters, and the first short one ends the loop. With 2,005
    // clusters free, 125 writes go through whole and the next gives 5 * 512 = 2,560, which is
    // added after the loop.
    while ((a = write_to(h, big, sizeof big)).ax == sizeof big)
        written += a.ax;
    written += a.ax;
    check(!a.carry && written == uint32_t(before) * 512,
          "the disk fills to its last cluster, the last write cut short");
    check(free_clusters() == 0, "36h: no cluster free");
    check(write_to(h, big, 1).ax == 0, "then a write of 1 byte writes none");
    check(fails_with(dos(0x3900, 0, 0, 0, "NEWDIR"), 5), "39h with no cluster for it: 5");
    close_file(h);
    const uint16_t more = create_file("MORE.DAT");
    // An empty file needs only an entry in the root directory, whose space is set aside when the
    // disk is formatted; a new directory needs a cluster, so 39h fails.
    check(more != 0, "a file of no bytes can still be made");
    close_file(more);
    dos(0x4100, 0, 0, 0, "MORE.DAT");
    check(dos(0x4100, 0, 0, 0, "FULL.DAT").carry == false && free_clusters() == before,
          "deleted, its clusters are free again");
}

}  // namespace

int main()
{
    // The order matters: errors() needs the OUT.DAT made before it, and directories() searches
    // through the DTA that searches_and_names() sets.
    the_runners_file();
    written_sought_cut_grown();
    errors();
    read_only();
    searches_and_names();
    duplicates_and_devices();
    directories();
    the_full_disk();
    return checks_done();
}
