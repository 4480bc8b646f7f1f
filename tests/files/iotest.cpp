// IOTEST: the low-level file functions on the machine itself (IOTEST.COM,
// IOTEST.EXE), in DOSBox with E: an empty 360 KB floppy image
// (run_tests.sh): binary and DOS text both ways (CR LF split by a read's
// end, a lone CR, Ctrl-Z, "\n" across the translation's pieces), reads and
// writes of more than one DOS call, the open flags and their errors,
// positions, dup and dup2, setmode, isatty of the console, a file and NUL,
// stat and fstat, access and chmod, the directories, and the full floppy.
// With the argument ONEDRIVE all of it on the current drive (the mini
// DOS's floppy on Bochs, tests/bochs/run_checks.sh): its root for C:\,
// the drive itself filled.  One line per check; the exit status is the
// number of failures.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <string.h>  // memset
#include <sys/stat.h>
#include <unistd.h>

#include "../dos/check.h"

namespace {

// More than one DOS call's worth (32 KB) in the 32-bit build; the .COM's
// segment has room for less beside the program.
#if PLATFORM_16BIT
constexpr unsigned big_bytes = 20000;
#else
constexpr unsigned big_bytes = 40000;
#endif
char big[big_bytes];

// The root stat and access look at, and the drive that keeps a read-only
// file and fills up: C:\ and E:, or with ONEDRIVE the current drive's.
const char *root = "C:\\";
const char *floppy = "E:\\";
int floppy_drive = 4;

// `name` on the floppy drive.
const char *on_floppy(const char *name)
{
    static char path[2][20];
    static int turn;
    char *to = path[turn ^= 1];
    unsigned at = 0;
    for (const char *c = floppy; *c != '\0'; c++)
        to[at++] = *c;
    for (const char *c = name; *c != '\0'; c++)
        to[at++] = *c;
    to[at] = '\0';
    return to;
}

bool same(const char *a, const char *b, unsigned length)
{
    for (unsigned i = 0; i < length; i++)
        if (a[i] != b[i])
            return false;
    return true;
}

unsigned length_of(const char *text)
{
    unsigned length = 0;
    while (text[length] != '\0')
        length++;
    return length;
}

bool same_text(const char *a, const char *b)
{
    return length_of(a) == length_of(b) && same(a, b, length_of(a));
}

// Writes `bytes` as they are to a new file.
bool put_file(const char *name, const char *bytes, unsigned length)
{
    const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, S_IREAD | S_IWRITE);
    return fd >= 0 && write(fd, bytes, length) == ssize_t(length) && close(fd) == 0;
}

// The file's bytes as they are, up to `size`; the count, or -1.
int file_bytes(const char *name, char *to, unsigned size)
{
    const int fd = open(name, O_RDONLY | O_BINARY);
    if (fd < 0)
        return -1;
    const int got = int(read(fd, to, size));
    close(fd);
    return got;
}

bool fails_with(long result, int error) { return result == -1 && errno == error; }

void binary_round_trips()
{
    for (unsigned i = 0; i < big_bytes; i++)
        big[i] = char(i * 7 + (i >> 8));
    check(put_file("BIG.DAT", big, big_bytes), "a binary write from static memory is whole");
    const int fd = open("BIG.DAT", O_RDONLY | O_BINARY);
    check(filelength(fd) == long(big_bytes), "filelength gives the size");
    memset(big, 0, big_bytes);
    check(read(fd, big, big_bytes) == ssize_t(big_bytes), "a binary read is whole");
    bool ok = true;
    for (unsigned i = 0; i < big_bytes; i++)
        ok = ok && big[i] == char(i * 7 + (i >> 8));
    check(ok, "and gives every byte back");
    check(read(fd, big, 10) == 0 && eof(fd) == 1, "read at the end gives 0 and eof 1");
    close(fd);
#if !PLATFORM_16BIT
    const unsigned heap_bytes = 100000;
    char *heap = static_cast<char *>(malloc(heap_bytes));
    for (unsigned i = 0; i < heap_bytes; i++)
        heap[i] = char(i ^ (i >> 9));
    check(put_file("HEAP.DAT", heap, heap_bytes), "a write of 100000 bytes from the heap is whole");
    memset(heap, 0, heap_bytes);
    check(file_bytes("HEAP.DAT", heap, heap_bytes) == int(heap_bytes), "so is its read into the heap");
    ok = true;
    for (unsigned i = 0; i < heap_bytes; i++)
        ok = ok && heap[i] == char(i ^ (i >> 9));
    check(ok && unlink("HEAP.DAT") == 0, "with every byte");
    free(heap);
#endif
    check(unlink("BIG.DAT") == 0, "unlink removes the file");
}

void text_mode()
{
    int fd = open("TEXT.TXT", O_WRONLY | O_CREAT | O_TRUNC | O_TEXT, S_IWRITE);
    check(write(fd, "a\nb\n", 4) == 4 && close(fd) == 0, "a text write counts the program's bytes");
    char back[64];
    check(file_bytes("TEXT.TXT", back, sizeof back) == 6 && same(back, "a\r\nb\r\n", 6),
          "and puts \"\\n\" as CR LF");

    // 300 line ends: 600 bytes of CR LF, more than one translated piece.
    static char lines[300];
    memset(lines, '\n', sizeof lines);
    fd = creat("LINES.TXT", S_IREAD | S_IWRITE);  // text: _fmode's default
    check(write(fd, lines, sizeof lines) == ssize_t(sizeof lines) && close(fd) == 0,
          "creat's descriptor is text, and 300 line ends are written");
    fd = open("LINES.TXT", O_RDONLY);
    check(filelength(fd) == 600, "as 600 bytes");
    unsigned total = 0;
    bool all_lf = true;
    for (ssize_t got; (got = read(fd, back, 7)) > 0; total += unsigned(got))
        for (ssize_t i = 0; i < got; i++)
            all_lf = all_lf && back[i] == '\n';
    check(total == 300 && all_lf, "read back 7 at a time (CR LF split by the reads) they are 300 \"\\n\"");
    close(fd);
    unlink("LINES.TXT");

    put_file("CR.TXT", "ab\rcd\r\r\nx\r", 10);
    fd = open("CR.TXT", O_RDONLY | O_TEXT);
    char piece[8];
    check(read(fd, piece, 3) == 3 && same(piece, "ab\r", 3), "a lone CR at a read's end is kept");
    check(read(fd, piece, 8) == 6 && same(piece, "cd\r\nx\r", 6),
          "the byte after it comes next; CR CR LF is CR \"\\n\"");
    check(read(fd, piece, 8) == 0, "a CR at the file's end is kept once");
    close(fd);

    put_file("CTRLZ.TXT", "x\r\ny\x1Az\r\n", 8);
    fd = open("CTRLZ.TXT", O_RDONLY);
    check(read(fd, piece, 8) == 3 && same(piece, "x\ny", 3), "a text read ends at Ctrl-Z");
    check(read(fd, piece, 8) == 0 && eof(fd) == 1, "and reads after it give 0, eof 1");
    check(tell(fd) == 4, "the position is the mark's");
    check(setmode(fd, O_BINARY) == O_TEXT && lseek(fd, 0, SEEK_CUR) == 4 && read(fd, piece, 8) == 4 &&
              same(piece, "\x1Az\r\n", 4),
          "in binary, after a seek, the bytes past it are there");
    check(setmode(fd, O_TEXT) == O_BINARY && fails_with(setmode(fd, 3), EINVAL),
          "setmode gives the old mode");
    close(fd);
    check(fails_with(setmode(fd, O_TEXT), EBADF), "setmode of a closed descriptor: EBADF");
    unlink("TEXT.TXT");
    unlink("CR.TXT");
    unlink("CTRLZ.TXT");
}

void flags_and_errors()
{
    put_file("OLD.DAT", "abc", 3);
    check(fails_with(open("OLD.DAT", O_WRONLY | O_CREAT | O_EXCL, S_IWRITE), EEXIST),
          "O_EXCL on a file there: EEXIST");
    check(fails_with(open("MISSING.DAT", O_RDONLY), ENOENT), "opening a missing file: ENOENT");
    check(fails_with(open("OLD.DAT", O_ACCMODE), EINVAL) &&
              fails_with(open("OLD.DAT", O_TEXT | O_BINARY), EINVAL),
          "bad flags: EINVAL");
    check(fails_with(open("", O_RDONLY), ENOENT), "an empty name: ENOENT");

    int fd = open("OLD.DAT", O_RDWR | O_BINARY);
    check(write(fd, "x", 0) == 0 && filelength(fd) == 3, "a write of 0 bytes leaves the file whole");
    check(lseek(fd, 0, SEEK_END) == 3 && lseek(fd, -1, SEEK_CUR) == 2, "lseek from the end and back");
    check(fails_with(lseek(fd, -5, SEEK_CUR), EINVAL) && tell(fd) == 2,
          "before the start: EINVAL, position kept");
    check(fails_with(lseek(fd, 0, 7), EINVAL) && fails_with(lseek(fd, -1, SEEK_SET), EINVAL),
          "a bad origin or negative SEEK_SET: EINVAL");
    check(lseek(fd, 10, SEEK_SET) == 10 && write(fd, "z", 1) == 1 && filelength(fd) == 11,
          "a write past the end lengthens the file");
    close(fd);

    fd = open("OLD.DAT", O_WRONLY | O_APPEND | O_BINARY);
    check(lseek(fd, 0, SEEK_SET) == 0 && write(fd, "end", 3) == 3 && filelength(fd) == 14,
          "O_APPEND writes at the end wherever the position was");
    char byte;
    check(fails_with(read(fd, &byte, 1), EBADF), "reading a write-only descriptor: EBADF");
    close(fd);
    fd = open("OLD.DAT", O_WRONLY | O_TRUNC);
    check(filelength(fd) == 0, "O_TRUNC cuts the file");
    close(fd);
    fd = open("OLD.DAT", O_RDONLY);
    check(fails_with(write(fd, "x", 1), EBADF), "writing a read-only descriptor: EBADF");
    close(fd);
    check(fails_with(close(fd), EBADF) && fails_with(read(-1, &byte, 1), EBADF) &&
              fails_with(write(99, &byte, 1), EBADF),
          "a closed, negative or impossible descriptor: EBADF");
    unlink("OLD.DAT");
    check(fails_with(unlink("OLD.DAT"), ENOENT), "unlinking a missing file: ENOENT");
}

void descriptors()
{
    const int fd = open("DUP.DAT", O_RDWR | O_CREAT | O_TRUNC | O_BINARY, S_IREAD | S_IWRITE);
    const int copy = dup(fd);
    check(copy >= 0 && copy != fd, "dup gives a new descriptor");
    check(write(copy, "abc", 3) == 3 && tell(fd) == 3, "which shares the position");
    const int text = open("NUL", O_WRONLY);
    check(dup2(fd, text) == text && write(text, "\n", 1) == 1 && filelength(fd) == 4 && tell(fd) == 4,
          "dup2 makes an open descriptor the file's, binary like it");
    check(dup2(fd, fd) == fd && fails_with(dup2(fd, -1), EBADF), "dup2 onto itself; onto -1: EBADF");
    close(copy);
    close(text);

    check(isatty(fd) == 0 && errno == ENOTTY, "a file is not a terminal (ENOTTY)");
    const int null = open("NUL", O_WRONLY);
    check(null >= 0 && isatty(null) == 0, "NUL is not one");
    const int console = open("CON", O_WRONLY);
    check(console >= 0 && isatty(console) == 1, "CON is");
    struct stat status;
    check(fstat(console, &status) == 0 && S_ISCHR(status.st_mode), "fstat of CON: a character device");
    check(fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 4,
          "fstat of a file: regular, its size");
    const time_t written = status.st_mtime;
    close(console);
    close(null);
    close(fd);
    check(stat("DUP.DAT", &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 4 &&
              (status.st_mode & S_IWUSR) && !(status.st_mode & S_IXUSR),
          "stat of it: regular, writable, not executable, its size");
    // 315532800 is 1980-01-01, DOS's first date.
    check(status.st_mtime == written && written >= 315532800, "stat's and fstat's last write agree");
    check(isatty(fd) == 0 && errno == EBADF, "isatty of a closed descriptor: 0, EBADF");
    unlink("DUP.DAT");
}

void names()
{
    struct stat status;
    check(stat(root, &status) == 0 && S_ISDIR(status.st_mode), "stat of the root: a directory");
    check(fails_with(stat("*.*", &status), ENOENT), "a name with wildcards: ENOENT");
    check(fails_with(stat("NOFILE.XYZ", &status), ENOENT), "a missing name: ENOENT");
    check(mkdir("IODIR", 0777) == 0 && stat("IODIR", &status) == 0 && S_ISDIR(status.st_mode),
          "mkdir makes a directory");
    check(fails_with(mkdir("IODIR", 0777), EEXIST), "mkdir again: EEXIST");
    char here[80];
    check(getcwd(here, sizeof here) == here && here[1] == ':' && here[2] == '\\',
          "getcwd gives the drive and path");
    check(chdir("IODIR") == 0, "chdir into it");
    char inside[80];
    const unsigned length = length_of(here);
    check(getcwd(inside, sizeof inside) == inside && same(inside, here, length) &&
              same_text(inside + length, length == 3 ? "IODIR" : "\\IODIR"),
          "getcwd names it");
    check(getcwd(inside, 3) == nullptr && errno == ERANGE, "getcwd's buffer too small: ERANGE");
    char *allocated = getcwd(nullptr, 0);
    check(allocated != nullptr && same_text(allocated, inside), "getcwd(NULL, 0) allocates");
    free(allocated);
    put_file("IN.DAT", "x", 1);
    check(chdir("..") == 0, "chdir back");
    check(rmdir("IODIR") == -1, "rmdir of a directory with a file fails");
    check(access("IODIR\\IN.DAT", F_OK) == 0 && access("IODIR\\IN.DAT", R_OK | W_OK) == 0 &&
              unlink("IODIR\\IN.DAT") == 0,
          "access of a file there");
    check(rmdir("IODIR") == 0 && fails_with(stat("IODIR", &status), ENOENT), "rmdir of the empty directory");
    check(fails_with(access("IODIR", F_OK), ENOENT) && fails_with(access(root, 8), EINVAL),
          "access of a missing name: ENOENT; of a bad mode: EINVAL");
    check(fails_with(chdir("NODIR"), ENOENT), "chdir to a missing directory: ENOENT");
    const int fd = open("RUN.COM", O_WRONLY | O_CREAT | O_EXCL, S_IREAD | S_IWRITE);
    check(fd >= 0 && close(fd) == 0 && stat("RUN.COM", &status) == 0 && (status.st_mode & S_IXUSR),
          "a .COM file is executable");
    unlink("RUN.COM");
}

// A file made without S_IWRITE, on the floppy (DOSBox keeps no attributes
// on a folder of the host's, and sets none with INT 21h 43h: chmod's
// checks are the host tests').
void read_only_files()
{
    const char *name = on_floppy("RO.DAT");
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, S_IREAD);
    check(fd >= 0 && write(fd, "x", 1) == 1 && close(fd) == 0,
          "a file made without S_IWRITE is written once");
    check(fails_with(access(name, W_OK), EACCES) && access(name, R_OK) == 0,
          "then it is read-only: access W_OK is EACCES, R_OK not");
    struct stat status;
    check(stat(name, &status) == 0 && !(status.st_mode & S_IWUSR) && (status.st_mode & S_IRUSR) &&
              status.st_dev == floppy_drive && status.st_size == 1,
          "stat says so, on its drive");
    check(fails_with(chmod(on_floppy("NO.DAT"), S_IWRITE), ENOENT), "chmod of a missing file: ENOENT");
    chmod(name, S_IREAD | S_IWRITE);
    unlink(name);
}

// The 360 KB floppy fills: a write that DOS takes short gives the count it
// took, the next one -1 with ENOSPC.
void full_disk()
{
    const int fd = open(on_floppy("FULL.DAT"), O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, S_IWRITE);
    check(fd >= 0, "a file on the floppy");
    long total = 0;
    ssize_t wrote;
    while ((wrote = write(fd, big, big_bytes)) == ssize_t(big_bytes))
        total += wrote;
    check(wrote > 0 && total + wrote > 300000L, "the write that fills the disk gives the count taken");
    check(fails_with(write(fd, big, 1), ENOSPC), "the next write: ENOSPC");
    check(close(fd) == 0 && unlink(on_floppy("FULL.DAT")) == 0, "the file closes and goes");
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && same_text(argv[1], "ONEDRIVE")) {
        static char current[80];
        check(getcwd(current, sizeof current) != nullptr, "getcwd names the current drive");
        current[3] = '\0';
        root = current;
        floppy = "";
        floppy_drive = current[0] - 'A';
    }
    binary_round_trips();
    text_mode();
    flags_and_errors();
    descriptors();
    names();
    read_only_files();
    full_disk();
    return checks_done();
}
