/* NUMBERS: strtod, strtof, strtold, the strtol family and sscanf/fscanf on
 * a table of texts, values printed as their bits, so that the host build
 * (glibc's answers) gives the expected lines for the DOS builds. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

/* Several texts sit on either side of a rounding boundary. 2.4703282292062327e-324 is just under
   half the smallest subnormal double and gives 0, while the next text is just over and gives that
   subnormal. 1.7976931348623158e308 still rounds to the largest double, but
   0x1.fffffffffffff8p1023 is an exact tie that goes to infinity. */
static const char *const float_texts[] = {
    "0",
    "-0",
    "1",
    "0.1",
    "3.14159265358979323846264338327950288",
    "1e",
    "1e+",
    "0x",
    "0x1.8p3",
    ".",
    "-",
    "  \t+.5e-3x",
    "inf",
    "-Infinity",
    "infinit",
    "nan",
    "-nan(0x12)",
    "nan(",
    "1e-400",
    "1e400",
    "2.4703282292062327e-324",
    "2.4703282292062328e-324",
    "4.9406564584124654e-324",
    "2.2250738585072011e-308",
    "1.7976931348623157e308",
    "1.7976931348623158e308",
    "1.7976931348623159e308",
    "0x1.fffffffffffff8p1023",
    "1.17549435e-38",
    "3.4028235e38",
    "3.4028236e38",
    "1e-4951",
    "1.18973149535723176502e4932",
    "garbage",
    "00000000000000000000000000000000012.5000000000000000000000000000001e-1",
    "0x.8p-1074",
    "0X1P-16445",
    "123456789012345678901234567890123456789012345678901234567890e-50"};

/* The last three are the least long long, one more than the greatest, which strtoull still takes,
   and one more than the greatest unsigned long long. */
static const char *const integer_texts[] = {"0",
                                            "-0",
                                            "2147483647",
                                            "-2147483648",
                                            "0x7fffffff",
                                            "0x",
                                            "0xg",
                                            "077",
                                            "08",
                                            "  -12z",
                                            "+",
                                            "z",
                                            "1010",
                                            "-9223372036854775808",
                                            "9223372036854775808",
                                            "18446744073709551616"};
/* Base 0 lets the prefix choose: "077" is 63 there and in base 8, but 77 in base 10. Base 36 takes
   every letter, so "z" is 35. */
static const int bases[] = {0, 10, 16, 8, 2, 36};

/* Goes from the last byte to the first, so that a little-endian value reads as one hexadecimal
   number: the double 1 prints as 3ff0000000000000. */
static void print_bytes(const void *value, int count)
{
    const unsigned char *b = (const unsigned char *)value;
    while (count-- > 0)
        printf("%02x", b[count]);
}

static void floats(void)
{
    unsigned i;
    for (i = 0; i < sizeof float_texts / sizeof *float_texts; i++) {
        const char *t = float_texts[i];
        char *end;
        double d;
        float f;
        long double l;
        /* A successful conversion does not clear errno, so a range error from an earlier text
           would otherwise show again here. */
        errno = 0;
        d = strtod(t, &end);
        printf("strtod %s: ", t);
        print_bytes(&d, 8);
        printf(" end %d errno %d\n", (int)(end - t), errno);
        errno = 0;
        f = strtof(t, &end);
        printf("strtof: ");
        print_bytes(&f, 4);
        printf(" end %d errno %d\n", (int)(end - t), errno);
        errno = 0;
        l = strtold(t, &end);
        printf("strtold: ");
        /* Ten bytes are the whole x87 extended value; any padding after them has no defined
           content and must stay out of the output. */
        print_bytes(&l, 10);
        printf(" end %d errno %d\n", (int)(end - t), errno);
    }
}

static void integers(void)
{
    unsigned i, b;
    for (i = 0; i < sizeof integer_texts / sizeof *integer_texts; i++)
        for (b = 0; b < sizeof bases / sizeof *bases; b++) {
            const char *t = integer_texts[i];
            char *end;
            long long ll;
            unsigned long long ull;
            errno = 0;
            ll = strtoll(t, &end, bases[b]);
            printf("strtoll %s base %d: %lld end %d errno %d", t, bases[b], ll, (int)(end - t), errno);
            errno = 0;
            /* strtoull accepts a minus sign and negates in unsigned arithmetic: "  -12z" in base
               10 gives 18446744073709551604. */
            ull = strtoull(t, &end, bases[b]);
            printf("; strtoull %llu end %d errno %d\n", ull, (int)(end - t), errno);
        }
    printf("atoi %d atol %ld atoll %lld\n", atoi(" -42x"), atol("+7"), atoll("-9000000000"));
}

static void scans(void)
{
    static const char *const inputs[] = {"12 3.5 abc",  "1e+",     "0x1g",     "-",   "",      "   ",
                                         "077 0x1f 10", "nan inf", "1.5e300q", "x12", "[ab]c", "99 %5"};
    unsigned i;
    for (i = 0; i < sizeof inputs / sizeof *inputs; i++) {
        const char *t = inputs[i];
        /* The presets show which conversions stored nothing. %n stores only when the scan gets
           that far, and is not counted in r. */
        int a = -1, b = -1, n = -1, r;
        double d = -1;
        float f = -1;
        char s[16] = "-";
        r = sscanf(t, "%d %lf %3s%n", &a, &d, s, &n);
        printf("sscanf \"%s\" %%d %%lf %%3s%%n: %d %d ", t, r, a);
        print_bytes(&d, 8);
        printf(" %s %d\n", s, n);
        a = b = n = -1;
        /* Both the second %i and the %x store into b, so the later one wins: "077 0x1f 10" prints
           3 63 16 11. */
        r = sscanf(t, "%i %i %x%n", &a, &b, &b, &n);
        printf("  %%i %%i %%x%%n: %d %d %d %d\n", r, a, b, n);
        n = -1;
        r = sscanf(t, "%f%n", &f, &n);
        printf("  %%f%%n: %d ", r);
        print_bytes(&f, 4);
        printf(" %d\n", n);
        n = -1;
        /* Puts back the "-" preset, since the first scan may have left a word in s. */
        s[0] = '-';
        s[1] = 0;
        /* The skipped set needs at least one character outside a to c. From "[ab]c" it drops the
           bracket, stores "ab" with n 3, then fails to match the percent sign, so r is 1. */
        r = sscanf(t, "%*[^a-c]%[a-c]%n %% %d", s, &n, &a);
        printf("  %%*[^a-c]%%[a-c]%%n %%%% %%d: %d %s %d\n", r, s, n);
    }
}

static void stream_scan(void)
{
    /* Replaces a file of this name in the current directory; the remove at the end deletes it. */
    FILE *file = fopen("NUMBERS.TXT", "w");
    int a = 0, b = 0, r;
    double d = 0;
    char word[8] = "";
    if (!file) {
        printf("fopen for writing failed\n");
        return;
    }
    fputs("  17\n-2.5e1 word 0x10 1e+z\n", file);
    fclose(file);
    file = fopen("NUMBERS.TXT", "r");
    if (!file) {
        printf("fopen for reading failed\n");
        return;
    }
    /* Takes 17, -25, "word" and 16, crossing the newline as white space. The width 7 leaves room
       in word for the terminating null. */
    r = fscanf(file, "%d%lf%7s%x", &a, &d, word, &b);
    printf("fscanf: %d %d ", r, a);
    print_bytes(&d, 8);
    printf(" %s %d", word, b);
    r = fscanf(file, "%lf", &d);
    printf("; %d ", r);
    print_bytes(&d, 8);
    /* The scan before met "1e+z", an exponent without digits, so the next character shows how much
       of it was consumed. */
    printf(" then '%c'", fgetc(file));
    printf(" then %d\n", fscanf(file, "%d", &a));
    fclose(file);
    remove("NUMBERS.TXT");
}

int main(void)
{
    floats();
    integers();
    scans();
    stream_scan();
    /* The status is 0 even when fopen failed; only the printed lines tell. */
    return 0;
}
