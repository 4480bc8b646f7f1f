// <wctype.h> in the "C" locale: <ctype.h>'s classes for the ASCII codes,
// nothing for the rest (which <ctype.h> would take as out of range too, but
// a wint_t above INT_MAX must not reach it as a negative int).
#include <ctype.h>
#include <string.h>
#include <wctype.h>

namespace {

// Character tests and case mappings both compare the code with this bound first and hand only
// smaller codes to the byte functions. The direct tests and iswctype share one helper, and
// iswctype takes its byte test from the table that wctype searches, so a looked-up class answers
// as the direct call does. wctrans and towctrans split name and use in the same way.
constexpr wint_t ascii_end = 0x80;

using byte_class = int (*)(int) noexcept;

// WEOF fails the comparison too, so it belongs to no class.
int in_class(wint_t c, byte_class test) { return c < ascii_end ? test(int(c)) : 0; }

// wctype's names, in order: a wctype_t is the index + 1, 0 none.
struct named_class {
    const char *name;
    byte_class test;
};
// Row order fixes the descriptions: "alnum" is 1 and "xdigit" 12.
const named_class classes[] = {
    {"alnum", isalnum}, {"alpha", isalpha}, {"blank", isblank}, {"cntrl", iscntrl},
    {"digit", isdigit}, {"graph", isgraph}, {"lower", islower}, {"print", isprint},
    {"punct", ispunct}, {"space", isspace}, {"upper", isupper}, {"xdigit", isxdigit},
};
constexpr wctype_t class_count = sizeof classes / sizeof classes[0];

enum : wctrans_t { NO_MAPPING, TO_LOWER, TO_UPPER };

}  // namespace

extern "C" {

int iswalnum(wint_t c) noexcept { return in_class(c, isalnum); }
int iswalpha(wint_t c) noexcept { return in_class(c, isalpha); }
int iswblank(wint_t c) noexcept { return in_class(c, isblank); }
int iswcntrl(wint_t c) noexcept { return in_class(c, iscntrl); }
int iswdigit(wint_t c) noexcept { return in_class(c, isdigit); }
int iswgraph(wint_t c) noexcept { return in_class(c, isgraph); }
int iswlower(wint_t c) noexcept { return in_class(c, islower); }
int iswprint(wint_t c) noexcept { return in_class(c, isprint); }
int iswpunct(wint_t c) noexcept { return in_class(c, ispunct); }
int iswspace(wint_t c) noexcept { return in_class(c, isspace); }
int iswupper(wint_t c) noexcept { return in_class(c, isupper); }
int iswxdigit(wint_t c) noexcept { return in_class(c, isxdigit); }

// Codes from 0x80 up come back unchanged, WEOF included; 0x41 becomes 0x61.
wint_t towlower(wint_t c) noexcept { return c < ascii_end ? wint_t(tolower(int(c))) : c; }
wint_t towupper(wint_t c) noexcept { return c < ascii_end ? wint_t(toupper(int(c))) : c; }

wctype_t wctype(const char *name) noexcept
{
    // The match is exact and case-sensitive, so "Alpha" gives 0.
    for (wctype_t i = 0; i < class_count; i++)
        if (strcmp(name, classes[i].name) == 0)
            return i + 1;
    return 0;
}

int iswctype(wint_t c, wctype_t description) noexcept
{
    // Both bounds guard the index: 0 would read before the table, 13 past its end.
    return description >= 1 && description <= class_count ? in_class(c, classes[description - 1].test) : 0;
}

wctrans_t wctrans(const char *name) noexcept
{
    if (strcmp(name, "tolower") == 0)
        return TO_LOWER;
    if (strcmp(name, "toupper") == 0)
        return TO_UPPER;
    return NO_MAPPING;
}

wint_t towctrans(wint_t c, wctrans_t description) noexcept
{
    if (description == TO_LOWER)
        return towlower(c);
    if (description == TO_UPPER)
        return towupper(c);
    // NO_MAPPING and unknown descriptions leave the character as it was.
    return c;
}
}
