// DBFAULTS: DOSBox's own faults in DOS's file functions, measured through
// INT 21h itself (each printed as a "# dosbox:" line, for the notes), and
// beside each our functions' answer, checked: a name with a wildcard,
// which DOSBox creates, is ENOENT to fopen and open; NUL, where DOSBox's
// reads give zeros, is the end of the file to fread and read; a new file on
// the full floppy, where DOSBox takes a write over the root directory, is
// ENOSPC to fwrite, fclose and write, and stays empty.  In DOSBox with E: an
// empty 360 KB floppy image (run_tests.sh).  The .COM only: its DS is the
// segment DOS is given names and buffers in.
#include <dos.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../dos/check.h"

namespace {

char buffer[2048];

// INT 21h function `ah` with DS:DX at `pointer`: AX, or -AX when carry is set.
long dos_call(uint8_t ah, uint8_t al, uint16_t bx, uint16_t cx, const void *pointer)
{
    union REGS r = {};
    struct SREGS s;
    segread(&s);
    r.h.ah = ah;
    r.h.al = al;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = uint16_t(uintptr_t(pointer));
    intdosx(&r, &r, &s);
    return r.x.cflag ? -long(r.x.ax) : long(r.x.ax);
}

void wildcard_names()
{
    const long made = dos_call(0x3C, 0, 0, 0, "E:\\A*.DAT");
    printf("# dosbox: INT 21h 3Ch of E:\\A*.DAT gives %ld\n", made);
    if (made > 0) {
        dos_call(0x3E, 0, uint16_t(made), 0, nullptr);
        dos_call(0x41, 0, 0, 0, "E:\\A*.DAT");
    }
    errno = 0;
    check(fopen("E:\\B*.DAT", "w") == nullptr && errno == ENOENT, "fopen of a name with '*': ENOENT");
    errno = 0;
    check(fopen("E:\\B?.DAT", "w") == nullptr && errno == ENOENT, "fopen of a name with '?': ENOENT");
    errno = 0;
    check(open("E:\\B*.DAT", O_WRONLY | O_CREAT, 0) == -1 && errno == ENOENT,
          "open of a name with '*': ENOENT");
    check(dos_call(0x3D, 0, 0, 0, "E:\\B*.DAT") < 0, "and no such file was made");
}

void nul_device()
{
    const long handle = dos_call(0x3D, 0, 0, 0, "NUL");
    for (char &c : buffer)
        c = 'U';
    const long got = handle > 0 ? dos_call(0x3F, 0, uint16_t(handle), 16, buffer) : handle;
    const long information = handle > 0 ? dos_call(0x44, 0, uint16_t(handle), 0, nullptr) : handle;
    printf("# dosbox: INT 21h 3Fh of 16 bytes from NUL gives %ld, the first %02X; 4400h gives %04lX\n", got,
           unsigned(uint8_t(buffer[0])), information);
    if (handle > 0)
        dos_call(0x3E, 0, uint16_t(handle), 0, nullptr);
    FILE *nul = fopen("NUL", "rb");
    const size_t read_from = nul ? fread(buffer, 1, 16, nul) : 16;
    check(nul && read_from == 0 && feof(nul) && !ferror(nul), "fread from NUL: 0, the end of the file");
    if (nul)
        fclose(nul);
    const int fd = open("NUL", O_RDONLY | O_BINARY);
    check(fd >= 0 && read(fd, buffer, 16) == 0 && read(fd, buffer, 16) == 0, "read from NUL: 0, twice");
    close(fd);
}

// The names in E:'s root, as find-first and find-next give them.
void list_root()
{
    static char dta[43];
    dos_call(0x1A, 0, 0, 0, dta);
    printf("# dosbox: E:\\ then holds");
    for (long found = dos_call(0x4E, 0, 0, 0x16, "E:\\*.*"); found >= 0;
         found = dos_call(0x4F, 0, 0, 0, nullptr))
        printf(" %s", dta + 30);
    printf("\n");
}

// A new file on the full floppy: DOSBox's INT 21h 40h says 1024 bytes were
// written; the file's size and its bytes say what was kept.
void full_disk()
{
    const int fd = open("E:\\FULL.DAT", O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, S_IWRITE);
    while (fd >= 0 && write(fd, buffer, sizeof buffer) > 0) { }
    close(fd);
    for (char &c : buffer)
        c = 'Q';
    const long handle = dos_call(0x3C, 0, 0, 0, "E:\\NEW.DAT");
    const long wrote = handle > 0 ? dos_call(0x40, 0, uint16_t(handle), 1024, buffer) : handle;
    if (handle > 0)
        dos_call(0x3E, 0, uint16_t(handle), 0, nullptr);
    const long again = dos_call(0x3D, 0, 0, 0, "E:\\NEW.DAT");
    const long size = again > 0 ? dos_call(0x3F, 0, uint16_t(again), 2048, buffer) : again;
    if (again > 0)
        dos_call(0x3E, 0, uint16_t(again), 0, nullptr);
    printf(
        "# dosbox: on the full floppy, 3Ch then 40h of 1024 bytes gives %ld; the file then reads %ld bytes\n",
        wrote, size);
    list_root();
    errno = 0;
    FILE *f = fopen("E:\\NEW2.DAT", "wb");
    const size_t put = f ? fwrite(buffer, 1, 1024, f) : 1024;
    check(put == 0 && errno == ENOSPC, "fwrite of 1024 bytes to a new file there: 0, ENOSPC");
    errno = 0;
    check(f && fputs("more", f) == 0 && fclose(f) == EOF && errno == ENOSPC,
          "fputs there, then fclose: EOF, ENOSPC");
    errno = 0;
    const int low = open("E:\\NEW3.DAT", O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, S_IWRITE);
    check(low >= 0 && write(low, buffer, 100) == -1 && errno == ENOSPC,
          "write of 100 bytes there: -1, ENOSPC");
    close(low);
    struct stat kept = {};
    check(stat("E:\\NEW2.DAT", &kept) == 0 && kept.st_size == 0 && stat("E:\\NEW3.DAT", &kept) == 0 &&
              kept.st_size == 0,
          "and the files stay empty");
    dos_call(0x41, 0, 0, 0, "E:\\NEW.DAT");
    dos_call(0x41, 0, 0, 0, "E:\\NEW2.DAT");
    dos_call(0x41, 0, 0, 0, "E:\\NEW3.DAT");
    dos_call(0x41, 0, 0, 0, "E:\\FULL.DAT");
}

}  // namespace

int main()
{
    wildcard_names();
    nul_device();
    full_disk();
    return checks_done();
}
