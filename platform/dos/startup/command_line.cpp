// split_command_line: one pass, writing each word behind the reading
// position: a word takes no more room than it did in the tail, and the zero
// after it takes the place of the blank that ended it (or of the end).
#include "command_line.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int split_command_line(char *text, unsigned length, char **words, int max_words)
{
    const char *in = text;
    const char *const end = text + length;
    char *out = text;
    int count = 0;
    while (count < max_words) {
        while (in < end && is_blank(*in))
            in++;
        if (in == end)
            break;
        words[count++] = out;
        bool quoted = false;
        while (in < end && (quoted || !is_blank(*in))) {
            if (*in == '"') {
                quoted = !quoted;
                in++;
                continue;
            }
            if (*in != '\\') {
                *out++ = *in++;
                continue;
            }
            const char *const first = in;
            while (in < end && *in == '\\')
                in++;
            unsigned backslashes = unsigned(in - first);
            const bool before_quote = in < end && *in == '"';
            if (before_quote)
                backslashes /= 2;
            while (backslashes-- > 0)
                *out++ = '\\';
            // After an odd number the quote is literal; after an even
            // number it groups, on the next pass.
            if (before_quote && (in - first) % 2 == 1)
                *out++ = *in++;
        }
        if (in < end)
            in++;  // the blank, whose place the zero takes
        *out++ = 0;
    }
    return count;
}
