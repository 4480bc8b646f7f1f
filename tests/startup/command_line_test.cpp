// The command tail's splitting (platform/dos/startup/command_line.cpp) on
// Linux: a table of tails and the words the DOS C compilers make of them.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct split_case {
    const char *tail;
    std::vector<std::string> words;
};

std::vector<std::string> split(const std::string &tail, int max_words = 64)
{
    std::vector<char> text(tail.begin(), tail.end());
    text.push_back('?');  // the one more character the words may take
    text.push_back('#');  // past that room: must stay
    std::vector<char *> words(size_t(max_words), nullptr);
    const int count = split_command_line(text.data(), unsigned(tail.size()), words.data(), max_words);
    EXPECT_EQ(text.back(), '#');
    return std::vector<std::string>(words.begin(), words.begin() + count);
}

const split_case cases[] = {
    {"", {}},
    {" \t  ", {}},
    {" one", {"one"}},
    {"one  two\tthree ", {"one", "two", "three"}},
    {"\"two words\" after", {"two words", "after"}},
    {"a\"b c\"d", {"ab cd"}},
    {"\"\"", {""}},
    {"x \"\" y", {"x", "", "y"}},
    {"\"unclosed quote to the end", {"unclosed quote to the end"}},
    {"a\\b c\\\\d", {"a\\b", "c\\\\d"}},
    {"a\\\"b", {"a\"b"}},
    {"a\\\\\"b c\"", {"a\\b c"}},
    {"a\\\\\\\"b", {"a\\\"b"}},
    {"\"tab\tinside\"\tx", {"tab\tinside", "x"}},
    {"end\\", {"end\\"}},
    {"end\\\\\"", {"end\\"}},
};

TEST(command_line, splits_as_the_dos_compilers_do)
{
    for (const split_case &c : cases)
        EXPECT_EQ(split(c.tail), c.words) << "tail [" << c.tail << "]";
}

TEST(command_line, stops_at_the_room_for_words)
{
    EXPECT_EQ(split("a b c d", 2), (std::vector<std::string>{"a", "b"}));
}

TEST(command_line, a_full_tail_of_one_letter_words_fits_its_own_room)
{
    std::string tail;
    for (int i = 0; i < 63; i++)
        tail += "x ";
    tail.pop_back();  // 125 characters, 63 words
    EXPECT_EQ(split(tail).size(), 63u);
}

}  // namespace
