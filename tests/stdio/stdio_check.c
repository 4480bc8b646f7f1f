/* The stream functions on the machine itself: standard input as a
 * redirected file (PROGRAM < STDIN.TXT), ungetc, tmpnam and tmpfile,
 * fgetpos and fsetpos, setvbuf, freopen and the string printfs.  Written in
 * C, its lines are those the host build prints with glibc (the expected
 * output), so the DOS builds' are compared with them (run_check.sh). */
#include <errno.h>
#include <stdio.h>
#include <string.h> /* strerror */

/* <string.h>'s strlen and strcmp are not this program's to check. */
static size_t length_of(const char *text)
{
    size_t length = 0;
    while (text[length] != '\0')
        length++;
    return length;
}

static int same_text(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b)
        a++, b++;
    return *a == *b;
}

/* The text with its control characters as \n, \r, \x1a. */
static void show(const char *what, const char *text, size_t length)
{
    printf("%s: \"", what);
    for (size_t i = 0; i < length; i++) {
        const unsigned char c = (unsigned char)text[i];
        if (c == '\n')
            printf("\\n");
        else if (c == '\r')
            printf("\\r");
        else if (c < 0x20)
            printf("\\x%02x", c);
        else
            putchar(c);
    }
    printf("\"\n");
}

static void read_standard_input(void)
{
    char line[64];
    for (int n = 1; n <= 2 && fgets(line, sizeof line, stdin) != NULL; n++) {
        char what[16];
        snprintf(what, sizeof what, "stdin line %d", n);
        show(what, line, length_of(line));
    }
    const int c = getchar();
    const int put_back = ungetc(c, stdin);
    printf("getchar: %d, ungetc: %d\n", c, put_back);
    char rest[256];
    const size_t got = fread(rest, 1, sizeof rest, stdin);
    show("fread to the end", rest, got);
    printf("feof: %d, then getchar: %d\n", feof(stdin) != 0, getchar());
}

static void temporary_files(void)
{
    char first[L_tmpnam], second[L_tmpnam];
    const int named = tmpnam(first) != NULL && tmpnam(second) != NULL;
    printf("tmpnam: %s\n", named && !same_text(first, second) ? "two different names" : "failed");

    FILE *t = tmpfile();
    if (t == NULL) {
        printf("tmpfile: failed: %s\n", strerror(errno));
        return;
    }
    fputs("first line\nsecond line\n", t);
    rewind(t);
    char line[32];
    fgets(line, sizeof line, t);
    fpos_t second_line;
    printf("fgetpos: %d\n", fgetpos(t, &second_line));
    fgets(line, sizeof line, t);
    show("tmpfile's second line", line, length_of(line));
    const int at_end = fgetc(t);
    printf("fgetc at the end: %d, fsetpos: %d\n", at_end, fsetpos(t, &second_line));
    fgets(line, sizeof line, t);
    show("again after fsetpos", line, length_of(line));
    printf("fclose(tmpfile): %d\n", fclose(t));
}

static void show_file(const char *name)
{
    FILE *f = fopen(name, "r");
    char text[64];
    const size_t length = f != NULL ? fread(text, 1, sizeof text, f) : 0;
    show(name, text, length);
    if (f != NULL)
        fclose(f);
}

static void buffering_and_reopening(void)
{
    static char buffer[16];
    FILE *f = fopen("FIRST.TXT", "w");
    printf("setvbuf line buffered: %d\n", setvbuf(f, buffer, _IOLBF, sizeof buffer));
    fputs("a line longer than the buffer\nand a short one\n", f);
    FILE *same = freopen("SECOND.TXT", "w", f);
    printf("freopen onto another file: %s\n", same == f ? "the same stream" : "failed");
    fprintf(f, "%d\n", 42);
    fclose(f);
    show_file("FIRST.TXT");
    show_file("SECOND.TXT");

    errno = 0;
    f = fopen("FIRST.TXT", "r");
    const FILE *missing = freopen("MISSING.TXT", "r", f);
    printf("freopen of a missing file: %s, %s\n", missing == NULL ? "NULL" : "a stream", strerror(errno));

    printf("freopen stdin: %s\n", freopen("SECOND.TXT", "r", stdin) == stdin ? "stdin" : "failed");
    printf("getchar from it: %c\n", getchar());
    remove("FIRST.TXT");
    remove("SECOND.TXT");
}

static void string_printfs(void)
{
    char small[5];
    const int whole = snprintf(small, sizeof small, "%d", -123456);
    printf("snprintf into 5: \"%s\" of %d, NULL and 0: %d\n", small, whole,
           snprintf(NULL, 0, "%s%5.1f", "x", 2.25));
    char line[32];
    printf("sprintf: %d \"%s\"\n", sprintf(line, "%04x|%-3s|%c", 0xbeefu, "ab", 'z'), line);
    /* %n in each form, snprintf's past what fits: the arguments after it
     * are still the right ones. */
    int at_printf = 0, at_sprintf = 0, at_snprintf = 0;
    signed char short_count = 0;
    long long long_count = 0;
    printf("%%n: %d%n|", 12345, &at_printf);
    sprintf(line, "%s%hhn%d%lln|", "abc", &short_count, 67, &long_count);
    snprintf(small, sizeof small, "%8d%n%s", 9, &at_snprintf, "tail");
    sprintf(line + 16, "%n", &at_sprintf);
    printf("%d %d %lld %d %d \"%s\"\n", at_printf, short_count, long_count, at_snprintf, at_sprintf, small);
    printf("strerror(EBADF): %s\n", strerror(EBADF));
}

int main(void)
{
    printf("setvbuf stdout line buffered: %d\n", setvbuf(stdout, NULL, _IOLBF, 0));
    read_standard_input();
    temporary_files();
    buffering_and_reopening();
    string_printfs();
    puts("done");
    return 0;
}
