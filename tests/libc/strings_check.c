/* <string.h>, <strings.h>, <ctype.h>, <wctype.h>, <locale.h>, <wchar.h> and
 * <stdlib.h>'s sorting, arithmetic and multibyte functions, a table of
 * cases a line each: built on the simulated PC it prints glibc's answers
 * (expected.txt), in DOSBox the DOS library's. */
/* strdup, strndup, strnlen and strtok_r from glibc's headers too. */
#define _POSIX_C_SOURCE 200809L

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <locale.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <wchar.h>
#include <wctype.h>

/* Runs library functions over fixed inputs and prints what they return, group after group, so that
   two libraries can be compared by their output text. Where the standard leaves a result open, the
   value is reduced before printing: comparisons to a sign, pointers to an offset or index, nonzero
   truths to 1. Buffers are filled with a known character first, so bytes a function should leave
   alone show up. The groups share little beyond the library's own state, such as the locale, errno
   and the random seed. The wide stream group also creates and removes a scratch file in the
   current directory. */
static int sign(int n) { return (n > 0) - (n < 0); }

/* An offset into the string searched, or -1 for a null pointer. */
static long offset(const void *found, const void *base)
{
    /* A match lies at or after the base, so -1 cannot be mistaken for one. */
    return found == NULL ? -1 : (long)((const char *)found - (const char *)base);
}

/* The same for wide strings and int arrays: an index, or -1. */
static long index_of(const void *found, const void *base, size_t size)
{
    /* Null is tested here as well because dividing offset's -1 would lose it: C truncates toward
       zero, so -1 / 4 is 0, a match at index 0. A match 20 bytes in, with 4-byte elements, gives
       5. */
    return found == NULL ? -1 : offset(found, base) / (long)size;
}

/* Prints exactly count bytes and does not stop at a NUL, so padding and untouched filler after a
   string's end are visible. */
static void show_bytes(const char *label, const void *bytes, size_t count)
{
    /* Unsigned, so that a byte such as 0xE9 prints as e9 and not sign-extended as ffffffe9. */
    const unsigned char *b = bytes;
    printf("%s:", label);
    for (size_t i = 0; i < count; i++)
        printf(" %02x", b[i]);
    printf("\n");
}

/* A wide string in ASCII: past 126 as \x{...}. */
static void show_wide(const char *label, const wchar_t *text, size_t count)
{
    printf("%s: \"", label);
    /* The count is tested before the element is read, so a full buffer without a terminator is not
       read past its end. */
    for (size_t i = 0; i < count && text[i] != L'\0'; i++) {
        unsigned long c = (unsigned long)text[i];
        /* Control characters are escaped too: a newline prints as \x{a}, which keeps each case on
           one output line. */
        if (c >= 32 && c < 127)
            printf("%c", (int)c);
        else
            printf("\\x{%lx}", c);
    }
    printf("\"\n");
}

static void comparisons(void)
{
    /* "\x80" against "a" shows whether bytes compare as unsigned: 128 is above 97, while as a
       signed char it would be -128 and below. "[" and "{" differ by 0x20, just as the two cases of
       a letter do, but are not letters, so strcasecmp must keep them apart. "HELLO" and "help" are
       equal in the first three letters when case is ignored, and differ in the fourth. */
    static const char *const pairs[][2] = {
        {"", ""},           {"a", ""},          {"abc", "abd"},    {"abc", "ab"},    {"\x80", "a"},
        {"a\xff", "a\x01"}, {"Hello", "hello"}, {"HELLO", "help"}, {"same", "same"}, {"[", "{"},
    };
    for (size_t i = 0; i < sizeof pairs / sizeof pairs[0]; i++) {
        const char *a = pairs[i][0], *b = pairs[i][1];
        /* The length with its NUL; memcmp gets the smaller of the two lengths, so it stays inside
           both strings. For "abc" and "ab" that is 3 bytes, and 'c' against the NUL gives 1. */
        size_t n = strlen(a) + 1;
        printf("compare %zu: strcmp %d strncmp(2) %d memcmp %d strcoll %d strcasecmp %d strncasecmp(3) %d\n",
               i, sign(strcmp(a, b)), sign(strncmp(a, b, 2)),
               sign(memcmp(a, b, n < strlen(b) + 1 ? n : strlen(b) + 1)), sign(strcoll(a, b)),
               sign(strcasecmp(a, b)), sign(strncasecmp(a, b, 3)));
    }
    /* memcmp past a doubleword, the difference in each byte of one. */
    for (int at = 0; at < 11; at++) {
        char a[12] = "abcdefghijk", b[12] = "abcdefghijk";
        /* As an unsigned byte 0xF0 is above every letter, so a against b must give -1 and the
           reverse 1; a signed comparison would swap them. The prefix before the changed byte must
           compare equal, including the empty one when at is 0. */
        b[at] = (char)0xF0;
        printf("memcmp differs at %d: %d %d equal prefix %d\n", at, sign(memcmp(a, b, 11)),
               sign(memcmp(b, a, 11)), memcmp(a, b, (size_t)at));
    }
}

static void searches(void)
{
    /* 44 characters, the last one past ASCII. strnlen with 10 stops at its limit; with 100 it
       stops at the NUL and gives 44. */
    const char text[] = "the quick brown fox jumps over the lazy dog\xe9";
    printf("strlen %zu strnlen(10) %zu strnlen(100) %zu strlen(\"\") %zu\n", strlen(text), strnlen(text, 10),
           strnlen(text, 100), strlen(""));
    /* 0xe9 and (char)0xe9 are 233 and, where char is signed, -23. The functions convert their
       argument to a character, so both must find the byte at offset 43. '\0' must find the
       terminator at 44, which memchr reaches because sizeof text counts it. 't' is first at 0 and
       last at 31. */
    static const int chars[] = {'t', 'o', 'z', '\0', 'X', 0xe9, (char)0xe9};
    for (size_t i = 0; i < sizeof chars / sizeof chars[0]; i++)
        printf("char %d: strchr %ld strrchr %ld memchr %ld memchr(5) %ld\n", chars[i],
               offset(strchr(text, chars[i]), text), offset(strrchr(text, chars[i]), text),
               offset(memchr(text, chars[i], sizeof text), text), offset(memchr(text, chars[i], 5), text));
    printf("memchr of 0 bytes: %ld\n", offset(memchr(text, 't', 0), text));
    /* The empty needle matches at 0 in strstr, but as a set it holds nothing: strpbrk finds none
       and strcspn runs the full 44. The last needle agrees with the text up to its end and then
       wants one character more, so the search must stop at the NUL and report no match. */
    static const char *const needles[] = {
        "", "the", "lazy", "dog\xe9", "cat", "o", "jumps over the lazy dog\xe9!"};
    for (size_t i = 0; i < sizeof needles / sizeof needles[0]; i++)
        printf("needle \"%s\": strstr %ld strpbrk %ld strspn %zu strcspn %zu\n", needles[i],
               offset(strstr(text, needles[i]), text), offset(strpbrk(text, needles[i]), text),
               strspn(text, needles[i]), strcspn(text, needles[i]));
}

static void copies(void)
{
    char buffer[16];
    /* The filler '#' is 0x23, so in the dumps any 23 is a byte the call did not write. */
    memset(buffer, '#', sizeof buffer);
    strcpy(buffer, "abc");
    show_bytes("strcpy", buffer, 8);
    memset(buffer, '#', sizeof buffer);
    /* The source is shorter than the count, so NULs fill up to it: 61 62 63 00 00 00, then 23 23. */
    strncpy(buffer, "abc", 6);
    show_bytes("strncpy pads", buffer, 8);
    memset(buffer, '#', sizeof buffer);
    const char *long_source = "abcdefgh";
    /* Four characters from a longer source leave no terminator: 61 62 63 64 and then filler. The
       buffer is not a string until the next strcpy, which has to come before strcat. */
    strncpy(buffer, long_source, 4);
    show_bytes("strncpy cuts", buffer, 8);
    strcpy(buffer, "ab");
    strcat(buffer, "cd");
    /* strncat's count leaves out the terminator it always adds: "abcd" becomes "abcdef" and a NUL,
       seven bytes in all, and the eighth is still filler. */
    strncat(buffer, "efgh", 2);
    strncat(buffer, "", 5);
    show_bytes("strcat strncat", buffer, 8);
    memset(buffer, '#', sizeof buffer);
    /* A result not below the size means the text did not fit and the buffer's contents are
       unspecified, so here just the length is printed. */
    size_t n = strxfrm(buffer, "xfrm", 3);
    printf("strxfrm(3) %zu\n", n);
    n = strxfrm(buffer, "xfrm", 8);
    printf("strxfrm(8) %zu \"%s\" strxfrm(NULL, 0) %zu\n", n, buffer, strxfrm(NULL, "four", 0));

    unsigned char bytes[40];
    for (int i = 0; i < 40; i++)
        bytes[i] = (unsigned char)i;
    /* The ranges overlap with the target above the source, so a plain forward copy would read
       bytes it had already overwritten and repeat 00 01 02. Correctly, bytes 3 to 32 become 0 to
       29 and bytes 33 to 35 keep their values. */
    memmove(bytes + 3, bytes, 30);
    show_bytes("memmove up", bytes, 36);
    /* The other direction: the target is below the source, where copying backwards would do the
       damage. */
    memmove(bytes + 1, bytes + 6, 27);
    show_bytes("memmove down", bytes, 36);
    /* memset converts its value to unsigned char, so 0x1A5 stores A5, in bytes 1 to 13. */
    memset(bytes + 1, 0x1A5, 13);
    show_bytes("memset", bytes, 16);
    memcpy(bytes, "0123456789", 7);
    show_bytes("memcpy", bytes, 16);

    char *copy = strdup("duplicate");
    char *part = strndup("duplicate", 3);
    /* The source ends before the limit of 10, so strndup must stop at the NUL and copy "dup", the
       same text as the cut copy above. */
    const char short_source[16] = "dup";
    char *whole = strndup(short_source, 10);
    printf("strdup \"%s\" strndup \"%s\" \"%s\"\n", copy, part, whole);
    free(copy);
    free(part);
    free(whole);
}

static void tokens(void)
{
    /* An array and not a literal, because strtok writes NULs into its input. Runs of delimiters
       count as one, so the tokens are one, two and three, with no empty ones. */
    char line[] = ",,one,two;;three,";
    printf("strtok:");
    for (char *t = strtok(line, ",;"); t != NULL; t = strtok(NULL, ",;"))
        printf(" [%s]", t);
    printf("\n");
    char a[] = "a b", b[] = "1:2:3";
    char *place_a, *place_b;
    char *ta = strtok_r(a, " ", &place_a), *tb = strtok_r(b, ":", &place_b);
    printf("strtok_r interleaved: %s %s", ta, tb);
    /* The bitwise | makes both calls run in every round; || would skip the second string whenever
       the first still had a token. After "a 1" this prints "b 2" and then "- 3", and ends when
       both are used up. Each string keeps its own place, so the two scans do not disturb each
       other. */
    while (((ta = strtok_r(NULL, " ", &place_a)) != NULL) | ((tb = strtok_r(NULL, ":", &place_b)) != NULL))
        printf(" %s %s", ta ? ta : "-", tb ? tb : "-");
    printf("\n");
    char empty[] = ";;;";
    printf("strtok of delimiters only: %ld\n", offset(strtok(empty, ";"), empty));
}

typedef int (*byte_class)(int);

static void classes(void)
{
    static const struct {
        const char *name;
        byte_class test;
    } tests[] = {
        {"alnum", isalnum}, {"alpha", isalpha}, {"blank", isblank}, {"cntrl", iscntrl},
        {"digit", isdigit}, {"graph", isgraph}, {"lower", islower}, {"print", isprint},
        {"punct", ispunct}, {"space", isspace}, {"upper", isupper}, {"xdigit", isxdigit},
    };
    /* wctype gives 0 for a name it does not know, and testing a character against that class must
       be false. */
    wctype_t bogus = wctype("bogus");
    printf("wctype(\"bogus\") %d wctrans(\"bogus\") %d\n", bogus != 0, wctrans("bogus") != 0);
    for (size_t t = 0; t < sizeof tests / sizeof tests[0]; t++) {
        /* A bit for each of 0..255, then EOF; the wide class over 0..383,
         * WEOF and two large values, which must agree with iswctype. */
        unsigned char bits[32] = {0};
        /* The byte classes are defined just for unsigned char values and EOF, so the loop stops at
           255 and EOF is tested apart. 'A', 65, sets bit 1 of byte 8. */
        for (int c = 0; c < 256; c++)
            if (tests[t].test(c))
                bits[c / 8] |= (unsigned char)(1u << (c % 8));
        printf("%-6s", tests[t].name);
        for (int i = 0; i < 32; i++)
            printf("%02x", bits[i]);
        wctype_t wide = wctype(tests[t].name);
        int agree = 1, beyond = 0;
        for (wint_t c = 0; c < 384; c++) {
            int in = iswctype(c, wide) != 0;
            /* Below 256 the wide class must match the byte class; from 256 on it must be empty for
               agree to stay 1. */
            agree = agree && in == (c < 256 ? tests[t].test((int)c) != 0 : 0);
            beyond += in && c >= 128;
        }
        printf(" EOF %d wide agree %d past 127 %d WEOF %d big %d bogus %d\n", tests[t].test(EOF) != 0, agree,
               beyond, iswctype(WEOF, wide) != 0, iswctype(0x10000, wide) != 0, iswctype('a', bogus) != 0);
    }
    int mismatches = 0;
    for (wint_t c = 0; c < 300; c++) {
        /* The functions may return any nonzero value for true, so !! reduces both sides to 0 or 1
           before they are compared. */
        mismatches += !!iswalnum(c) != !!iswctype(c, wctype("alnum"));
        mismatches += !!iswalpha(c) != !!iswctype(c, wctype("alpha"));
        mismatches += !!iswblank(c) != !!iswctype(c, wctype("blank"));
        mismatches += !!iswcntrl(c) != !!iswctype(c, wctype("cntrl"));
        mismatches += !!iswdigit(c) != !!iswctype(c, wctype("digit"));
        mismatches += !!iswgraph(c) != !!iswctype(c, wctype("graph"));
        mismatches += !!iswlower(c) != !!iswctype(c, wctype("lower"));
        mismatches += !!iswprint(c) != !!iswctype(c, wctype("print"));
        mismatches += !!iswpunct(c) != !!iswctype(c, wctype("punct"));
        mismatches += !!iswspace(c) != !!iswctype(c, wctype("space"));
        mismatches += !!iswupper(c) != !!iswctype(c, wctype("upper"));
        mismatches += !!iswxdigit(c) != !!iswctype(c, wctype("xdigit"));
    }
    printf("isw* against iswctype: %d mismatches\n", mismatches);
    int mapped = 0;
    /* Starts at -1, which is EOF in the libraries this runs on and must map to itself. In the "C"
       locale the 52 ASCII letters are the values that change. */
    for (int c = -1; c < 256; c++)
        if (tolower(c) != c || toupper(c) != c)
            mapped++;
    printf("tolower/toupper change %d values; tolower('Q') %c toupper('q') %c toupper(EOF) %d tolower(0xC9) "
           "%#x\n",
           mapped, tolower('Q'), toupper('q'), toupper(EOF), tolower(0xC9));
    wctrans_t up = wctrans("toupper"), down = wctrans("tolower");
    printf("towupper('a') %#x towlower('A') %#x towupper(0xe9) %#x towlower(0xc9) %#x towctrans %#x %#x %#x "
           "WEOF %d\n",
           towupper(L'a'), towlower(L'A'), towupper(0xe9), towlower(0xc9), towctrans(L'b', up),
           towctrans(L'B', down), towctrans(L'b', 0), towupper(WEOF) == WEOF);
}

static void locale(void)
{
    static const int categories[] = {LC_ALL, LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME};
    for (size_t i = 0; i < sizeof categories / sizeof categories[0]; i++) {
        /* A null name asks for the current setting without changing it. */
        const char *query = setlocale(categories[i], NULL);
        const char *c = setlocale(categories[i], "C");
        const char *posix = setlocale(categories[i], "POSIX");
        /* An unknown name must return null and leave the locale as it was, so the groups that
           follow run in the "POSIX" locale, which is the same as "C". */
        const char *other = setlocale(categories[i], "xx_NOWHERE.BOGUS");
        printf("setlocale %zu: query %s C %s POSIX %s unknown %s\n", i, query, c, posix,
               other ? other : "(null)");
    }
    const struct lconv *c = localeconv();
    printf("localeconv: \"%s\" \"%s\" \"%s\" \"%s\" \"%s\" \"%s\" \"%s\" \"%s\" \"%s\" \"%s\"",
           c->decimal_point, c->thousands_sep, c->grouping, c->mon_decimal_point, c->mon_thousands_sep,
           c->mon_grouping, c->positive_sign, c->negative_sign, c->currency_symbol, c->int_curr_symbol);
    /* These members are chars used as small numbers; in the "C" locale they hold CHAR_MAX, meaning
       not available. */
    printf(" %d %d %d %d %d %d %d %d\n", c->frac_digits, c->p_cs_precedes, c->n_sep_by_space, c->p_sign_posn,
           c->int_frac_digits, c->int_p_cs_precedes, c->int_n_sep_by_space, c->int_n_sign_posn);
}

static void wide_strings(void)
{
    /* "wide" stands at 0 and again at 14, but just the second is followed by \x3b1, so wcsstr has
       to give up a partial match and go on to 14. The text is 25 characters long, which is also
       where wcschr finds the NUL. */
    const wchar_t text[] = L"wide strings, wide\x3b1 chars";
    printf("wcslen %zu wcschr %ld wcsrchr %ld wcschr(NUL) %ld wcsstr %ld wcsstr(\"\") %ld wcsstr(none) %ld\n",
           wcslen(text), index_of(wcschr(text, L'd'), text, sizeof(wchar_t)),
           index_of(wcsrchr(text, L'd'), text, sizeof(wchar_t)),
           index_of(wcschr(text, L'\0'), text, sizeof(wchar_t)),
           index_of(wcsstr(text, L"wide\x3b1"), text, sizeof(wchar_t)),
           index_of(wcsstr(text, L""), text, sizeof(wchar_t)),
           index_of(wcsstr(text, L"wider"), text, sizeof(wchar_t)));
    printf("wcsspn %zu wcscspn %zu wcspbrk %ld wmemchr %ld wmemchr(4) %ld\n", wcsspn(text, L"wide"),
           wcscspn(text, L",\x3b1"), index_of(wcspbrk(text, L"\x3b1s"), text, sizeof(wchar_t)),
           index_of(wmemchr(text, 0x3b1, wcslen(text)), text, sizeof(wchar_t)),
           index_of(wmemchr(text, L's', 4), text, sizeof(wchar_t)));
    static const wchar_t *const pairs[][2] = {
        {L"", L""}, {L"a", L"b"}, {L"\x3b1", L"z"}, {L"abc", L"ab"}, {L"ab", L"abd"}};
    for (size_t i = 0; i < sizeof pairs / sizeof pairs[0]; i++)
        printf("wide compare %zu: wcscmp %d wcsncmp(1) %d wcscoll %d wmemcmp(1) %d\n", i,
               sign(wcscmp(pairs[i][0], pairs[i][1])), sign(wcsncmp(pairs[i][0], pairs[i][1], 1)),
               sign(wcscoll(pairs[i][0], pairs[i][1])), sign(wmemcmp(pairs[i][0], pairs[i][1], 1)));
    wchar_t buffer[16];
    wmemset(buffer, L'#', 16);
    wcscpy(buffer, L"ab");
    wcscat(buffer, L"cd");
    wcsncat(buffer, L"efg", 1);
    show_wide("wcscpy wcscat wcsncat", buffer, 16);
    wmemset(buffer, L'#', 16);
    wcsncpy(buffer, L"xy", 5);
    printf("wcsncpy pads: %d %d %d %d\n", buffer[2] == 0, buffer[4] == 0, buffer[5] == L'#',
           buffer[1] == L'y');
    wmemcpy(buffer, L"0123456789", 10);
    /* Overlapping move to a higher place: "0123456789" becomes "0101234589". No terminator lies
       within the ten characters, so show_wide stops by its count. */
    wmemmove(buffer + 2, buffer, 6);
    show_wide("wmemcpy wmemmove", buffer, 10);
    size_t n = wcsxfrm(buffer, L"xfrm", 16);
    printf("wcsxfrm %zu %zu ", n, wcsxfrm(NULL, L"abc", 0));
    show_wide("", buffer, 16);
    wchar_t line[] = L"  a, b ,c";
    wchar_t *place;
    printf("wcstok:");
    for (wchar_t *t = wcstok(line, L" ,", &place); t != NULL; t = wcstok(NULL, L" ,", &place))
        printf(" [%ls]", t);
    printf("\n");
}

static void conversions(void)
{
    static const int bytes[] = {0, 'A', 0x7F, 0x80, 0xFF, EOF};
    /* btowc's result goes through int so that WEOF prints as -1 where wint_t is a 32-bit unsigned
       type. */
    for (size_t i = 0; i < sizeof bytes / sizeof bytes[0]; i++)
        printf("btowc(%d) %ld wctob %d\n", bytes[i], (long)(int)btowc(bytes[i]),
               wctob((wint_t)(bytes[i] == EOF ? WEOF : (wint_t)bytes[i])));
    printf("wctob(0x100) %d wctob(WEOF) %d mbsinit %d %d\n", wctob(0x100), wctob(WEOF), mbsinit(NULL) != 0,
           mbsinit(&(mbstate_t){0}) != 0);
    mbstate_t state = {0};
    static const char *const inputs[] = {"A", "", "\x80", "\xff", "z"};
    for (size_t i = 0; i < sizeof inputs / sizeof inputs[0]; i++) {
        /* '?' stays in w if neither conversion stores a character. */
        wchar_t w = L'?';
        errno = 0;
        size_t r = mbrtowc(&w, inputs[i], 1, &state);
        /* Saved at once, since errno is cleared again for mbtowc below. The result r is printed as
           a long so that the error value (size_t)-1 reads -1. */
        int e = errno;
        errno = 0;
        int m = mbtowc(&w, inputs[i], 1);
        printf("mbrtowc %zu: %ld %#lx errno %s; mbrlen %ld mblen %d mbtowc %d errno %s\n", i, (long)r,
               (unsigned long)w,
               e == EILSEQ ? "EILSEQ"
                   : e     ? "other"
                           : "0",
               (long)mbrlen(inputs[i], 1, &state), mblen(inputs[i], 1), m,
               errno == EILSEQ ? "EILSEQ"
                   : errno     ? "other"
                               : "0");
    }
    wchar_t w = L'?';
    printf("mbrtowc(NULL) %ld mbrtowc(n = 0) %ld mbtowc(NULL) %d mblen(NULL) %d mblen(n = 0) %d\n",
           (long)mbrtowc(&w, NULL, 5, &state), (long)mbrtowc(&w, "A", 0, &state), mbtowc(&w, NULL, 1),
           mblen(NULL, 1), mblen("A", 0));
    static const wchar_t wides[] = {L'A', 0, 0x7F, 0x80, 0x3b1, 0x10FFFF};
    for (size_t i = 0; i < sizeof wides / sizeof wides[0]; i++) {
        /* The two halves belong to different calls: wcrtomb writes at the start and wctomb from
           the third byte. If wcrtomb stores nothing, the first byte still shows as '#', 23. */
        char out[4] = "##";
        errno = 0;
        size_t r = wcrtomb(out, wides[i], &state);
        int e = errno;
        int m = wctomb(out + 2, wides[i]);
        printf("wcrtomb(%#lx) %ld %02x errno %s wctomb %d\n", (unsigned long)wides[i], (long)r,
               (unsigned char)out[0],
               e == EILSEQ ? "EILSEQ"
                   : e     ? "other"
                           : "0",
               m);
    }
    printf("wcrtomb(NULL) %ld wctomb(NULL) %d MB_CUR_MAX %zu\n", (long)wcrtomb(NULL, L'x', &state),
           wctomb(NULL, L'x'), (size_t)MB_CUR_MAX);

    wchar_t wide[8];
    const char *src = "convert";
    printf("mbsrtowcs(NULL) %ld", (long)mbsrtowcs(NULL, &src, 0, &state));
    size_t r = mbsrtowcs(wide, &src, 4, &state);
    printf(" (4) %ld at %ld", (long)r, offset(src, "convert"));
    const char *rest = src;
    /* The call before stopped at its limit after "conv", without a terminator, and left src at the
       fifth character. This one adds "ert" and the NUL, which fill the last four elements, returns
       3 and sets src to null because it reached the end. */
    r = mbsrtowcs(wide + 4, &src, 8, &state);
    printf(" rest %ld null %d ", (long)r, src == NULL);
    (void)rest;
    show_wide("", wide, 8);
    const char *bad = "ab\xe9";
    errno = 0;
    r = mbsrtowcs(wide, &bad, 8, &state);
    printf("mbsrtowcs bad %ld errno %d mbstowcs %ld wcstombs(NULL) %ld\n", (long)r, errno == EILSEQ,
           (long)mbstowcs(wide, "xyz", 8), (long)wcstombs(NULL, L"four", 0));
    char narrow[8] = "#######";
    const wchar_t *wsrc = L"back";
    r = wcsrtombs(narrow, &wsrc, 2, &state);
    printf("wcsrtombs(2) %ld \"%.2s\" at %ld", (long)r, narrow, (long)(wsrc - L"back"));
    /* Continues behind "ba": "ck" and a NUL complete "back" in narrow, and the count is 2 because
       the NUL is left out. */
    r = wcsrtombs(narrow + 2, &wsrc, 8, &state);
    printf(" rest %ld \"%s\" null %d", (long)r, narrow, wsrc == NULL);
    const wchar_t *wbad = L"x\x3b1";
    errno = 0;
    r = wcsrtombs(narrow, &wbad, 8, &state);
    printf(" bad %ld errno %d", (long)r, errno == EILSEQ);
    r = wcstombs(narrow, L"ok", 8);
    printf(" wcstombs %ld \"%s\"\n", (long)r, narrow);
}

/* The swprintf call is itself the count argument, so the buffer is filled before this function
   starts to read it. */
static void wide_print(const char *label, int count, const wchar_t *buffer)
{
    printf("swprintf %s: %d ", label, count);
    /* After a failed call the buffer's contents cannot be relied on, so an empty string is shown
       in its place. */
    show_wide("", count >= 0 ? buffer : L"", 64);
}

static void wide_formats(void)
{
    wchar_t b[64];
    int n;
    wide_print("ints", swprintf(b, 64, L"%d|%5i|%-4u|%x|%#o|%+d", -42, 7, 3u, 255u, 8u, 9), b);
    wide_print("lengths",
               swprintf(b, 64, L"%ld %lld %hd %hhu %zu %jd %tx", -1L, -1234567890123LL, (short)-3,
                        (unsigned char)200, (size_t)77, (long long)5, (ptrdiff_t)31),
               b);
    /* Stars take their numbers from the arguments in order. A negative width means left-justified,
       so the expected text is [    1] [2   ] [007] [    ab]. */
    wide_print("stars", swprintf(b, 64, L"[%*d] [%-*d] [%.*d] [%*.*s]", 5, 1, -4, 2, 3, 7, 6, 2, "abc"), b);
    wide_print("floats", swprintf(b, 64, L"%.3f %e %g %a %G", 3.14159, 1e-10, 100000.0, 1.0, 1e20), b);
    wide_print("long doubles", swprintf(b, 64, L"%Lf %.3Le %Lg", 2.5L, 1e-5L, -0.0L), b);
    wide_print("bytes", swprintf(b, 64, L"%c%s|%5s|%-3c|", 'x', "yz", "ab", 'q'), b);
    wide_print("wide",
               swprintf(b, 64, L"%lc|%ls|%5ls|%-4lc|%.2ls|%ls", (wint_t)0x3b1, L"w\x3b2", L"ab", (wint_t)L'c',
                        L"long", (wchar_t *)NULL),
               b);
    wide_print("text", swprintf(b, 64, L"\x3b3 100%% %p", (void *)NULL), b);
    int before = -1;
    short half = -1;
    /* %n stores how many characters were written so far: 3 after "abc" and 5 after "abcde". The -1
       in both variables shows a store that did not happen. */
    wide_print("n", swprintf(b, 64, L"abc%nde%hnf", &before, &half), b);
    printf("  %%n %d %%hn %d\n", before, half);
    errno = 0;
    n = swprintf(b, 64, L"%s", "caf\xe9");
    int error = errno;
    printf("swprintf of a byte past 127: %d errno %d\n", n, error == EILSEQ);
    /* Unlike snprintf, swprintf returns a negative number when the text does not fit, not the
       length it needed. "12345" needs 6 elements with its NUL, so a size of 6 just fits and gives
       5. */
    n = swprintf(b, 4, L"%d", 12345);
    printf("swprintf too long: %d; fits exactly %d; size 0 %d\n", n, swprintf(b, 6, L"%d", 12345),
           swprintf(b, 0, L"x"));
}

static void wide_streams(void)
{
    FILE *f = fopen("WIDE.TMP", "w");
    if (f == NULL) {
        printf("fopen WIDE.TMP failed\n");
        return;
    }
    printf("fwide new %d", sign(fwide(f, 0)));
    printf(" after fputwc %d", fputwc(L'A', f) == L'A');
    printf(" %d", sign(fwide(f, 0)));
    /* The first wide output fixed the stream's orientation, so asking for byte orientation must
       change nothing and still report wide. */
    printf(" fwide(-1) %d", sign(fwide(f, -1)));
    printf(" fputws %d", fputws(L"bc\nline two\n", f) >= 0);
    printf(" putwc %d", putwc(L'!', f) == L'!');
    printf(" fwprintf %d", fwprintf(f, L"%d-%ls\n", 12, L"x"));
    /* A character past 127 is EILSEQ here; glibc's wide streams write a
     * stand-in byte in the "C" locale and report nothing, so neither is
     * printed. */
    printf("\n");
    fclose(f);
    f = fopen("WIDE.TMP", "r");
    wchar_t line[8];
    wint_t first = fgetwc(f);
    printf("fgetwc %#x", first);
    printf(" getwc %#x", getwc(f));
    printf(" ungetwc %#x", ungetwc(L'q', f));
    printf(" then %#x", fgetwc(f));
    printf(" ungetwc(WEOF) %d\n", ungetwc(WEOF, f) == WEOF);
    /* After the reads above the file still holds "c", "line two" and "!12-x", each with its
       newline. Eight elements leave room for seven characters, so the pieces are "c\n", "line tw",
       "o\n" and "!12-x\n". */
    while (fgetws(line, 8, f) != NULL)
        show_wide(" fgetws", line, 8);
    printf("at the end %d %d\n", fgetwc(f) == WEOF, feof(f) != 0);
    fclose(f);
    f = fopen("WIDE.TMP", "wb");
    fwrite("a\xe9z", 1, 3, f);
    fclose(f);
    f = fopen("WIDE.TMP", "rb");
    errno = 0;
    /* Declarators are evaluated in order, so a receives the 'a' and bad the byte after it. */
    wint_t a = fgetwc(f), bad = fgetwc(f);
    printf("fgetwc of a byte past 127: %#x %d errno %d\n", a, bad == WEOF, errno == EILSEQ);
    fclose(f);
    f = fopen("WIDE.TMP", "rb");
    printf("fgetws over it: %d\n", fgetws(line, 8, f) == NULL);
    fclose(f);
    remove("WIDE.TMP");
}

/* Compares instead of subtracting, since the difference of two distant ints can overflow and give
   the wrong sign. */
static int compare_ints(const void *a, const void *b)
{
    int x = *(const int *)a, y = *(const int *)b;
    return (x > y) - (x < y);
}

static int compare_triples(const void *a, const void *b) { return memcmp(a, b, 3); }

/* The elements sorted are pointers, so the arguments are pointers to pointers and need one more
   dereference before strcmp. */
static int compare_names(const void *a, const void *b)
{
    return strcmp(*(const char *const *)a, *(const char *const *)b);
}

/* As many ints as the build's memory allows: 100,000, or 1,500 beside this
 * program in the 16-bit build's 64 KB. */
#if PLATFORM_16BIT
#define MANY 1500
#else
#define MANY 100000
#endif

/* The program's own generator, so the data sorted does not depend on the library's rand. Unsigned
   arithmetic wraps without being undefined. The low bits of such a sequence repeat quickly, which
   is why the callers shift them out. */
static unsigned next_value(unsigned *seed) { return *seed = *seed * 1103515245u + 12345u; }

static void sorting(void)
{
    int none[1] = {0};
    qsort(none, 0, sizeof(int), compare_ints);
    printf("qsort of 0 elements: done\n");
    int *many = malloc(MANY * sizeof *many);
    if (many == NULL) {
        printf("no memory for %d ints\n", MANY);
        return;
    }
    static const char *const orders[] = {"random", "sorted", "reversed", "equal", "few values"};
    for (int order = 0; order < 5; order++) {
        unsigned seed = 7;
        /* The sum of the values before sorting, from which the sorted ones are taken off again:
           anything but 0 means that elements were lost or doubled. Wraparound does no harm, as it
           cancels out. */
        unsigned long sum = 0;
        for (int i = 0; i < MANY; i++) {
            int v = order == 0 ? (int)(next_value(&seed) >> 1) - 0x20000000
                : order == 1   ? i
                : order == 2   ? -i
                : order == 3   ? 5
                               : (int)(next_value(&seed) >> 28);
            many[i] = v;
            sum += (unsigned)v;
        }
        qsort(many, MANY, sizeof *many, compare_ints);
        int ordered = 1;
        for (int i = 1; i < MANY; i++)
            ordered = ordered && many[i - 1] <= many[i];
        for (int i = 0; i < MANY; i++)
            sum -= (unsigned)many[i];
        /* A key taken from the array is certain to be present. Among equal elements bsearch may
           return any one, so the value found is compared and not its position. */
        int key = many[MANY / 3];
        int *found = bsearch(&key, many, MANY, sizeof *many, compare_ints);
        printf("qsort of many ints, %s: ordered %d same values %d bsearch finds an equal %d\n", orders[order],
               ordered, sum == 0, found != NULL && *found == key);
    }
    free(many);
    /* Six elements of three bytes; the NUL behind them is outside the sort, so the result still
       prints as a string: aaaaaaaabmmmqqqzzz. */
    unsigned char triples[] = "zzzaaammmaabqqqaaa";
    qsort(triples, 6, 3, compare_triples);
    printf("qsort of 3-byte elements: %s\n", triples);
    const char *names[] = {"pear", "apple", "fig", "banana", "cherry", "date", "elder", "grape", "kiwi"};
    qsort(names, 9, sizeof names[0], compare_names);
    printf("qsort of strings:");
    for (int i = 0; i < 9; i++)
        printf(" %s", names[i]);
    printf("\n");
    int values[] = {1, 3, 5, 7, 9, 11};
    /* The keys lie below, on, between and above the values: 3 is found at index 1 and 9 at 4,
       while 0, 6 and 12 give -1. */
    for (int key = 0; key <= 12; key += 3)
        printf("bsearch %d: %ld\n", key,
               index_of(bsearch(&key, values, 6, sizeof(int), compare_ints), values, sizeof(int)));
    int key = 1;
    printf("bsearch of 0 elements: %ld\n",
           offset(bsearch(&key, values, 0, sizeof(int), compare_ints), values));
}

static void arithmetic(void)
{
    /* Each combination of signs: division truncates toward zero and the remainder takes the
       numerator's sign, so -7 by 2 is -3 and -1, and 7 by -2 is -3 and 1. The absolute value of
       INT_MIN does not fit an int, so 0 is printed for it. */
    static const int numerators[] = {7, -7, 7, -7, 0, INT_MAX, INT_MIN};
    static const int denominators[] = {2, 2, -2, -2, 3, 10, 7};
    for (int i = 0; i < 7; i++) {
        div_t d = div(numerators[i], denominators[i]);
        ldiv_t l = ldiv(numerators[i] * 1000L / 1000, denominators[i]);
        printf("div(%d, %d) %d %d ldiv %ld %ld abs %d labs %ld\n", numerators[i], denominators[i], d.quot,
               d.rem, l.quot, l.rem, numerators[i] == INT_MIN ? 0 : abs(numerators[i]),
               labs(-(long)denominators[i]));
    }
    /* LLONG_MIN is not paired with -1, whose quotient would overflow. llabs is applied to the
       second column, which for the same reason must not hold LLONG_MIN. */
    static const long long big[][2] = {{1234567890123456789LL, 1000000007LL},
                                       {-1234567890123456789LL, 1000000007LL},
                                       {LLONG_MAX, -3},
                                       {LLONG_MIN, 2},
                                       {-5, 3},
                                       {5, -3},
                                       {0, -9},
                                       {LLONG_MIN, LLONG_MAX},
                                       {99, 100}};
    for (size_t i = 0; i < sizeof big / sizeof big[0]; i++) {
        lldiv_t d = lldiv(big[i][0], big[i][1]);
        printf("lldiv(%lld, %lld) %lld %lld llabs %lld\n", big[i][0], big[i][1], d.quot, d.rem,
               llabs(big[i][1]));
    }
}

static void random_numbers(void)
{
    int first[8], in_range = 1, distinct = 0;
    srand(12345);
    for (int i = 0; i < 8; i++)
        first[i] = rand();
    /* The same seed must replay the same eight numbers. The numbers themselves differ between
       libraries, so just this property is printed. */
    srand(12345);
    int repeats = 1;
    for (int i = 0; i < 8; i++)
        repeats = repeats && rand() == first[i];
    long long total = 0;
    for (int i = 0; i < 4000; i++) {
        int r = rand();
        in_range = in_range && r >= 0 && r <= RAND_MAX;
        total += r;
        distinct += r != first[i % 8];
    }
    /* The mean of 4,000 draws within 3% of RAND_MAX / 2. */
    long long mean = total / 4000, half = RAND_MAX / 2;
    /* half / 33 is about 3%: with RAND_MAX 32767, half is 16383 and the mean must lie within 496
       of it. The seed is fixed, so a given library gives the same answer on each run. */
    printf("RAND_MAX %d rand in range %d srand repeats %d mean near the middle %d\n", RAND_MAX, in_range,
           repeats, mean > half - half / 33 && mean < half + half / 33);
}

/* Returns 0 whatever the checks found; a difference shows in the printed lines, whose order is the
   order of these calls. */
int main(void)
{
    comparisons();
    searches();
    copies();
    tokens();
    classes();
    locale();
    wide_strings();
    conversions();
    wide_formats();
    wide_streams();
    sorting();
    arithmetic();
    random_numbers();
    return 0;
}
