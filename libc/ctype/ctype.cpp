// <ctype.h>'s classes in the "C" locale, as comparisons on the ASCII codes:
// no table, and anything outside 0..127 (EOF, 128..255, a negative char
// passed as it is) falls outside every range.
#include <ctype.h>

namespace {

constexpr bool within(int c, int low, int high) { return c >= low && c <= high; }

}  // namespace

extern "C" {

int isdigit(int c) noexcept { return within(c, '0', '9'); }
int islower(int c) noexcept { return within(c, 'a', 'z'); }
int isupper(int c) noexcept { return within(c, 'A', 'Z'); }
int isalpha(int c) noexcept { return islower(c) || isupper(c); }
int isalnum(int c) noexcept { return isalpha(c) || isdigit(c); }
int isxdigit(int c) noexcept { return isdigit(c) || within(c, 'a', 'f') || within(c, 'A', 'F'); }
int isblank(int c) noexcept { return c == ' ' || c == '\t'; }
int isspace(int c) noexcept { return c == ' ' || within(c, '\t', '\r'); }
int iscntrl(int c) noexcept { return within(c, 0, 0x1F) || c == 0x7F; }
int isprint(int c) noexcept { return within(c, ' ', '~'); }
int isgraph(int c) noexcept { return within(c, '!', '~'); }
int ispunct(int c) noexcept { return isgraph(c) && !isalnum(c); }
int tolower(int c) noexcept { return isupper(c) ? c - 'A' + 'a' : c; }
int toupper(int c) noexcept { return islower(c) ? c - 'a' + 'A' : c; }
}
