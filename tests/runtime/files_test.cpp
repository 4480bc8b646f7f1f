// The DOS runtime's file functions over the scripted DOS's files: mode
// strings, DOS text both ways, buffering, positions, the standard streams,
// and every error with its errno.

#include "fake_dos.h"
#include "stdout.h"

#include <platform/pc/dos.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "runtime_stdio.h"
#include "stream.h"

namespace {

// Runs the runtime's stdio calls against an in-memory DOS and checks both sides: what the C caller
// gets back, and which bytes and calls reached DOS. A test puts bytes into a file through
// contents(), works on it through a FILE pointer, then compares the same entry again, usually
// after fclose or fflush because small writes wait in the stream's buffer. The stream table,
// stdout's buffer, errno and the scripted DOS are shared by the whole program and outlive a test,
// so the fixture closes and flushes first and resets the DOS afterwards.
class files : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closing and flushing can still write bytes through the scripted DOS, so both come before
        // the reset. In the other order, leftovers of an earlier test would land in the files and
        // call logs this test examines.
        streams_close_all();
        stdout_flush();
        fake_dos::reset();
        // Cleared last, since the closing and flushing above may set it.
        errno = 0;
    }
    void TearDown() override { streams_close_all(); }

    // Indexing creates an empty entry for a name that is not there, so this cannot show that a
    // file is missing; tests of absence use files.count() instead.
    static std::string &contents(const char *name) { return fake_dos::files[name].bytes; }

    // Every file the runtime wrote through DOS, in order, one entry a call.
    static std::vector<size_t> file_write_sizes()
    {
        std::vector<size_t> sizes;
        // DOS keeps handles 0 to 4 for its predefined devices, so a handle of 5 or more is a file
        // the test opened and anything written to stdout or stderr is left out.
        for (const fake_dos::write_call &w : fake_dos::writes)
            if (w.handle >= 5)
                sizes.push_back(w.bytes.size());
        return sizes;
    }

    static std::string read_all(FILE *f)
    {
        std::string all;
        char piece[100];
        size_t got;
        // A count of 0 ends the loop at the end of the file and on an error alike, so callers that
        // care ask feof and ferror afterwards.
        while ((got = fread(piece, 1, sizeof piece, f)) > 0)
            all.append(piece, got);
        return all;
    }
};

TEST_F(files, modes_give_dos_the_access_and_the_writes_c_describes)
{
    struct mode_case {
        const char *mode;
        uint8_t access;             // what DOS opened the file with
        const char *after_writing;  // the file after "x\n" and fclose
    } const cases[] = {
        {"r+", DOS_OPEN_READ_WRITE, "x\r\n\ncd"},
        {"r+b", DOS_OPEN_READ_WRITE, "x\n\r\ncd"},
        {"rb+", DOS_OPEN_READ_WRITE, "x\n\r\ncd"},
        {"w", DOS_OPEN_READ_WRITE, "x\r\n"},  // function 3Ch's handle
        {"wb", DOS_OPEN_READ_WRITE, "x\n"},
        {"w+b", DOS_OPEN_READ_WRITE, "x\n"},
        {"a", DOS_OPEN_WRITE, "ab\r\ncdx\r\n"},
        {"ab", DOS_OPEN_WRITE, "ab\r\ncdx\n"},
        {"a+", DOS_OPEN_READ_WRITE, "ab\r\ncdx\r\n"},
        {"ab+", DOS_OPEN_READ_WRITE, "ab\r\ncdx\n"},
    };
    for (const mode_case &c : cases) {
        // Starting afresh for each mode leaves this round's file as the only open handle, which is
        // what makes handles.begin() below the stream's own.
        fake_dos::reset();
        // The six bytes show where a write lands and how long it is. In "r+", "x\n" goes out as
        // three bytes over "ab\r" and leaves "\ncd"; in "r+b" it is two bytes over "ab" and leaves
        // "\r\ncd". The "w" modes empty the file first, and the "a" modes add after "cd".
        contents("F") = "ab\r\ncd";
        FILE *f = fopen("F", c.mode);
        ASSERT_NE(f, nullptr) << c.mode;
        ASSERT_EQ(fake_dos::handles.size(), 1u);
        EXPECT_EQ(fake_dos::handles.begin()->second.access, c.access) << c.mode;
        EXPECT_EQ(fwrite("x\n", 1, 2, f), 2u) << c.mode;
        EXPECT_EQ(fclose(f), 0) << c.mode;
        EXPECT_EQ(contents("F"), c.after_writing) << c.mode;
        EXPECT_TRUE(fake_dos::handles.empty()) << c.mode;
    }
}

TEST_F(files, a_mode_string_c_does_not_define_is_einval_before_any_dos_call)
{
    contents("F") = "kept";
    for (const char *mode : {"", "x", "R", "rw", "r++", "rbb", "br", "+r", "rt", "wx", "r+b+", "a b"}) {
        errno = 0;
        EXPECT_EQ(fopen("F", mode), nullptr) << '"' << mode << '"';
        EXPECT_EQ(errno, EINVAL) << '"' << mode << '"';
    }
    // Several of the strings begin with a valid letter. Had "wx" been acted on at its "w", the
    // file would have been emptied before the rest was refused, so the whole string has to be
    // checked before DOS hears of it.
    EXPECT_TRUE(fake_dos::file_calls.empty());
    EXPECT_EQ(contents("F"), "kept");
}

TEST_F(files, a_stream_refuses_the_direction_it_was_not_opened_for)
{
    contents("F") = "abc";
    FILE *r = fopen("F", "r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(fwrite("x", 1, 1, r), 0u);
    EXPECT_EQ(errno, EBADF);
    EXPECT_TRUE(ferror(r));
    EXPECT_EQ(fputs("x", r), EOF);
    FILE *w = fopen("G", "w");
    ASSERT_NE(w, nullptr);
    char c;
    errno = 0;
    EXPECT_EQ(fread(&c, 1, 1, w), 0u);
    EXPECT_EQ(errno, EBADF);
    // Room for the NUL alone asks for no byte from the file, yet the answer is still null: the
    // direction is checked before the size. On a readable stream the same size succeeds, as the
    // fgets test shows.
    EXPECT_EQ(fgets(&c, 1, w), nullptr);
    EXPECT_EQ(contents("F"), "abc");
}

TEST_F(files, text_streams_write_line_feeds_as_cr_lf_and_binary_streams_as_they_are)
{
    // The translation puts a CR before every LF without looking at what precedes it, so "cr\r\n"
    // gains a second CR. In the last case the added CR takes the buffer's final byte and the LF
    // has to follow in the next piece.
    struct text_case {
        std::string written, text_file, binary_file;
    } const cases[] = {
        {"a\nb\n", "a\r\nb\r\n", "a\nb\n"},
        {"\n\n", "\r\n\r\n", "\n\n"},
        {"cr\r\n", "cr\r\r\n", "cr\r\n"},
        {std::string(STREAM_BUFFER_BYTES - 1, 'x') + "\n", std::string(STREAM_BUFFER_BYTES - 1, 'x') + "\r\n",
         std::string(STREAM_BUFFER_BYTES - 1, 'x') + "\n"},  // the CR LF across a buffer's edge
    };
    for (const text_case &c : cases) {
        for (const bool binary : {false, true}) {
            FILE *f = fopen("F", binary ? "wb" : "w");
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(fwrite(c.written.data(), 1, c.written.size(), f), c.written.size());
            EXPECT_EQ(fclose(f), 0);
            EXPECT_EQ(contents("F"), binary ? c.binary_file : c.text_file);
        }
    }
}

TEST_F(files, text_streams_read_cr_lf_as_a_line_feed_and_keep_a_lone_cr)
{
    const std::string edge(STREAM_BUFFER_BYTES - 1, 'x');
    // A CR is dropped only when an LF directly follows: in "\r\r\n\n" the second CR goes and the
    // first stays. When the CR is the last byte read, the stream must look at the next read before
    // it can decide, and a CR with nothing after it must still be delivered.
    struct read_case {
        std::string file, text;
    } const cases[] = {
        {"a\r\nb", "a\nb"},
        {"a\rb", "a\rb"},
        {"a\r", "a\r"},
        {"\r\r\n\n", "\r\n\n"},
        {edge + "\r\ny", edge + "\ny"},  // the CR the buffer's last byte, the LF the next read's first
        {edge + "\rz", edge + "\rz"},
        {edge + "\r", edge + "\r"},
    };
    for (const read_case &c : cases) {
        contents("F") = c.file;
        FILE *t = fopen("F", "r");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(read_all(t), c.text);
        EXPECT_TRUE(feof(t));
        EXPECT_FALSE(ferror(t));
        fclose(t);
        FILE *b = fopen("F", "rb");
        EXPECT_EQ(read_all(b), c.file);
        fclose(b);
    }
}

TEST_F(files, fgets_reads_lines_across_buffer_edges)
{
    // Lines ending just before, on and after the buffer's edges, an empty
    // one, and a last one without a line end.
    std::vector<std::string> lines;
    std::string file;
    for (const size_t length :
         {size_t(STREAM_BUFFER_BYTES - 2), size_t(STREAM_BUFFER_BYTES - 1), size_t(STREAM_BUFFER_BYTES),
          size_t(0), size_t(STREAM_BUFFER_BYTES + 1), size_t(1)}) {
        // A different letter for each line makes a piece taken from the wrong line visible in the
        // comparison.
        const std::string line(length, char('a' + lines.size()));
        lines.push_back(line + "\n");
        file += line + "\r\n";
    }
    lines.push_back("end");
    file += "end";
    contents("F") = file;
    FILE *f = fopen("F", "r");
    ASSERT_NE(f, nullptr);
    std::vector<char> line(3 * STREAM_BUFFER_BYTES);
    for (const std::string &expected : lines) {
        // Both sides are char pointers, so this compares addresses: fgets must return the very
        // buffer it was given. The text is compared on the next line.
        ASSERT_EQ(fgets(line.data(), int(line.size()), f), line.data());
        EXPECT_EQ(std::string(line.data()), expected);
    }
    EXPECT_EQ(fgets(line.data(), int(line.size()), f), nullptr);
    EXPECT_TRUE(feof(f));

    // A line longer than the room comes in pieces of size - 1.
    contents("G") = "abcdefg\r\nh";
    FILE *g = fopen("G", "r");
    char piece[4];
    std::vector<std::string> pieces;
    while (fgets(piece, sizeof piece, g))
        pieces.push_back(piece);
    // With room for four, three characters come at a time. CR LF has already become one "\n" when
    // it is counted, so the third piece is "g\n", and the line end stops it before "h".
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "def", "g\n", "h"}));
    char one = 'x';
    // The file is at its end here, and the call succeeds all the same because nothing has to be
    // read.
    EXPECT_EQ(fgets(&one, 1, g), &one);  // room for the NUL alone
    EXPECT_EQ(one, '\0');
}

TEST_F(files, small_writes_wait_in_the_buffer_and_large_binary_ones_go_straight_to_dos)
{
    FILE *f = fopen("F", "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fwrite("0123456789", 1, 10, f), 10u);
    EXPECT_TRUE(file_write_sizes().empty());
    EXPECT_EQ(fflush(f), 0);
    EXPECT_EQ(file_write_sizes(), std::vector<size_t>{10});

    // 100,000 bytes: the buffer's 3 bytes first, then calls of at most 32 KB.
    std::string big(100000, '\0');
    // Adding i / 256 keeps the pattern from repeating every 256 bytes. Bytes 32,768 apart differ
    // by 128, so a 32 KB piece written twice or swapped with its neighbour would not match.
    for (size_t i = 0; i < big.size(); i++)
        big[i] = char(i * 7 + i / 256);
    fake_dos::writes.clear();
    fwrite("abc", 1, 3, f);
    EXPECT_EQ(fwrite(big.data(), 1, big.size(), f), big.size());
    // The three waiting bytes must go first to keep the order. Three calls of 32,768 make 98,304,
    // which leaves 1,696 of the 100,000.
    EXPECT_EQ(file_write_sizes(), (std::vector<size_t>{3, 32768, 32768, 32768, 1696}));
    EXPECT_EQ(fclose(f), 0);
    EXPECT_EQ(contents("F"), "0123456789abc" + big);

    FILE *r = fopen("F", "rb");
    std::string back(big.size() + 13, '\0');
    EXPECT_EQ(fread(back.data(), 1, back.size(), r), back.size());
    EXPECT_EQ(back, contents("F"));
    // Reading exactly up to the last byte does not set the end; only the next read, which finds
    // nothing, does.
    EXPECT_FALSE(feof(r));
    char past;
    EXPECT_EQ(fread(&past, 1, 1, r), 0u);
    EXPECT_TRUE(feof(r));
    EXPECT_EQ(fread(back.data(), 4, 2, r), 0u);

    // Whole elements only: 10 bytes left are two of 4.
    fseek(r, -10, SEEK_END);
    EXPECT_EQ(fread(back.data(), 4, 3, r), 2u);
}

TEST_F(files, a_text_stream_writes_in_pieces_no_larger_than_its_buffer)
{
    FILE *f = fopen("F", "w");
    // Every byte doubles in text mode, so three buffers of input become six of output and the
    // stream has to empty its buffer several times within one fwrite.
    const std::string lines(3 * STREAM_BUFFER_BYTES, '\n');
    EXPECT_EQ(fwrite(lines.data(), 1, lines.size(), f), lines.size());
    EXPECT_EQ(fclose(f), 0);
    for (const size_t size : file_write_sizes())
        EXPECT_LE(size, size_t(STREAM_BUFFER_BYTES));
    std::string expected;
    for (size_t i = 0; i < lines.size(); i++)
        expected += "\r\n";
    EXPECT_EQ(contents("F"), expected);
}

TEST_F(files, dos_errors_reach_errno)
{
    struct error_case {
        uint8_t dos;
        int error;
    } const cases[] = {
        {DOS_ERR_FILE_NOT_FOUND, ENOENT},      {DOS_ERR_PATH_NOT_FOUND, ENOENT},
        {DOS_ERR_TOO_MANY_OPEN_FILES, EMFILE}, {DOS_ERR_ACCESS_DENIED, EACCES},
        {DOS_ERR_INVALID_HANDLE, EBADF},       {DOS_ERR_INVALID_ACCESS, EINVAL},
        {DOS_ERR_INVALID_DRIVE, ENOENT},       {DOS_ERR_NOT_SAME_DEVICE, EXDEV},
        {DOS_ERR_WRITE_PROTECTED, EROFS},      {DOS_ERR_SHARING_VIOLATION, EACCES},
        {DOS_ERR_FILE_EXISTS, EEXIST},         {DOS_ERR_FAIL_ON_INT24, EIO},
        {DOS_ERR_GENERAL_FAILURE, EIO},        {0x15, EIO},  // drive not ready
    };
    contents("F") = "abc";
    for (const error_case &c : cases) {
        // The failure is used up by the next DOS call, so it is set right before the call under
        // test. Were it to stay, the fopen after this loop would fail too.
        fake_dos::fail_next = c.dos;
        errno = 0;
        EXPECT_EQ(fopen("F", "r"), nullptr) << int(c.dos);
        EXPECT_EQ(errno, c.error) << int(c.dos);
    }
    // And from a read, a write, a close and a seek.
    FILE *f = fopen("F", "r+b");
    char c;
    // Past the first read, which asks DOS once what the handle is (NUL?).
    fread(&c, 1, 1, f);
    // Going back to the start discards what was read ahead. Without this the next fread could be
    // served from the buffer and would not meet the failure set below.
    rewind(f);
    fake_dos::fail_next = DOS_ERR_WRITE_PROTECTED;
    EXPECT_EQ(fread(&c, 1, 1, f), 0u);
    EXPECT_EQ(errno, EROFS);
    EXPECT_TRUE(ferror(f));
    EXPECT_FALSE(feof(f));
    clearerr(f);
    EXPECT_FALSE(ferror(f));
    fake_dos::fail_next = DOS_ERR_INVALID_HANDLE;
    EXPECT_EQ(fseek(f, 1, SEEK_SET), -1);
    EXPECT_EQ(errno, EBADF);
    // The byte only enters the buffer, so the failure set next is met by fflush, which has to pass
    // it on to the caller.
    fwrite("x", 1, 1, f);
    fake_dos::fail_next = DOS_ERR_ACCESS_DENIED;
    EXPECT_EQ(fflush(f), EOF);
    EXPECT_EQ(errno, EACCES);
    fake_dos::fail_next = DOS_ERR_INVALID_HANDLE;
    EXPECT_EQ(fclose(f), EOF);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(files, a_full_disk_is_an_error_never_a_success)
{
    // Buffered: fwrite takes the bytes, the flush at fclose finds the disk full.
    fake_dos::disk_free = 10;
    FILE *f = fopen("F", "wb");
    EXPECT_EQ(fwrite(std::string(100, 'a').data(), 1, 100, f), 100u);
    EXPECT_EQ(fclose(f), EOF);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(contents("F"), std::string(10, 'a'));

    // Written directly: the count says what reached the disk.
    fake_dos::disk_free = 5000;
    FILE *g = fopen("G", "wb");
    const std::string big(10000, 'b');
    errno = 0;
    // DOS reports a full disk by taking fewer bytes than asked. The stream has to notice the short
    // count, set ENOSPC and return the 5,000 that arrived.
    EXPECT_EQ(fwrite(big.data(), 1, big.size(), g), 5000u);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(ferror(g));
    EXPECT_EQ(fwrite(big.data(), 100, 100, g), 0u);  // of whole elements
    EXPECT_EQ(fputs("more", g), 0);                  // buffered, and lost at the flush:
    EXPECT_EQ(fflush(g), EOF);
    EXPECT_EQ(fprintf(g, "%s", big.c_str()), -1);  // printed, flushed, cut short
    EXPECT_EQ(contents("G"), big.substr(0, 5000));
}

// DOSBox takes a first write to a file of 0 bytes on a full disk and puts
// it over the root directory: with no cluster free, no such write reaches
// DOS.  The drive's free clusters are asked once per file, on its name's
// drive; a file with bytes of its own is still written in place.
TEST_F(files, a_first_write_to_an_empty_file_on_a_full_disk_never_reaches_dos)
{
    contents("E:\\OLD") = "old bytes";
    fake_dos::disk_free = 0;
    FILE *direct = fopen("E:\\NEW", "wb");
    const std::string big(5000, 'b');
    EXPECT_EQ(fwrite(big.data(), 1, big.size(), direct), 0u);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_TRUE(ferror(direct));
    FILE *buffered = fopen("b:new", "w");
    EXPECT_EQ(fputs("line\n", buffered), 0);
    errno = 0;
    EXPECT_EQ(fclose(buffered), EOF);
    EXPECT_EQ(errno, ENOSPC);
    FILE *old = fopen("E:\\OLD", "r+");
    EXPECT_EQ(fputs("new", old), 0);
    EXPECT_EQ(fclose(old), 0);
    // The single write is the one to OLD, which replaces "old" in place and needs no new cluster.
    // The two empty files are refused before DOS is asked to write.
    EXPECT_EQ(std::count(fake_dos::file_calls.begin(), fake_dos::file_calls.end(), DOS_WRITE), 1);
    EXPECT_EQ(contents("E:\\OLD"), "new bytes");
    EXPECT_EQ(contents("b:new"), "");
    // Drives count from 1 for A, so E is 5 and the lower-case b is 2. The order is that of the
    // first attempts to write, and the buffered stream makes its attempt only at fclose.
    EXPECT_EQ(fake_dos::free_space_drives, (std::vector<uint8_t>{5, 2, 5}));

    // With room, one question a file however many writes it makes.
    fake_dos::disk_free = fake_dos::no_limit;
    fake_dos::free_space_drives.clear();
    // The earlier refusal is not remembered: this stream asks again and now finds room. That
    // answer is kept, so the second write asks nothing.
    EXPECT_EQ(fwrite(big.data(), 1, big.size(), direct), big.size());
    EXPECT_EQ(fwrite(big.data(), 1, big.size(), direct), big.size());
    fclose(direct);
    EXPECT_EQ(contents("E:\\NEW"), big + big);
    EXPECT_EQ(fake_dos::free_space_drives, std::vector<uint8_t>{5});
}

// DOSBox's NUL gives zeros to a read; from the stream it is the end of the
// file, asked once.
TEST_F(files, the_nul_device_reads_as_the_end_of_the_file)
{
    fake_dos::files["NUL"].nul = true;
    fake_dos::files["NUL"].device = true;
    FILE *nul = fopen("NUL", "rb");
    char piece[16];
    EXPECT_EQ(fread(piece, 1, sizeof piece, nul), 0u);
    EXPECT_TRUE(feof(nul));
    clearerr(nul);
    EXPECT_EQ(fgetc(nul), EOF);
    EXPECT_EQ(fread(piece, 1, sizeof piece, nul), 0u);
    // clearerr took the end mark away, so the later reads had to decide anew. They used the
    // remembered answer about the device: one question and no read in all.
    EXPECT_EQ(std::count(fake_dos::file_calls.begin(), fake_dos::file_calls.end(), DOS_IOCTL), 1);
    EXPECT_EQ(std::count(fake_dos::file_calls.begin(), fake_dos::file_calls.end(), DOS_READ), 0);
    fclose(nul);
}

TEST_F(files, read_only_and_missing_files_are_refused_with_their_errno)
{
    fake_dos::files["RO"] = {"data", true};
    struct open_case {
        const char *path, *mode;
        int error;  // 0: opens
    } const cases[] = {
        {"RO", "r", 0},        {"RO", "rb", 0},        {"RO", "r+", EACCES},
        {"RO", "w", EACCES},   {"RO", "a", EACCES},    {"RO", "a+b", EACCES},
        {"NONE", "r", ENOENT}, {"NONE", "r+", ENOENT}, {"NONE", "a", 0},  // "a" makes it
    };
    // Order matters in the table: the "a" row creates NONE, so it must follow the rows that expect
    // it missing. Rows that open also require errno to stay 0.
    for (const open_case &c : cases) {
        errno = 0;
        FILE *f = fopen(c.path, c.mode);
        EXPECT_EQ(f != nullptr, c.error == 0) << c.path << ' ' << c.mode;
        EXPECT_EQ(errno, c.error) << c.path << ' ' << c.mode;
        if (f)
            fclose(f);
    }
    EXPECT_EQ(fake_dos::files["RO"].bytes, "data");
    EXPECT_EQ(remove("RO"), -1);
    EXPECT_EQ(errno, EACCES);
}

TEST_F(files, names_dos_cannot_take_are_refused_before_any_dos_call)
{
    errno = 0;
    EXPECT_EQ(fopen("", "r"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // FILENAME_MAX counts the terminating NUL, so a name of one character less is the longest that
    // fits.
    const std::string longest(FILENAME_MAX - 1, 'N'), too_long(FILENAME_MAX, 'N');
    EXPECT_EQ(fopen(too_long.c_str(), "w"), nullptr);
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(remove(too_long.c_str()), -1);
    EXPECT_EQ(rename("A", too_long.c_str()), -1);
    EXPECT_TRUE(fake_dos::file_calls.empty());
    FILE *f = fopen(longest.c_str(), "w");
    EXPECT_NE(f, nullptr);
}

TEST_F(files, ftell_and_fseek_count_the_file_s_bytes_both_ways)
{
    contents("F") = "abcdef";
    FILE *f = fopen("F", "rb");
    char two[2];
    fread(two, 1, 2, f);
    EXPECT_EQ(ftell(f), 2);  // though the whole file was read ahead
    // The step counts from the caller's position 2, not from where reading ahead left DOS, so it
    // arrives at 3.
    EXPECT_EQ(fseek(f, 1, SEEK_CUR), 0);
    EXPECT_EQ(ftell(f), 3);
    fread(two, 1, 1, f);
    EXPECT_EQ(two[0], 'd');
    EXPECT_EQ(fseek(f, -2, SEEK_END), 0);
    EXPECT_EQ(read_all(f), "ef");
    EXPECT_TRUE(feof(f));
    EXPECT_EQ(fseek(f, 0, SEEK_SET), 0);
    EXPECT_FALSE(feof(f));  // a seek clears the end
    EXPECT_EQ(read_all(f), "abcdef");

    // Before the start, or an origin C does not have: EINVAL, and the
    // position stays, read ahead or not.
    fseek(f, 3, SEEK_SET);
    fread(two, 1, 1, f);
    // Position 4 of a 6-byte file makes the three offsets aim at -1. Counted from DOS's own
    // position at the end, -5 would give 1 and wrongly succeed. Origin 3 is none of C's three.
    for (const auto &[offset, origin] :
         {std::pair{-1L, SEEK_SET}, {-5L, SEEK_CUR}, {-7L, SEEK_END}, {0L, 3}}) {
        errno = 0;
        EXPECT_EQ(fseek(f, offset, origin), -1) << offset << ' ' << origin;
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(ftell(f), 4);
    }
    EXPECT_EQ(read_all(f), "ef");
    fclose(f);

    // Writing: what waits in the buffer counts; past the end, a write
    // leaves zeros between.
    FILE *w = fopen("W", "wb");
    fwrite("12345", 1, 5, w);
    EXPECT_EQ(ftell(w), 5);
    EXPECT_EQ(fseek(w, 8, SEEK_SET), 0);
    fwrite("9", 1, 1, w);
    EXPECT_EQ(ftell(w), 9);
    fclose(w);
    // The explicit length is needed because the string holds NULs. An octal escape takes at most
    // three digits, so "\0009" is one NUL followed by the character 9.
    EXPECT_EQ(contents("W"), std::string("12345\0\0\0009", 9));

    // Text: CR LF counts two, and the position found goes back there.
    contents("T") = "a\r\nb\r\nc";
    FILE *t = fopen("T", "r");
    char line[8];
    fgets(line, sizeof line, t);
    const long after_first = ftell(t);
    EXPECT_EQ(after_first, 3);
    fgets(line, sizeof line, t);
    EXPECT_EQ(fseek(t, after_first, SEEK_SET), 0);
    EXPECT_EQ(read_all(t), "b\nc");
    FILE *tw = fopen("TW", "w");
    fputs("a\nb", tw);
    EXPECT_EQ(ftell(tw), 4);
}

TEST_F(files, update_streams_switch_between_reading_and_writing_at_the_position)
{
    contents("F") = "abcdef";
    FILE *f = fopen("F", "r+b");
    char two[2];
    fread(two, 1, 2, f);
    // C asks for a seek or flush between reading and writing; this stream does without. It must
    // first move DOS back over the four bytes read ahead, or "XY" would land after "f".
    fwrite("XY", 1, 2, f);  // at 2, not where the read ahead left DOS
    EXPECT_EQ(ftell(f), 4);
    fread(two, 1, 2, f);  // after the write: its bytes go out first
    EXPECT_EQ(std::string(two, 2), "ef");
    fseek(f, 0, SEEK_SET);
    EXPECT_EQ(read_all(f), "abXYef");
    fclose(f);
    EXPECT_EQ(contents("F"), "abXYef");
}

TEST_F(files, append_streams_write_at_the_end_wherever_they_were)
{
    contents("F") = "abc";
    FILE *f = fopen("F", "a+b");
    EXPECT_EQ(ftell(f), 3);
    fseek(f, 0, SEEK_SET);
    char one;
    fread(&one, 1, 1, f);
    EXPECT_EQ(one, 'a');
    fwrite("Z", 1, 1, f);
    fflush(f);
    // The file grows behind the stream's back, so a remembered end of 4 would be out of date and
    // the next write would cover the "!". The end has to be found again for that write.
    contents("F") += "!";                                                             // someone else's write
    fwrite(std::string(STREAM_BUFFER_BYTES, 'q').data(), 1, STREAM_BUFFER_BYTES, f);  // directly
    fclose(f);
    EXPECT_EQ(contents("F"), "abcZ!" + std::string(STREAM_BUFFER_BYTES, 'q'));
}

TEST_F(files, ftell_of_an_append_stream_counts_from_the_end_as_soon_as_it_writes)
{
    struct append_case {
        const char *mode;
        const char *written;
        long position;  // glibc's answers for a 10-byte file
    } cases[] = {
        {"ab", "xy", 12},
        {"a+b", "xy", 12},
        {"a", "x\n", 13},
        {"a+", "x\n", 13},
    };
    for (const append_case &c : cases) {
        // Called by hand to give each mode closed streams and an empty DOS, as a test of its own
        // would have.
        SetUp();
        contents("F") = "0123456789";
        FILE *f = fopen("F", c.mode);
        ASSERT_NE(f, nullptr) << c.mode;
        EXPECT_EQ(fseek(f, 0, SEEK_SET), 0);
        EXPECT_EQ(ftell(f), 0) << c.mode;
        fputs(c.written, f);
        EXPECT_EQ(ftell(f), c.position) << c.mode;
        fputs(c.written, f);
        // The second write adds as much as the first: 12 becomes 14 in binary, and 13 becomes 16
        // in text, where the line feed counts as two bytes. Flushing below must not change the
        // answer.
        EXPECT_EQ(ftell(f), 2 * c.position - 10) << c.mode;
        EXPECT_EQ(fflush(f), 0);
        EXPECT_EQ(ftell(f), 2 * c.position - 10) << c.mode;
        fclose(f);
    }
}

TEST_F(files, exit_s_closing_keeps_what_every_stream_held)
{
    FILE *a = fopen("A", "w");
    FILE *b = fopen("B", "wb");
    fputs("one\n", a);
    fputs("two\n", b);
    EXPECT_EQ(contents("A"), "");
    streams_close_all();
    EXPECT_EQ(contents("A"), "one\r\n");
    EXPECT_EQ(contents("B"), "two\n");
    EXPECT_TRUE(fake_dos::handles.empty());
    errno = 0;
    EXPECT_EQ(fputs("late", a), EOF);  // a closed stream is refused, not reused
    EXPECT_EQ(errno, EBADF);
}

TEST_F(files, the_streams_run_out_at_fopen_max)
{
    std::vector<FILE *> open;
    // The standard streams do not use up this number: FOPEN_MAX files open beside them.
    for (int i = 0; i < FOPEN_MAX; i++) {
        open.push_back(fopen(("F" + std::to_string(i)).c_str(), "w"));
        ASSERT_NE(open.back(), nullptr) << i;
    }
    EXPECT_EQ(fopen("ONE_MORE", "w"), nullptr);
    EXPECT_EQ(errno, EMFILE);
    // Mode "w" would have created the file, so its absence shows that the lack of a free stream
    // was found before DOS was called.
    EXPECT_EQ(fake_dos::files.count("ONE_MORE"), 0u);
    fclose(open[3]);
    EXPECT_NE(fopen("ONE_MORE", "w"), nullptr);
}

TEST_F(files, stdout_is_printf_s_buffer_and_stderr_goes_to_handle_2_at_once)
{
    EXPECT_EQ(fputs("err\n", stderr), 0);
    // The count is of characters printed, three for "42\n", although four bytes go out once the
    // line feed has become CR LF.
    EXPECT_EQ(fprintf(stderr, "%d\n", 42), 3);
    ASSERT_EQ(fake_dos::writes.size(), 2u);
    EXPECT_EQ(fake_dos::writes[0].handle, DOS_STDERR);
    EXPECT_EQ(fake_dos::written(), "err\r\n42\r\n");

    fake_dos::writes.clear();
    EXPECT_EQ(fwrite("a\n", 1, 2, stdout), 2u);
    EXPECT_EQ(fprintf(stdout, "%s|", "b"), 2);
    EXPECT_TRUE(fake_dos::writes.empty());
    EXPECT_EQ(fflush(stdout), 0);
    ASSERT_EQ(fake_dos::writes.size(), 1u);
    EXPECT_EQ(fake_dos::writes[0].handle, DOS_STDOUT);
    EXPECT_EQ(fake_dos::written(), "a\r\nb|");

    fake_dos::write_limit = 1;  // a redirection to a full disk
    fputs("xyz", stdout);
    EXPECT_EQ(fflush(stdout), EOF);
    // A short write on stdout is reported as EIO, where a file on a full disk gives ENOSPC.
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(ferror(stdout));
    clearerr(stdout);
    fake_dos::write_limit = fake_dos::no_limit;
    fake_dos::writes.clear();
    fputs("last", stdout);
    EXPECT_EQ(fclose(stdout), 0);  // flushed, handle 1 left open
    EXPECT_EQ(fake_dos::written(), "last");
    EXPECT_EQ(fclose(stderr), 0);
    EXPECT_FALSE(fake_dos::file_calls.size());
}

TEST_F(files, fprintf_formats_into_a_file_past_its_batches)
{
    FILE *f = fopen("F", "w");
    const std::string long_text(300, 'L');
    // "42-x\n" is five characters, and the CR added in the file is not counted.
    EXPECT_EQ(fprintf(f, "%d-%s\n%s", 42, "x", long_text.c_str()), 5 + 300);
    fclose(f);
    EXPECT_EQ(contents("F"), "42-x\r\n" + long_text);
}

TEST_F(files, rename_and_remove_and_their_errors)
{
    contents("OLD") = "1";
    contents("TAKEN") = "2";
    EXPECT_EQ(rename("OLD", "NEW"), 0);
    EXPECT_EQ(fake_dos::files.count("OLD"), 0u);
    EXPECT_EQ(contents("NEW"), "1");
    // The first row relies on the rename above having removed OLD. In the second the target
    // exists, and the rename must fail rather than replace it.
    struct failure {
        const char *from, *to;
        int error;
    } const failures[] = {{"OLD", "X", ENOENT}, {"NEW", "TAKEN", EEXIST}};
    for (const failure &c : failures) {
        errno = 0;
        EXPECT_EQ(rename(c.from, c.to), -1);
        EXPECT_EQ(errno, c.error) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(contents("TAKEN"), "2");
    EXPECT_EQ(remove("NEW"), 0);
    EXPECT_EQ(fake_dos::files.count("NEW"), 0u);
    EXPECT_EQ(remove("NEW"), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
