// The rest of the DOS runtime's <stdio.h> over the scripted DOS: characters
// and ungetc, buffering modes, stdin from a redirected file and from the
// console, closing and reopening the standard streams, temporary files,
// positions, the string printfs and the error messages (against glibc's).

#include "fake_dos.h"
#include "stdout.h"

#include <platform/pc/dos.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// glibc's, before runtime_stdio.h gives the names to the runtime.
static int (*const host_snprintf)(char *, size_t, const char *, ...) = snprintf;
static char *(*const host_strerror)(int) = strerror;

#include "runtime_stdio.h"
#include "stream.h"

namespace {

// printf as the runtime's printf.cpp makes it.
__attribute__((format(printf, 1, 2))) int print(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = printf_target(format, args);
    va_end(args);
    return count;
}

class stdio : public ::testing::Test {
protected:
    void SetUp() override
    {
        restart();
        fake_dos::reset();
        errno = 0;
    }
    void TearDown() override { restart(); }

    // Every stream closed and the standard ones as a program starts.
    static void restart()
    {
        streams_close_all();
        stdout_flush();
        dos_stdin_stream =
            standard_stream(STREAM_FILE, MODE_READ | MODE_TEXT | MODE_ASK_DEVICE, _IOFBF, DOS_STDIN);
        dos_stdout_stream = standard_stream(STREAM_STDOUT, MODE_WRITE | MODE_TEXT, _IOFBF, DOS_STDOUT);
        dos_stderr_stream = standard_stream(STREAM_STDERR, MODE_WRITE | MODE_TEXT, _IONBF, DOS_STDERR);
        printf_target = stdout_vprintf;
    }

    static std::string &contents(const char *name) { return fake_dos::files[name].bytes; }

    // What reached DOS for `handle`, and in how many writes.
    static std::string written_to(uint16_t handle, size_t *calls = nullptr)
    {
        std::string all;
        size_t count = 0;
        for (const fake_dos::write_call &w : fake_dos::writes)
            if (w.handle == handle) {
                all += w.bytes;
                count++;
            }
        if (calls)
            *calls = count;
        return all;
    }

    static std::string read_chars(FILE *f)
    {
        std::string all;
        for (int c; (c = fgetc(f)) != EOF;)
            all += char(c);
        return all;
    }
};

TEST_F(stdio, characters_go_through_the_buffer_both_ways)
{
    FILE *w = fopen("F", "w");
    for (const char c : std::string("a\nb"))
        EXPECT_EQ(putc(c, w), c);
    EXPECT_EQ(fputc(0x1FF, w), 0xFF);  // the value as an unsigned char
    EXPECT_EQ(contents("F"), "");
    fclose(w);
    EXPECT_EQ(contents("F"), "a\r\nb\xFF");

    FILE *r = fopen("F", "r");
    EXPECT_EQ(getc(r), 'a');
    EXPECT_EQ(fgetc(r), '\n');
    EXPECT_EQ(read_chars(r), "b\xFF");
    EXPECT_TRUE(feof(r));
    EXPECT_EQ(fputc('x', r), EOF);
    EXPECT_EQ(errno, EBADF);
    errno = 0;
    EXPECT_EQ(fgetc(stdout), EOF);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(stdio, ungetc_puts_one_character_back_on_any_reading_stream)
{
    contents("F") = "ab\r\ncd";
    FILE *b = fopen("F", "rb");
    EXPECT_EQ(ungetc(EOF, b), EOF);  // refused, nothing put back
    EXPECT_EQ(ungetc('X', b), 'X');  // at the start: the position is lost
    EXPECT_EQ(ftell(b), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(ungetc('Y', b), EOF);  // one at a time
    char two[2];
    EXPECT_EQ(fread(two, 1, 2, b), 2u);
    EXPECT_EQ(std::string(two, 2), "Xa");
    EXPECT_EQ(ftell(b), 1);  // the binary stream's position counts it
    EXPECT_EQ(ungetc(0x1F7, b), 0xF7);
    EXPECT_EQ(ftell(b), 0);
    EXPECT_EQ(fgetc(b), 0xF7);
    EXPECT_EQ(fgetc(b), 'b');

    // At the end: the end indicator goes, the character comes, then the end.
    EXPECT_EQ(read_chars(b), "\r\ncd");
    EXPECT_TRUE(feof(b));
    EXPECT_EQ(ungetc('z', b), 'z');
    EXPECT_FALSE(feof(b));
    EXPECT_EQ(read_chars(b), "z");
    EXPECT_TRUE(feof(b));

    // fseek, fsetpos and rewind give it up.
    ungetc('q', b);
    EXPECT_EQ(fseek(b, -1, SEEK_CUR), 0);  // from where the ungetc left it: 5
    EXPECT_EQ(read_chars(b), "cd");
    fpos_t start;
    rewind(b);
    fgetpos(b, &start);
    ungetc('q', b);
    EXPECT_EQ(fsetpos(b, &start), 0);
    EXPECT_EQ(fgetc(b), 'a');
    ungetc('q', b);
    rewind(b);
    EXPECT_EQ(fgetc(b), 'a');

    // A text stream's line end, and fgets.
    FILE *t = fopen("F", "r");
    char line[8];
    ungetc('>', t);
    EXPECT_EQ(fgets(line, sizeof line, t), line);
    EXPECT_STREQ(line, ">ab\n");

    FILE *w = fopen("G", "w");
    errno = 0;
    EXPECT_EQ(ungetc('x', w), EOF);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(stdio, setvbuf_chooses_when_writes_reach_dos)
{
    struct buffering_case {
        int mode;
        size_t size;              // of the program's buffer, or 0 for none
        std::vector<size_t> dos;  // the sizes DOS was given for "ab\ncd" "e\nf" and the fclose
    } const cases[] = {
        {_IOFBF, 0, {10}},       {_IOFBF, 4, {4, 3, 3}},  // "ab\r\n" "cde" "\r\nf": a CR LF is not split
        {_IOLBF, 0, {4, 5, 1}},                           // at each line end
        {_IOLBF, 64, {4, 5, 1}}, {_IONBF, 0, {6, 4}},     // every put at once
    };
    for (const buffering_case &c : cases) {
        fake_dos::reset();
        FILE *f = fopen("F", "w");
        std::vector<char> buffer(c.size + 1, '#');
        ASSERT_EQ(setvbuf(f, c.size ? buffer.data() : nullptr, c.mode, c.size), 0) << c.mode << ' ' << c.size;
        fputs("ab\ncd", f);
        fputs("e\nf", f);
        fclose(f);
        std::vector<size_t> sizes;
        for (const fake_dos::write_call &w : fake_dos::writes)
            sizes.push_back(w.bytes.size());
        EXPECT_EQ(sizes, c.dos) << c.mode << ' ' << c.size;
        EXPECT_EQ(contents("F"), "ab\r\ncde\r\nf");
        if (c.size)
            EXPECT_EQ(buffer[c.size], '#') << "written past the program's buffer";
    }

    // Reading unbuffered: one byte a DOS call, after the first read's one
    // question of what the handle is (NUL?).
    contents("R") = "xyz";
    FILE *r = fopen("R", "r");
    setbuf(r, nullptr);
    fake_dos::file_calls.clear();
    EXPECT_EQ(fgetc(r), 'x');
    EXPECT_EQ(fgetc(r), 'y');
    EXPECT_EQ(fake_dos::file_calls, (std::vector<uint8_t>{DOS_IOCTL, DOS_READ, DOS_READ}));
    EXPECT_EQ(read_chars(r), "z");
}

TEST_F(stdio, setvbuf_refuses_what_it_cannot_do)
{
    FILE *f = fopen("F", "w+");
    char small[1];
    struct refusal {
        char *buffer;
        int mode;
        size_t size;
    } const refusals[] = {{nullptr, 3, 0}, {nullptr, -1, 0}, {small, _IOFBF, 1}, {small, _IOLBF, 0}};
    for (const refusal &r : refusals) {
        errno = 0;
        EXPECT_NE(setvbuf(f, r.buffer, r.mode, r.size), 0) << r.mode << ' ' << r.size;
        EXPECT_EQ(errno, EINVAL);
    }
    EXPECT_EQ(setvbuf(f, nullptr, _IONBF, 0), 0);  // the refusals changed nothing, nor does this
    EXPECT_EQ(setvbuf(f, nullptr, _IOFBF, 0), 0);
    fputc('a', f);
    EXPECT_NE(setvbuf(f, nullptr, _IONBF, 0), 0);  // after I/O
    EXPECT_EQ(contents("F"), "");
    FILE *g = fopen("G", "r+");
    ftell(g);  // an operation too
    EXPECT_NE(setvbuf(g, nullptr, _IOFBF, 0), 0);
    fclose(f);
    errno = 0;
    EXPECT_NE(setvbuf(f, nullptr, _IOFBF, 0), 0);
    EXPECT_EQ(errno, EBADF);

    // stdout with printf's bytes waiting.
    print("waiting");
    EXPECT_NE(setvbuf(stdout, nullptr, _IONBF, 0), 0);
    stdout_flush();
    EXPECT_EQ(written_to(DOS_STDOUT), "waiting");
}

TEST_F(stdio, stdout_and_stderr_change_buffering_with_printf_following)
{
    ASSERT_EQ(setvbuf(stdout, nullptr, _IONBF, 0), 0);
    size_t calls;
    EXPECT_EQ(print("%d\n", 42), 3);
    EXPECT_EQ(written_to(DOS_STDOUT, &calls), "42\r\n");
    EXPECT_EQ(putchar('!'), '!');
    EXPECT_EQ(puts("line"), 5);
    EXPECT_EQ(written_to(DOS_STDOUT, &calls), "42\r\n!line\r\n");
    EXPECT_EQ(calls, 4u);  // puts: the text, then its line end

    char buffer[BUFSIZ];
    ASSERT_EQ(setvbuf(stderr, buffer, _IOFBF, sizeof buffer), 0);
    fputs("held\n", stderr);
    EXPECT_EQ(written_to(DOS_STDERR), "");
    EXPECT_EQ(fflush(nullptr), 0);
    EXPECT_EQ(written_to(DOS_STDERR), "held\r\n");
    fputs("at exit", stderr);
    streams_close_all();
    EXPECT_EQ(written_to(DOS_STDERR), "held\r\nat exit");
}

TEST_F(stdio, stdin_reads_a_redirected_file_to_its_end)
{
    fake_dos::stdin_bytes = "one\r\ntwo\x1A\r\n" + std::string(3000, 'x') + "\r\nlast";
    char line[16];
    ASSERT_EQ(fgets(line, sizeof line, stdin), line);
    EXPECT_STREQ(line, "one\n");
    EXPECT_EQ(getchar(), 't');
    ungetc('T', stdin);
    EXPECT_EQ(fgets(line, sizeof line, stdin), line);
    EXPECT_STREQ(line, "Two\x1A\n");  // Ctrl-Z is a byte of a file
    std::string rest(4000, '\0');
    rest.resize(fread(rest.data(), 1, rest.size(), stdin));
    EXPECT_EQ(rest, std::string(3000, 'x') + "\nlast");
    EXPECT_TRUE(feof(stdin));
    EXPECT_EQ(getchar(), EOF);
    // The device question once, and nothing written meanwhile.
    EXPECT_EQ(std::count(fake_dos::file_calls.begin(), fake_dos::file_calls.end(), DOS_IOCTL), 1);
    EXPECT_TRUE(fake_dos::writes.empty());
}

TEST_F(stdio, stdin_at_the_console_ends_at_ctrl_z_until_cleared)
{
    fake_dos::stdin_is_console = true;
    fake_dos::stdin_bytes = "ab\r\n\x1A\r\nlater\r\n";
    print("prompt: ");
    char line[16];
    ASSERT_EQ(fgets(line, sizeof line, stdin), line);
    EXPECT_EQ(written_to(DOS_STDOUT), "prompt: ");  // shown before the line was typed
    EXPECT_STREQ(line, "ab\n");
    EXPECT_EQ(getchar(), EOF);
    EXPECT_TRUE(feof(stdin));
    EXPECT_EQ(fgets(line, sizeof line, stdin), nullptr);  // the end stays: DOS is not asked
    EXPECT_EQ(fake_dos::stdin_bytes, "later\r\n");
    clearerr(stdin);
    ASSERT_EQ(fgets(line, sizeof line, stdin), line);
    EXPECT_STREQ(line, "later\n");
}

TEST_F(stdio, closed_standard_streams_refuse_with_ebadf_and_keep_their_handles)
{
    print("before");
    fake_dos::stdin_bytes = "in";
    EXPECT_EQ(getchar(), 'i');
    for (FILE *s : {stdin, stdout, stderr})
        EXPECT_EQ(fclose(s), 0);
    EXPECT_EQ(written_to(DOS_STDOUT), "before");  // flushed at the close
    fake_dos::writes.clear();
    struct closed_call {
        const char *what;
        int result;
    } const calls[] = {
        {"getchar", getchar()},
        {"fgetc(stdin)", fgetc(stdin)},
        {"ungetc", ungetc('x', stdin)},
        {"putchar", putchar('x')},
        {"puts", puts("x")},
        {"fputs(stdout)", fputs("x", stdout)},
        {"printf", print("x")},
        {"fprintf(stderr)", fprintf(stderr, "x")},
        {"fclose(stdout)", fclose(stdout)},
        {"fflush(stderr)", fflush(stderr)},
    };
    for (const closed_call &c : calls)
        EXPECT_LT(c.result, 0) << c.what;
    EXPECT_EQ(errno, EBADF);
    EXPECT_TRUE(fake_dos::writes.empty());
    for (const uint8_t call : fake_dos::file_calls)
        EXPECT_NE(call, DOS_CLOSE);
    streams_close_all();  // exit's closing finds them closed
}

TEST_F(stdio, freopen_moves_a_stream_to_another_file_or_mode)
{
    // stdout onto a file: printf and the stream functions follow it.
    print("console ");
    ASSERT_EQ(freopen("OUT", "w", stdout), stdout);
    EXPECT_EQ(written_to(DOS_STDOUT), "console ");
    print("%s\n", "to the file");
    puts("and more");
    fclose(stdout);
    EXPECT_EQ(contents("OUT"), "to the file\r\nand more\r\n");

    // stdin from a file, then (no name) the same file in binary.
    contents("IN") = "a\r\nb";
    ASSERT_EQ(freopen("IN", "r", stdin), stdin);
    EXPECT_EQ(getchar(), 'a');
    EXPECT_EQ(getchar(), '\n');
    ASSERT_EQ(freopen(nullptr, "rb", stdin), stdin);
    EXPECT_EQ(getchar(), 'b');  // the position kept, nothing read ahead lost

    // No name: stdout binary, on its handle, the file not cut.
    restart();
    fake_dos::writes.clear();
    ASSERT_EQ(freopen(nullptr, "wb", stdout), stdout);
    print("raw\n");
    fflush(stdout);
    EXPECT_EQ(written_to(DOS_STDOUT), "raw\n");

    struct failure {
        const char *path, *mode;
        int error;
    } const failures[] = {
        {"MISSING", "r", ENOENT}, {"OUT", "rw", EINVAL},
        {nullptr, "r", EBADF},  // a write stream cannot be made to read
        {nullptr, "q", EINVAL},   {"", "w", ENOENT},
    };
    for (const failure &f : failures) {
        FILE *s = fopen("S", "w");
        errno = 0;
        EXPECT_EQ(freopen(f.path, f.mode, s), nullptr) << (f.path ? f.path : "NULL") << ' ' << f.mode;
        EXPECT_EQ(errno, f.error) << (f.path ? f.path : "NULL") << ' ' << f.mode;
        EXPECT_EQ(fputs("x", s), EOF);  // left closed
        errno = 0;
        EXPECT_EQ(freopen(nullptr, "w", s), nullptr);
        EXPECT_EQ(errno, EBADF);
    }
    EXPECT_EQ(fake_dos::handles.size(), 0u);  // nothing left open on the way
    EXPECT_EQ(contents("S"), "");
}

TEST_F(stdio, tmpnam_names_free_files_and_tmpfile_s_file_goes_at_its_close)
{
    char name[L_tmpnam];
    ASSERT_EQ(tmpnam(name), name);
    ASSERT_EQ(strlen(name), size_t(L_tmpnam - 1));
    EXPECT_EQ(std::string(name, 3) + std::string(name + 8), "TMP.TMP");
    const int number = std::stoi(std::string(name + 3));
    // The next two names taken by files: the one after them comes.
    char taken[2][L_tmpnam];
    for (int i = 0; i < 2; i++) {
        host_snprintf(taken[i], L_tmpnam, "TMP%05d.TMP", (number + 1 + i) % TMP_MAX);
        contents(taken[i]) = "in use";
    }
    const char *next = tmpnam(nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::stoi(std::string(next + 3)), (number + 3) % TMP_MAX);
    EXPECT_EQ(fake_dos::files.size(), 2u);  // tmpnam makes no file

    FILE *t = tmpfile();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(fake_dos::files.size(), 3u);
    EXPECT_EQ(fputs("a\nb", t), 0);
    rewind(t);
    char back[8] = {};
    EXPECT_EQ(fread(back, 1, sizeof back, t), 3u);
    EXPECT_STREQ(back, "a\nb");  // binary
    EXPECT_EQ(fclose(t), 0);
    EXPECT_EQ(fake_dos::files.size(), 2u);

    FILE *at_exit = tmpfile();
    fputs("x", at_exit);
    streams_close_all();
    EXPECT_EQ(fake_dos::files.size(), 2u);

    fake_dos::fail_next = DOS_ERR_ACCESS_DENIED;  // the name's check refused: passed over
    EXPECT_NE(tmpnam(nullptr), nullptr);
}

TEST_F(stdio, fgetpos_and_fsetpos_return_to_a_position_and_rewind_clears_the_indicators)
{
    contents("F") = "abc\r\ndef";
    FILE *f = fopen("F", "r");
    char line[8];
    fgets(line, sizeof line, f);
    fpos_t second;
    ASSERT_EQ(fgetpos(f, &second), 0);
    EXPECT_EQ(read_chars(f), "def");
    EXPECT_EQ(fsetpos(f, &second), 0);
    EXPECT_FALSE(feof(f));
    EXPECT_EQ(read_chars(f), "def");
    fputc('x', f);  // the error indicator: not open for writing
    EXPECT_TRUE(ferror(f));
    rewind(f);
    EXPECT_FALSE(ferror(f));
    EXPECT_FALSE(feof(f));
    EXPECT_EQ(fgetc(f), 'a');

    errno = 0;
    EXPECT_NE(fgetpos(f, nullptr), 0);
    EXPECT_EQ(errno, EINVAL);
    fclose(f);
    errno = 0;
    EXPECT_NE(fgetpos(f, &second), 0);
    EXPECT_EQ(errno, EBADF);
    EXPECT_NE(fsetpos(f, &second), 0);
}

TEST_F(stdio, the_string_printfs_match_glibc_s_snprintf)
{
    struct format_case {
        const char *format;
        size_t size;
    } const cases[] = {
        {"%d|%5.2f|%s", 64}, {"%d|%5.2f|%s", 5}, {"%d|%5.2f|%s", 1}, {"%d|%5.2f|%s", 0}, {"", 4},
        {"%%%c%%", 3},
    };
    for (const format_case &c : cases) {
        char ours[64], glibc[64];
        memset(ours, '#', sizeof ours);
        memset(glibc, '#', sizeof glibc);
        const int ours_count = snprintf(ours, c.size, c.format, -12, 3.14159, "text");
        const int glibc_count = host_snprintf(glibc, c.size, c.format, -12, 3.14159, "text");
        EXPECT_EQ(ours_count, glibc_count) << c.format << ' ' << c.size;
        EXPECT_EQ(std::string(ours, sizeof ours), std::string(glibc, sizeof glibc))
            << c.format << ' ' << c.size;
    }
    EXPECT_EQ(snprintf(nullptr, 0, "%s-%d", "abc", 12345), 9);
    EXPECT_EQ(snprintf(nullptr, 10, "%d", 7), 1);  // a NULL buffer holds nothing
    char big[32];
    EXPECT_EQ(sprintf(big, "%s=%x", "key", 255u), 6);
    EXPECT_STREQ(big, "key=ff");
}

TEST_F(stdio, strerror_and_perror_say_what_glibc_says)
{
    for (const int number :
         {0, ENOENT, EIO, EBADF, ENOMEM, EACCES, EEXIST, EXDEV, EINVAL, EMFILE, ENOSPC, EROFS, EDOM, ERANGE,
          ENAMETOOLONG, ENOTTY, E2BIG, EOVERFLOW, EILSEQ, 200, 99999, -1, INT_MIN,
          // POSIX's other names (std::errc's), which no DOS call gives.
          EPERM, ESRCH, EINTR, ENXIO, ENOEXEC, ECHILD, EAGAIN, EFAULT, EBUSY, ENODEV, ENOTDIR, EISDIR, ENFILE,
          ETXTBSY, EFBIG, ESPIPE, EMLINK, EPIPE, EDEADLK, ENOLCK, ENOSYS, ENOTEMPTY, ELOOP, ENOMSG, EIDRM,
          ENOSTR, ENODATA, ETIME, ENOSR, ENOLINK, EPROTO, EMULTIHOP, EBADMSG, ENOTSOCK, EDESTADDRREQ,
          EMSGSIZE, EPROTOTYPE, ENOPROTOOPT, EPROTONOSUPPORT, EOPNOTSUPP, EAFNOSUPPORT, EADDRINUSE,
          EADDRNOTAVAIL, ENETDOWN, ENETUNREACH, ENETRESET, ECONNABORTED, ECONNRESET, ENOBUFS, EISCONN,
          ENOTCONN, ETIMEDOUT, ECONNREFUSED, EHOSTUNREACH, EALREADY, EINPROGRESS, ESTALE, EDQUOT, ECANCELED,
          EOWNERDEAD, ENOTRECOVERABLE})
        EXPECT_STREQ(strerror(number), host_strerror(number)) << number;

    errno = ENOENT;
    perror("PROG.COM");
    errno = EACCES;
    perror(nullptr);
    errno = 0;
    perror("");
    EXPECT_EQ(written_to(DOS_STDERR),
              "PROG.COM: No such file or directory\r\nPermission denied\r\nSuccess\r\n");
}

}  // namespace
