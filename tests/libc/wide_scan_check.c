/* The wide scanf family and wcsftime, over the scanf engine and strftime:
 * a table of their answers, the same on the simulated PC (glibc) and in
 * DOSBox.  Apart from the string table, which would not fit a .COM with
 * the scanf engine and strftime beside it. */
#include <stdio.h>
#include <time.h>
#include <wchar.h>

static void show_wide(const char *label, const wchar_t *text, size_t count)
{
    printf("%s: \"", label);
    for (size_t i = 0; i < count && text[i] != L'\0'; i++) {
        unsigned long c = (unsigned long)text[i];
        if (c >= 32 && c < 127)
            printf("%c", (int)c);
        else
            printf("\\x{%lx}", c);
    }
    printf("\"\n");
}

static void wide_scans_and_times(void)
{
    int number = 0, count = -1;
    double real = 0;
    wchar_t word[8] = L"";
    char bytes[8] = "";
    int got = swscanf(L" 42 w\x3b1x 2.5e1 abc", L"%d %ls %lf %7s%n", &number, word, &real, bytes, &count);
    printf("swscanf %d: %d %g %s %d ", got, number, real, bytes, count);
    show_wide("word", word, 8);
    printf("swscanf of nothing %d, of a mismatch %d\n", swscanf(L"", L"%d", &number),
           swscanf(L"x", L"%d", &number));
    struct tm when = {0};
    when.tm_year = 127;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 13;
    when.tm_min = 5;
    when.tm_wday = 6;
    when.tm_yday = 1;
    wchar_t text[40];
    size_t length = wcsftime(text, 40, L"%Y-%m-%d %H:%M %a %j", &when);
    printf("wcsftime %u ", (unsigned)length);
    show_wide("text", text, length + 1);
    printf("wcsftime too short %u\n", (unsigned)wcsftime(text, 5, L"%Y-%m-%d", &when));
}

int main(void)
{
    wide_scans_and_times();
    return 0;
}
