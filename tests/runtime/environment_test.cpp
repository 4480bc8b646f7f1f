// dos_environment_has over scripted environment blocks: whole names only,
// any value, and an end found even in a block cut short.

#include "environment.h"
#include "fake_dos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each block as DOS lays it out: strings ended by 0, an empty one after the
// last, then the program's path (which is not a variable).
TEST(runtime_environment, finds_a_variable_by_its_whole_name_whatever_its_value)
{
    const struct {
        const char *what;
        std::string block;
        bool has_no87;
    } cases[] = {
        {"first", "NO87=1\0PATH=Z:\\\0\0\1\0C:\\P.COM\0"s, true},
        {"last", "PATH=Z:\\\0COMSPEC=Z:\\COMMAND.COM\0NO87=YES\0\0"s, true},
        {"empty value", "PATH=Z:\\\0NO87=\0\0"s, true},
        {"absent", "PATH=Z:\\\0COMSPEC=Z:\\COMMAND.COM\0\0"s, false},
        {"longer name", "NO870=1\0\0"s, false},
        {"name inside another", "XNO87=1\0\0"s, false},
        {"in a value", "SETTING=NO87=1\0\0"s, false},
        {"lower case", "no87=1\0\0"s, false},
        {"after the end", "PATH=Z:\\\0\0NO87=1\0\0"s, false},
        {"no block", ""s, false},
        {"cut short", "PATH=Z:\\\0NO8"s, false},
    };
    for (const auto &c : cases) {
        fake_dos::reset();
        fake_dos::environment = c.block;
        EXPECT_EQ(dos_environment_has("NO87") != 0, c.has_no87) << c.what;
    }
}

// A block with no empty string at its end: the reads stop at the block's
// end (dos_environment_byte's 0), a byte or two past it at most.
TEST(runtime_environment, stops_at_the_end_of_a_block_without_its_final_empty_string)
{
    fake_dos::reset();
    fake_dos::environment = std::string(100, 'A');
    EXPECT_FALSE(dos_environment_has("NO87"));
    EXPECT_LE(fake_dos::environment_last_read, 101);
}

}  // namespace
