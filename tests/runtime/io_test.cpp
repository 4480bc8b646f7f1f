// The DOS runtime's low-level file functions over the scripted DOS's files:
// DOS text across the edges of DOS's reads and of the translation's
// pieces, Ctrl-Z, a device's byte read ahead, full disks, DOS calls of
// 32 KB, the open flags and the calls they make, positions, descriptors,
// stat's modes and times, access and chmod, the directories, and errno.

#include "fake_dos.h"

#include <platform/pc/dos.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "runtime_io.h"

namespace {

// Drives the runtime's descriptor calls against a scripted DOS held in memory, and checks both
// sides of each exchange: what the program gets back (counts, positions, errno) and what DOS was
// asked for or left holding. A typical test puts a file into the scripted DOS, opens it by name,
// makes its calls and compares the file's bytes. The runtime's descriptor table, _fmode, errno and
// the scripted DOS are global, so SetUp puts them back before each test. Tests that check the
// recorded calls or lengths clear the record first or start from a reset, because opening a file
// is recorded too.
class io : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The runtime's table outlives a test, so descriptors a test left open are closed here,
        // before the reset takes away the handles behind them. Closing one that isn't open only
        // fails with EBADF, which is why errno is cleared last.
        for (int fd = 5; fd < 20; fd++)
            close(fd);
        fake_dos::reset();
        // An open with neither O_TEXT nor O_BINARY takes its mode from here, and one test changes
        // it; many tests below count on text.
        _fmode = O_TEXT;
        errno = 0;
    }

    // Looking a name up makes the file, empty, if it wasn't there. That is handy for setting one
    // up, but a test that a file is absent has to use count instead.
    static std::string &contents(const char *name) { return fake_dos::files[name].bytes; }

    // Every read of `piece` bytes until the end, joined.
    static std::string read_all(int fd, size_t piece)
    {
        std::string all;
        std::vector<char> buffer(piece);
        ssize_t got;
        // The loop ends on 0 and on -1 alike; the check after it tells the end of the file from an
        // error, so a failed read can't pass for a short text.
        while ((got = read(fd, buffer.data(), piece)) > 0)
            all.append(buffer.data(), size_t(got));
        EXPECT_EQ(got, 0);
        return all;
    }

    // The call is made as the argument, before the body runs, so errno is read after it. Nothing
    // else may come between the two.
    static bool fails_with(long result, int error) { return result == -1 && errno == error; }
};

TEST_F(io, text_reads_give_crlf_as_newline_across_every_edge_of_dos_reads)
{
    // Whether a CR stays depends on the byte after it: "\r\n" becomes "\n", while "\rb" is kept
    // whole. Pieces of 1 to 7 bytes put that decision on both sides of a read's end. With
    // "a\r\nb\r\n" and pieces of 2, the first two bytes of the file are "a" and a CR that can't be
    // judged yet.
    struct text_case {
        const char *file;
        const char *text;
    } const cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},    {"\r\n\r\n\r\n", "\n\n\n"},
        {"a\rb\r", "a\rb\r"},      // lone CRs, one at the end of the file
        {"a\r\r\nb", "a\r\nb"},    // CR CR LF: a CR, then a line end
        {"\n\r\r\r", "\n\r\r\r"},  // a bare LF stays as it is
        {"x\r\ny\x1Az\r\n", "x\ny"}, {"\x1A", ""},
        {"a\r\x1A\r\n", "a\r"},  // the CR before the mark is kept, the mark ends the text
    };
    for (const text_case &c : cases) {
        for (size_t piece = 1; piece <= 7; piece++) {
            // Each piece size starts from a fresh DOS and a file at position 0; the descriptor of
            // the pass before is already closed.
            fake_dos::reset();
            contents("T") = c.file;
            const int fd = open("T", O_RDONLY);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(read_all(fd, piece), c.text)
                << "file " << testing::PrintToString(c.file) << ", piece " << piece;
            close(fd);
        }
    }
}

TEST_F(io, ctrl_z_ends_a_text_file_until_a_seek_and_leaves_dos_at_the_mark)
{
    // The mark is at offset 2, the CR LF at 3 and 4, "cd" at 5 and 6. The read stops before the
    // mark, so the position told is 2 and not 3 or 7.
    contents("T") = "ab\x1A\r\ncd";
    const int fd = open("T", O_RDONLY | O_TEXT);
    char buffer[16];
    EXPECT_EQ(read(fd, buffer, sizeof buffer), 2);
    EXPECT_EQ(read(fd, buffer, sizeof buffer), 0);
    EXPECT_EQ(eof(fd), 1);
    EXPECT_EQ(tell(fd), 2);
    // Moving to 3 steps over the mark and ends the end-of-file state. Four bytes are left,
    // "\r\ncd", which the program sees as three.
    EXPECT_EQ(lseek(fd, 3, SEEK_SET), 3);
    EXPECT_EQ(eof(fd), 0);
    EXPECT_EQ(read(fd, buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "\ncd");
    EXPECT_EQ(eof(fd), 1);
}

TEST_F(io, a_devices_byte_after_a_final_cr_is_given_by_the_next_read)
{
    // A device has no position to step back to, so the byte read to see whether a LF follows a CR
    // must be kept. Here the first read gives "a\r" and has taken the "b" as well; the second
    // gives that "b" and the line end after it.
    fake_dos::files["CON"].device = true;
    contents("CON") = "a\rb\r\nc";
    const int fd = open("CON", O_RDONLY);
    char buffer[8];
    ASSERT_EQ(read(fd, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "a\r");
    EXPECT_EQ(eof(fd), 0) << "the byte held counts as still to come";
    ASSERT_EQ(read(fd, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "b\n");
    ASSERT_EQ(read(fd, buffer, 8), 1);
    EXPECT_EQ(buffer[0], 'c');
}

TEST_F(io, text_writes_put_newline_as_crlf_across_the_translation_pieces)
{
    std::string text;
    // One hundred times "ab" and two hundred newlines: 400 bytes for the program, 600 on the disk.
    // The doubled newlines make the translated text outgrow any piece of the source it came from.
    for (int i = 0; i < 300; i++)
        text += i % 3 ? "\n" : "ab";
    std::string expected;
    for (char c : text)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const int fd = creat("T", S_IREAD | S_IWRITE);
    // The count is of the program's bytes, 400, not of the 600 that DOS took.
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    EXPECT_EQ(contents("T"), expected);
    // 600 bytes can't go in one transfer of at most 256, so several are needed. The test fixes the
    // upper limit only, not how the text is divided.
    EXPECT_GT(fake_dos::transfer_lengths.size(), 1u);
    for (uint16_t length : fake_dos::transfer_lengths)
        EXPECT_LE(length, 256u);
}

TEST_F(io, a_full_disk_gives_the_count_written_then_enospc)
{
    // The room counts translated bytes, the result the program's own. "a\nb\n" becomes six bytes:
    // with room for 3, "a\r\n" fits and 2 are counted; with room for 2, only "a" is complete, so
    // 1. When no byte of the program's is complete, as with "\n" and room for 1, the write fails
    // instead of returning 0.
    struct full_case {
        int mode;
        const char *text;
        uint32_t room;
        ssize_t counted;  // the program's bytes write reports
        const char *on_disk;
    } const cases[] = {
        {O_BINARY, "abcdef", 4, 4, "abcd"},
        {O_TEXT, "a\nb\n", 3, 2, "a\r\n"},
        {O_TEXT, "a\nb\n", 2, 1,
         "a\r"},  // the CR of a line end DOS cut in two is there, the "\n" not counted
        {O_TEXT, "\n", 1, -1, "\r"},
    };
    for (const full_case &c : cases) {
        fake_dos::reset();
        const int fd = open("T", O_WRONLY | O_CREAT | O_TRUNC | c.mode, S_IWRITE);
        // The space is limited after the open, so the file itself is always made.
        fake_dos::disk_free = c.room;
        errno = 0;
        EXPECT_EQ(write(fd, c.text, std::string(c.text).size()), c.counted) << c.text << " in " << c.room;
        EXPECT_EQ(contents("T"), c.on_disk);
        // The write before used up the room, so this one can place nothing and must report the
        // error that the short count only hinted at.
        EXPECT_TRUE(fails_with(write(fd, "x", 1), ENOSPC));
        close(fd);
    }
}

// As for the streams (files_test): a first write to a file of 0 bytes on
// a disk without a free cluster never reaches DOS, where DOSBox would take
// it; one with bytes of its own is written in place; NUL reads as the end
// of the file, asked once.
TEST_F(io, a_full_disk_or_nul_never_gets_what_dosbox_gets_wrong)
{
    contents("OLD") = "old";
    fake_dos::disk_free = 0;
    // The file is new and empty, so its first byte would need a cluster the disk doesn't have. The
    // duplicate must be refused like the original, even though it was never opened by name.
    const int created = open("D:\\NEW", O_WRONLY | O_CREAT | O_TRUNC | O_BINARY, S_IWRITE);
    const int copy = dup(created);
    const int old = open("OLD", O_RDWR | O_BINARY);
    fake_dos::file_calls.clear();
    EXPECT_TRUE(fails_with(write(created, "x", 1), ENOSPC));
    EXPECT_TRUE(fails_with(write(copy, "x", 1), ENOSPC));
    // OLD already has three bytes and three are written over them, so the file doesn't grow and a
    // full disk is no obstacle. This is the one DOS_WRITE counted below.
    EXPECT_EQ(write(old, "new", 3), 3);
    EXPECT_EQ(std::count(fake_dos::file_calls.begin(), fake_dos::file_calls.end(), DOS_WRITE), 1);
    EXPECT_EQ(contents("OLD"), "new");
    // DOS numbers drives from 1 for A:, with 0 for the default drive. The 4s go with D:\NEW, which
    // has two descriptors, and the 0 with OLD, named without a drive.
    EXPECT_EQ(fake_dos::free_space_drives, (std::vector<uint8_t>{4, 4, 0}));

    fake_dos::files["NUL"] = {};
    fake_dos::files["NUL"].device = fake_dos::files["NUL"].nul = true;
    const int nul = open("NUL", O_RDONLY | O_BINARY);
    char piece[16];
    // Cleared after the open, so that what remains is what the two reads cost: a single DOS_IOCTL
    // to learn what the handle is, and no read from DOS. The second read relies on the first one's
    // answer.
    fake_dos::file_calls.clear();
    EXPECT_EQ(read(nul, piece, sizeof piece), 0);
    EXPECT_EQ(read(nul, piece, sizeof piece), 0);
    EXPECT_EQ(fake_dos::file_calls, std::vector<uint8_t>{DOS_IOCTL});
}

TEST_F(io, binary_transfers_go_to_dos_in_calls_of_32_kb)
{
    std::string data(100000, '\0');
    // The second term makes neighbouring blocks of 32 KB differ: 0x8000 bytes further on, i * 7
    // has the same low byte, but i >> 8 has grown by 128. Without it the pattern would repeat
    // every 256 bytes and a block written twice or swapped with its neighbour would go unnoticed.
    for (size_t i = 0; i < data.size(); i++)
        data[i] = char(i * 7 + (i >> 8));
    const int fd = open("B", O_RDWR | O_CREAT | O_BINARY, S_IREAD | S_IWRITE);
    // 100000 bytes are three calls of 32768 and one of 1696.
    ASSERT_EQ(write(fd, data.data(), data.size()), ssize_t(data.size()));
    EXPECT_EQ(fake_dos::transfer_lengths,
              (std::vector<uint16_t>{0x8000, 0x8000, 0x8000, 100000 - 3 * 0x8000}));
    EXPECT_EQ(contents("B"), data);
    fake_dos::transfer_lengths.clear();
    EXPECT_EQ(lseek(fd, 0, SEEK_SET), 0);
    // Ten bytes more than the file holds: the last call asks for 1706 and gets 1696, and that
    // short answer ends the read without another call.
    std::string back(data.size() + 10, '\0');
    EXPECT_EQ(read(fd, back.data(), back.size()), ssize_t(data.size()));
    back.resize(data.size());
    EXPECT_EQ(back, data);
    EXPECT_EQ(fake_dos::transfer_lengths,
              (std::vector<uint16_t>{0x8000, 0x8000, 0x8000, 100010 - 3 * 0x8000}));
}

TEST_F(io, a_write_of_nothing_never_reaches_dos_which_would_cut_the_file)
{
    contents("T") = "abc";
    const int fd = open("T", O_RDWR);
    // DOS takes a write of length 0 as an order to end the file at the position, here 0, which
    // would empty it. The read's null buffer shows that a count of 0 is answered before the buffer
    // matters.
    fake_dos::file_calls.clear();
    EXPECT_EQ(write(fd, "x", 0), 0);
    EXPECT_EQ(read(fd, nullptr, 0), 0);
    EXPECT_TRUE(fake_dos::file_calls.empty());
    EXPECT_EQ(contents("T"), "abc");
}

TEST_F(io, open_flags_make_the_dos_calls_and_errors_posix_describes)
{
    // DOS's create empties a file that exists, so O_CREAT alone tries to open first and creates
    // only when nothing is found, while O_CREAT with O_TRUNC goes straight to create. O_TRUNC
    // alone must not make a missing file, so it opens and then cuts with a write. An empty list of
    // calls means the flags are refused before DOS is asked.
    struct open_case {
        int flags;
        bool exists;
        bool read_only;
        std::vector<uint8_t> calls;
        int error;  // 0: opens
        const char *after;
    } const cases[] = {
        {O_RDONLY, true, false, {DOS_OPEN}, 0, "old"},
        {O_RDONLY, false, false, {DOS_OPEN}, ENOENT, nullptr},
        {O_WRONLY | O_CREAT, false, false, {DOS_OPEN, DOS_CREATE}, 0, ""},
        {O_WRONLY | O_CREAT, true, false, {DOS_OPEN}, 0, "old"},
        {O_WRONLY | O_CREAT | O_TRUNC, true, false, {DOS_CREATE}, 0, ""},
        {O_WRONLY | O_TRUNC, true, false, {DOS_OPEN, DOS_WRITE}, 0, ""},
        {O_RDONLY | O_TRUNC, true, false, {DOS_OPEN}, 0, "old"},
        {O_RDWR | O_CREAT | O_EXCL, false, false, {DOS_CREATE_NEW}, 0, ""},
        {O_RDWR | O_CREAT | O_EXCL, true, false, {DOS_CREATE_NEW}, EEXIST, "old"},
        {O_WRONLY, true, true, {DOS_OPEN}, EACCES, "old"},
        {O_WRONLY | O_CREAT | O_TRUNC, true, true, {DOS_CREATE}, EACCES, "old"},
        {O_ACCMODE, true, false, {}, EINVAL, "old"},
        {O_RDONLY | O_TEXT | O_BINARY, true, false, {}, EINVAL, "old"},
        {O_RDONLY | 0x10, true, false, {}, EINVAL, "old"},
    };
    for (const open_case &c : cases) {
        fake_dos::reset();
        if (c.exists) {
            contents("F") = "old";
            fake_dos::files["F"].read_only = c.read_only;
        }
        errno = 0;
        const int fd = open("F", c.flags, S_IREAD | S_IWRITE);
        // Compared before close, so the record holds the open's calls alone.
        EXPECT_EQ(fake_dos::file_calls, c.calls) << std::hex << c.flags;
        if (c.error == 0) {
            // Handles 0 to 4 belong to the standard devices, so a file's descriptor starts at 5.
            EXPECT_GE(fd, 5) << std::hex << c.flags;
            close(fd);
        } else {
            EXPECT_TRUE(fails_with(fd, c.error)) << std::hex << c.flags << ": errno " << errno;
        }
        // A null text stands for a file that must not exist. It is looked for with count, since
        // contents would create it.
        if (c.after == nullptr)
            EXPECT_EQ(fake_dos::files.count("F"), 0u);
        else
            EXPECT_EQ(contents("F"), c.after) << std::hex << c.flags;
    }
    EXPECT_TRUE(fails_with(open("", O_RDONLY), ENOENT));
    EXPECT_TRUE(fails_with(open(std::string(200, 'x').c_str(), O_RDONLY), ENAMETOOLONG));
}

TEST_F(io, a_file_made_without_s_iwrite_is_read_only_and_its_handle_writes)
{
    // The two ways of making a file use different DOS calls, create and create-new, and each has
    // to pass the attribute on. The attribute binds later opens, not the handle that made the
    // file, so the write works and the second open is refused.
    for (int exclusive : {0, O_EXCL}) {
        fake_dos::reset();
        const int fd = open("R", O_WRONLY | O_CREAT | exclusive, S_IREAD);
        EXPECT_TRUE(fake_dos::files["R"].read_only);
        EXPECT_EQ(write(fd, "x", 1), 1);
        close(fd);
        EXPECT_TRUE(fails_with(open("R", O_WRONLY), EACCES));
    }
}

TEST_F(io, the_text_mode_comes_from_the_flags_else_fmode_and_setmode_changes_it)
{
    struct mode_case {
        int flags;
        int fmode;
        const char *written;
    } const cases[] = {
        {0, O_TEXT, "a\r\n"},
        {0, O_BINARY, "a\n"},
        {O_TEXT, O_BINARY, "a\r\n"},
        {O_BINARY, O_TEXT, "a\n"},
    };
    for (const mode_case &c : cases) {
        fake_dos::reset();
        _fmode = c.fmode;
        const int fd = open("M", O_WRONLY | O_CREAT | c.flags, S_IWRITE);
        EXPECT_EQ(write(fd, "a\n", 2), 2);
        EXPECT_EQ(contents("M"), c.written) << c.flags << " " << c.fmode;
        // setmode returns the mode that was in force, so it confirms what the open chose: three
        // bytes on the disk mean "\n" was written as CR LF, hence text.
        EXPECT_EQ(setmode(fd, O_BINARY), (std::string(c.written).size() == 3 ? O_TEXT : O_BINARY));
        close(fd);
    }
    // Descriptor 7 isn't open, and 0 is neither of the two modes. The last call sets the mode
    // descriptor 1 already has, so nothing changes for the tests that follow.
    EXPECT_TRUE(fails_with(setmode(7, O_TEXT), EBADF));
    EXPECT_TRUE(fails_with(setmode(1, 0), EINVAL));
    EXPECT_EQ(setmode(1, O_TEXT), O_TEXT) << "the program's standard handles start in text mode";
}

TEST_F(io, o_append_writes_at_the_end_wherever_the_position_is)
{
    contents("A") = "start";
    const int fd = open("A", O_RDWR | O_APPEND | O_BINARY);
    // Without O_APPEND the "+" would replace the "t" at offset 1. The write moves to the end first
    // and leaves the position after what it wrote, at 6.
    EXPECT_EQ(lseek(fd, 1, SEEK_SET), 1);
    EXPECT_EQ(write(fd, "+", 1), 1);
    EXPECT_EQ(contents("A"), "start+");
    EXPECT_EQ(tell(fd), 6);
}

TEST_F(io, lseek_refuses_the_start_and_bad_origins_and_leaves_the_position)
{
    contents("S") = "0123456789";
    const int fd = open("S", O_RDONLY);
    // The file has 10 bytes, and the moves give 4, 4 - 3 = 1, 10 - 10 = 0 and 10 + 5 = 15. A
    // position past the end is allowed; one before the start is not.
    EXPECT_EQ(lseek(fd, 4, SEEK_SET), 4);
    EXPECT_EQ(lseek(fd, -3, SEEK_CUR), 1);
    EXPECT_EQ(lseek(fd, -10, SEEK_END), 0);
    EXPECT_EQ(lseek(fd, 5, SEEK_END), 15);
    EXPECT_EQ(lseek(fd, 2, SEEK_SET), 2);
    // From position 2 these would land at 2 - 3, 10 - 11 and -1, each one byte before the start;
    // the last has an origin that doesn't exist. The first counts on the position being 2, which
    // the check in the loop also guards.
    const std::pair<long, int> bad_moves[] = {{-3, SEEK_CUR}, {-11, SEEK_END}, {-1, SEEK_SET}, {0, 3}};
    for (auto [offset, origin] : bad_moves) {
        EXPECT_TRUE(fails_with(lseek(fd, offset, origin), EINVAL)) << offset << " from " << origin;
        EXPECT_EQ(tell(fd), 2);
    }
    EXPECT_EQ(filelength(fd), 10);
    EXPECT_EQ(tell(fd), 2) << "filelength leaves the position";
}

TEST_F(io, bad_descriptors_and_access_give_ebadf)
{
    contents("W") = "x";
    const int fd = open("W", O_WRONLY);
    char byte;
    EXPECT_TRUE(fails_with(read(fd, &byte, 1), EBADF));
    close(fd);
    // A descriptor just closed, a negative one, the first past the table and one far past it.
    for (int bad : {fd, -1, 20, 1000}) {
        EXPECT_TRUE(fails_with(read(bad, &byte, 1), EBADF)) << bad;
        EXPECT_TRUE(fails_with(write(bad, "x", 1), EBADF)) << bad;
        EXPECT_TRUE(fails_with(close(bad), EBADF)) << bad;
        EXPECT_TRUE(fails_with(lseek(bad, 0, SEEK_SET), EBADF)) << bad;
        EXPECT_TRUE(fails_with(dup(bad), EBADF)) << bad;
        // isatty says no with 0 instead of -1, so errno alone tells a bad descriptor from an open
        // file that isn't a terminal, which gives ENOTTY below.
        EXPECT_EQ(isatty(bad), 0);
        EXPECT_EQ(errno, EBADF);
    }
    EXPECT_EQ(isatty(1), 1);
    const int file = open("W", O_RDONLY);
    EXPECT_EQ(isatty(file), 0);
    EXPECT_EQ(errno, ENOTTY);
}

TEST_F(io, open_refuses_a_handle_past_the_table)
{
    contents("F") = "";
    std::vector<int> opened;
    int fd;
    // DOS can give out more handles than the table has room for. The sixteenth open gets one from
    // DOS, and the runtime must close it before failing, or the count of DOS's handles would be
    // 16. The fifteen stay open until the next SetUp.
    while ((fd = open("F", O_RDONLY)) >= 0)
        opened.push_back(fd);
    EXPECT_EQ(errno, EMFILE);
    EXPECT_EQ(opened.size(), 15u) << "handles 5 to 19";
    EXPECT_EQ(fake_dos::handles.size(), 15u) << "the handle past them is closed again";
}

TEST_F(io, duplicates_share_the_file_and_keep_the_text_mode)
{
    const int fd = open("D", O_RDWR | O_CREAT | O_BINARY, S_IREAD | S_IWRITE);
    const int copy = dup(fd);
    ASSERT_GT(copy, fd);
    EXPECT_EQ(write(copy, "a\n", 2), 2);
    EXPECT_EQ(contents("D"), "a\n") << "binary, like the original";
    contents("O") = "";
    const int other = open("O", O_RDWR);  // text
    // other was open on O in text mode. dup2 takes it off that file and gives it both D and D's
    // binary mode, or "b\n" would be written with a CR.
    EXPECT_EQ(dup2(fd, other), other);
    // The position is shared too: the write through copy moved it to 2, so these bytes follow the
    // first two and don't replace them.
    EXPECT_EQ(write(other, "b\n", 2), 2);
    EXPECT_EQ(contents("D"), "a\nb\n");
    EXPECT_EQ(dup2(fd, fd), fd);
    EXPECT_TRUE(fails_with(dup2(fd, 20), EBADF));
}

// The time zone reads TZ through getenv, the host's here.
class time_zone_set {
public:
    explicit time_zone_set(const char *zone)
    {
        // The value is copied into old_ because the setenv below may make the pointer from getenv
        // useless.
        const char *was = getenv("TZ");
        had_one_ = was != nullptr;
        if (had_one_)
            old_ = was;
        setenv("TZ", zone, 1);
    }
    ~time_zone_set()
    {
        // An unset TZ and an empty one are different states, so the variable is removed again if
        // the host had none.
        if (had_one_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    bool had_one_;
    std::string old_;
};

TEST_F(io, stat_gives_the_type_permissions_size_and_last_write)
{
    // Two of these are alive at the end of the test. They are destroyed in reverse order, New
    // York's first, so the host's own zone comes back last.
    const time_zone_set utc("UTC0");
    // 2000-01-01 12:30:14, packed
    const uint16_t date = (2000 - 1980) << 9 | 1 << 5 | 1;
    // DOS keeps seconds in units of two, so 14 is stored as 7 and an odd second couldn't come
    // back. The time expected below is midnight, 946684800, plus 12 * 3600 + 30 * 60 + 14 = 45014.
    const uint16_t time = 12 << 11 | 30 << 5 | 14 / 2;
    // The execute bits go by the extension in either case, .COM, .EXE or .BAT and nothing longer,
    // so NOTE.BATS has none. The read-only attribute takes the write bits away: 0777 becomes 0555
    // and 0666 becomes 0444.
    struct stat_case {
        const char *name;
        bool read_only;
        bool directory;
        mode_t mode;
    } const cases[] = {
        {"DATA.TXT", false, false, S_IFREG | 0666}, {"SUB\\RUN.COM", false, false, S_IFREG | 0777},
        {"x.exe", false, false, S_IFREG | 0777},    {"GO.BAT", true, false, S_IFREG | 0555},
        {"NOTE.BATS", true, false, S_IFREG | 0444}, {"SUB", false, true, S_IFDIR | 0777},
    };
    for (const stat_case &c : cases) {
        if (c.directory) {
            fake_dos::directories.insert(c.name);
        } else {
            fake_dos::file &f = fake_dos::files[c.name];
            f.bytes = "12345";
            f.read_only = c.read_only;
            f.date = date;
            f.time = time;
        }
        struct stat status;
        ASSERT_EQ(stat(c.name, &status), 0) << c.name;
        EXPECT_EQ(status.st_mode, c.mode) << c.name << std::oct << " " << status.st_mode;
        EXPECT_EQ(status.st_size, c.directory ? 0 : 5) << c.name;
        EXPECT_EQ(status.st_mtime, c.directory ? 0 : 946729814) << c.name;
        // Drives count from 0 for A: here, so C: is 2. The check after the roots uses the status
        // of the last one, D:, which is 3.
        EXPECT_EQ(status.st_dev, 2u) << c.name;
        EXPECT_EQ(status.st_nlink, 1u);
    }
    struct stat status;
    for (const char *root : {"C:\\", "\\", "c:/", "D:"}) {
        ASSERT_EQ(stat(root, &status), 0) << root;
        EXPECT_TRUE(S_ISDIR(status.st_mode)) << root;
    }
    EXPECT_EQ(status.st_dev, 3u);
    // DATA.TXT exists and the pattern would match it in a DOS search, but stat takes one name, so
    // a wildcard finds nothing.
    EXPECT_TRUE(fails_with(stat("DATA.*", &status), ENOENT));
    EXPECT_TRUE(fails_with(stat("MISSING", &status), ENOENT));
    // "[" is the character after "Z", so this is the first letter past the last drive.
    EXPECT_TRUE(fails_with(stat("[:\\", &status), ENOENT)) << "no such drive";

    const int fd = open("DATA.TXT", O_RDONLY);
    ASSERT_EQ(fstat(fd, &status), 0);
    EXPECT_EQ(status.st_mode, mode_t(S_IFREG | 0666));
    EXPECT_EQ(status.st_size, 5);
    EXPECT_EQ(status.st_mtime, 946729814);
    ASSERT_EQ(fstat(1, &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    const time_zone_set new_york("EST5");
    ASSERT_EQ(stat("DATA.TXT", &status), 0);
    EXPECT_EQ(status.st_mtime, 946729814 + 5 * 3600)
        << "DOS's local time, read through TZ as time() reads it";
}

TEST_F(io, access_and_chmod_go_by_the_read_only_attribute)
{
    // Attributes that chmod has no permission bit for. They must survive a change of the read-only
    // one.
    fake_dos::files["F"].other_attributes = DOS_ATTRIBUTE_ARCHIVE | DOS_ATTRIBUTE_HIDDEN;
    EXPECT_EQ(access("F", F_OK), 0);
    EXPECT_EQ(access("F", R_OK | W_OK | X_OK), 0);
    EXPECT_EQ(chmod("F", S_IREAD), 0);
    EXPECT_TRUE(fake_dos::files["F"].read_only);
    EXPECT_EQ(fake_dos::files["F"].other_attributes, DOS_ATTRIBUTE_ARCHIVE | DOS_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(fails_with(access("F", W_OK), EACCES));
    EXPECT_EQ(access("F", R_OK), 0);
    EXPECT_EQ(chmod("F", S_IREAD | S_IWRITE), 0);
    EXPECT_FALSE(fake_dos::files["F"].read_only);
    EXPECT_TRUE(fails_with(access("G", F_OK), ENOENT));
    // 8 lies outside the bits of R_OK, W_OK and X_OK, so the mode is refused even though the file
    // exists.
    EXPECT_TRUE(fails_with(access("F", 8), EINVAL));
    EXPECT_TRUE(fails_with(chmod("G", S_IWRITE), ENOENT));
}

TEST_F(io, directories_are_made_entered_named_and_removed)
{
    EXPECT_EQ(mkdir("SUB", 0777), 0);
    EXPECT_TRUE(fails_with(mkdir("SUB", 0777), EEXIST));
    contents("FILE") = "";
    EXPECT_TRUE(fails_with(mkdir("FILE", 0777), EEXIST));
    EXPECT_TRUE(fails_with(chdir("NONE"), ENOENT));

    char here[16];
    EXPECT_EQ(getcwd(here, sizeof here), here);
    EXPECT_STREQ(here, "C:\\");
    EXPECT_EQ(chdir("SUB"), 0);
    // DOS names the directory without its drive and first backslash; getcwd has to add "C:\". That
    // makes 13 characters, so 14 bytes are just enough and 13 are not.
    fake_dos::current_directory = "SUB\\DEEPER";
    EXPECT_EQ(getcwd(here, sizeof here), here);
    EXPECT_STREQ(here, "C:\\SUB\\DEEPER");
    EXPECT_EQ(getcwd(here, 14), here) << "exactly its length and the NUL";
    EXPECT_EQ(getcwd(here, 13), nullptr);
    EXPECT_EQ(errno, ERANGE);
    // A size of 0 is an error with a buffer but not without one: given a null pointer, getcwd
    // allocates what it needs and the caller frees it. A size that is given still counts as a
    // limit, as the 5 below shows.
    EXPECT_EQ(getcwd(here, 0), nullptr);
    EXPECT_EQ(errno, EINVAL);
    char *made = getcwd(nullptr, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made, "C:\\SUB\\DEEPER");
    free(made);
    EXPECT_EQ(getcwd(nullptr, 5), nullptr);
    EXPECT_EQ(errno, ERANGE);

    EXPECT_EQ(rmdir("SUB"), 0);
    EXPECT_TRUE(fails_with(rmdir("SUB"), ENOENT));
    EXPECT_EQ(unlink("FILE"), 0);
    EXPECT_TRUE(fails_with(unlink("FILE"), ENOENT));
    fake_dos::fail_next = DOS_ERR_FAIL_ON_INT24;
    EXPECT_TRUE(fails_with(mkdir("X", 0), EIO)) << "a critical error";
}

}  // namespace

namespace {

TEST_F(io, fileno_and_fdopen_go_between_streams_and_descriptors)
{
    contents("F") = "ab\r\ncd";
    const int fd = open("F", O_RDWR | O_BINARY);
    char byte;
    // One byte is taken through the descriptor first, so the stream has to start at offset 1 and
    // not at 0.
    ASSERT_EQ(read(fd, &byte, 1), 1);
    FILE *stream = fdopen(fd, "r+");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(fileno(stream), fd);
    char line[8];
    EXPECT_EQ(fgets(line, sizeof line, stream), line);
    EXPECT_STREQ(line, "b\n") << "from the descriptor's position, in the stream's text mode";
    // The line ended at offset 4, so "Z\r\n" must go over "cd" and one byte further, even if the
    // stream had already read ahead.
    EXPECT_EQ(fputs("Z\n", stream), 0);
    EXPECT_EQ(fclose(stream), 0);
    EXPECT_EQ(contents("F"), "ab\r\nZ\r\n");
    EXPECT_TRUE(fails_with(close(fd), EBADF)) << "fclose closed the descriptor";
    EXPECT_EQ(fdopen(fd, "r"), nullptr);
    EXPECT_EQ(errno, EBADF);
    // Descriptor 1 is open, so the error can only come from the mode.
    EXPECT_EQ(fdopen(1, "x"), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(fileno(stdout), 1);
    EXPECT_EQ(fileno(stderr), 2);
}

}  // namespace
