// Standard output of the DOS runtime: DOS text (every LF as CR LF) in
// buffer-sized writes to handle 1, on a recording DOS.

#include "stdout.h"

#include "fake_dos.h"

#include <platform/pc/dos.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

__attribute__((format(printf, 1, 2))) int out(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int count = stdout_vprintf(format, args);
    va_end(args);
    return count;
}

class runtime_stdout : public ::testing::Test {
protected:
    void SetUp() override
    {
        stdout_flush();  // nothing of an earlier test left in the buffer
        fake_dos::reset();
    }

    // Flushes and returns all that reached DOS, checking that every write
    // went to standard output and fitted the buffer.
    static std::string flushed()
    {
        EXPECT_EQ(stdout_flush(), 0);
        for (const fake_dos::write_call &w : fake_dos::writes) {
            EXPECT_EQ(w.handle, DOS_STDOUT);
            EXPECT_LE(w.bytes.size(), size_t(STDOUT_BUFFER_BYTES));
            EXPECT_FALSE(w.bytes.empty());
        }
        return fake_dos::written();
    }
};

TEST_F(runtime_stdout, line_feeds_leave_as_carriage_return_line_feed)
{
    struct text_case {
        const char *text;
        const char *expected;
    } const cases[] = {
        {"64.000000 FPS\n", "64.000000 FPS\r\n"},
        {"\n", "\r\n"},
        {"\n\nab\n", "\r\n\r\nab\r\n"},
        {"no line end", "no line end"},
        {"cr\r alone", "cr\r alone"},  // a CR is left as it is
        {"", ""},
    };
    for (const text_case &c : cases) {
        fake_dos::reset();
        EXPECT_EQ(out("%s", c.text), int(std::string(c.text).size())) << "count for " << c.text;
        EXPECT_EQ(flushed(), c.expected);
    }
}

// The format and the converted arguments alike, NUL bytes included.
TEST_F(runtime_stdout, translates_what_the_formatter_produces)
{
    EXPECT_EQ(out("a\n%s|%c|%d\n", "x\ny", 0, -5), 11);
    EXPECT_EQ(flushed(), std::string("a\r\nx\r\ny|\0|-5\r\n", 14));
}

TEST_F(runtime_stdout, holds_output_until_flushed_or_full)
{
    out("%s", std::string(STDOUT_BUFFER_BYTES, 'a').c_str());
    EXPECT_TRUE(fake_dos::writes.empty()) << "a full buffer is written only when more comes";
    out("b");
    ASSERT_EQ(fake_dos::writes.size(), 1u);
    EXPECT_EQ(fake_dos::writes[0].bytes, std::string(STDOUT_BUFFER_BYTES, 'a'));
    EXPECT_EQ(flushed(), std::string(STDOUT_BUFFER_BYTES, 'a') + "b");
}

// A CR LF pair split by a full buffer, wherever the line feed falls, and
// output several buffers long.
TEST_F(runtime_stdout, long_output_arrives_whole_and_in_order)
{
    for (size_t before : {size_t(STDOUT_BUFFER_BYTES - 2), size_t(STDOUT_BUFFER_BYTES - 1),
                          size_t(STDOUT_BUFFER_BYTES), size_t(3 * STDOUT_BUFFER_BYTES + 7)}) {
        fake_dos::reset();
        std::string text, expected;
        for (size_t i = 0; i < before; i++)
            text += char('a' + i % 26);
        expected = text + "\r\n" + text + "\r\n";
        text = text + "\n" + text + "\n";
        out("%s", text.c_str());
        EXPECT_EQ(flushed(), expected) << before << " bytes before the line feed";
    }
}

TEST_F(runtime_stdout, reports_writes_that_fail_or_fall_short)
{
    fake_dos::write_limit = 3;  // a full disk
    out("hello");
    EXPECT_EQ(stdout_flush(), -1);
    EXPECT_EQ(stdout_flush(), 0) << "the failure is reported once";

    fake_dos::write_limit = -1;  // DOS refuses
    out("x");
    EXPECT_EQ(stdout_flush(), -1);

    // A write that fails inside printf makes printf return -1.
    const std::string fill(STDOUT_BUFFER_BYTES, 'f');
    EXPECT_EQ(out("%s+", fill.c_str()), -1);
    fake_dos::write_limit = fake_dos::no_limit;
    EXPECT_EQ(out("ok"), 2);
}

}  // namespace
