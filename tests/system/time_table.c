/* TIMES: gmtime, localtime, mktime, strftime, asctime and difftime over
 * a table of times and fields, under the TZ the run was given.  The
 * simulated-PC build (glibc) writes expected_time.txt; the DOS builds must
 * print the same lines (time_zones.sh runs it once per zone). */
#include <stdio.h>
#include <string.h>
#include <time.h>

// Prints plain text for comparison with a stored copy, so the order of the tables is the order of
// the lines, and a new entry changes the expected output. Instants are split into UTC and local
// fields, loose fields are turned back into instants by mktime, and a fixed set of formats is run
// over dates near year ends. The first two parts share one field printer. main calls tzset before
// anything else, since the zone variables are printed directly and localtime_r need not set the
// zone up itself.
static const time_t instants[] = {
    0, -1, 1, 86399, 86400, -86400, -86401, 951782400 /* 2000-02-29 */, 951868800, 2147483647LL, 2147483648LL,
    -2147483648LL, -2147483649LL, 4107542399LL /* 2100-02-28 */, 4107542400LL,
    253402300799LL /* 9999-12-31 */, -62135596800LL /* 0001-01-01 */, 1000000000000LL,
    /* the summer-time changes of 2024: US 10 Mar 07:00, 3 Nov 06:00 UTC;
     * Europe 31 Mar, 27 Oct 01:00 UTC; Australia 7 Apr 16:00, 5 Oct 16:00 UTC */
    1710054000LL - 1, 1710054000LL, 1730613600LL - 1, 1730613600LL, 1711846800LL - 1, 1711846800LL,
    1729990800LL - 1, 1729990800LL, 1712505600LL - 1, 1712505600LL, 1728144000LL - 1, 1728144000LL,
    1104537600LL /* 2005-01-01, ISO week 53 of 2004 */, 1230940800LL /* 2009-01-03 */};

// The format and the buffer size belong together: strftime leaves the buffer unspecified when the
// text does not fit, and its result is not looked at here.
static void print_fields(const char *what, const struct tm *t)
{
    char text[128];
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %a %j U%U W%W V%V G%G g%g u%u w%w C%C y%y %Z %z", t);
    printf("%s %s isdst=%d gmtoff=%ld yday=%d wday=%d\n", what, text, t->tm_isdst, t->tm_gmtoff, t->tm_yday,
           t->tm_wday);
}

static void instants_table(void)
{
    for (unsigned i = 0; i < sizeof instants / sizeof instants[0]; i++) {
        struct tm g, l;
        printf("t=%lld\n", instants[i]);
        // A null result means the year does not fit tm_year; the line is then left out, so a
        // failure shows as a missing line.
        if (gmtime_r(&instants[i], &g))
            print_fields(" gm", &g);
        // Each summer-time change is a pair, the second before it and the change itself: in US
        // Eastern time 1710053999 is 01:59:59 and 1710054000 is 03:00:00.
        if (localtime_r(&instants[i], &l))
            print_fields(" local", &l);
    }
}

// Values go into struct tm as they stand: years count from 1900 and months from 0, so 124, 2, 10
// is 10 March 2024. An isdst of -1 leaves mktime to decide; 0 or 1 states which reading is meant.
struct fields_case {
    int year, mon, mday, hour, min, sec, isdst;
};

// Out-of-range fields must carry over: month -1 with day -1 of 2024 is 29 November 2023, and 90000
// seconds is 25 hours, so 01:00 on 2 January. 02:30 on 10 March is skipped in US zones, while
// 01:30 on 3 November comes twice there, hence once with each isdst. 29 February stands in 2000
// but becomes 1 March in 2100.
static const struct fields_case fields_cases[] = {{70, 0, 1, 0, 0, 0, 0},
                                                  {69, 11, 31, 23, 59, 59, 0},
                                                  {138, 0, 19, 3, 14, 7, 0},
                                                  {138, 0, 19, 3, 14, 8, 0},
                                                  {124, 12, 1, 0, 0, 0, -1} /* month 13 */,
                                                  {124, 2, 0, 12, 0, 0, -1} /* day 0 */,
                                                  {124, -1, -1, 0, 0, 0, -1},
                                                  {124, 0, 1, 0, 0, 90000, -1},
                                                  {124, 0, 1, 0, -1, 0, -1},
                                                  {124, 0, 15, 12, 0, 0, -1},
                                                  {124, 6, 15, 12, 0, 0, -1},
                                                  {124, 0, 15, 12, 0, 0, 1},
                                                  {124, 6, 15, 12, 0, 0, 0},
                                                  {124, 2, 10, 2, 30, 0, -1},
                                                  {124, 2, 31, 2, 30, 0, -1},
                                                  {124, 10, 3, 1, 30, 0, 0},
                                                  {124, 10, 3, 1, 30, 0, 1},
                                                  {124, 9, 27, 2, 30, 0, 0},
                                                  {124, 9, 27, 2, 30, 0, 1},
                                                  {0, 0, 1, 0, 0, 0, 0},
                                                  {-1900, 0, 1, 0, 0, 0, 0},
                                                  {8099, 11, 31, 23, 59, 59, 0},
                                                  {100, 1, 29, 0, 0, 0, -1},
                                                  {200, 1, 29, 0, 0, 0, -1}};

static void mktime_table(void)
{
    for (unsigned i = 0; i < sizeof fields_cases / sizeof fields_cases[0]; i++) {
        const struct fields_case *c = &fields_cases[i];
        struct tm t;
        // Gives the members the table does not fill defined values, since print_fields reads them
        // even if mktime fails.
        memset(&t, 0, sizeof t);
        t.tm_year = c->year;
        t.tm_mon = c->mon;
        t.tm_mday = c->mday;
        t.tm_hour = c->hour;
        t.tm_min = c->min;
        t.tm_sec = c->sec;
        t.tm_isdst = c->isdst;
        const time_t result = mktime(&t);
        // The input is printed from the table entry because mktime has already normalised t in
        // place.
        printf("mktime %d-%d-%d %d:%d:%d isdst %d = %lld\n", c->year, c->mon, c->mday, c->hour, c->min,
               c->sec, c->isdst, result);
        // The result alone is ambiguous: -1 is both the failure value and 1969-12-31 23:59:59 UTC,
        // so the rewritten fields are shown too.
        print_fields(" as", &t);
    }
}

// The %Q entry and the trailing % are not defined by the C standard; for these the output pins
// down the library's own choice. %n puts a real newline in the result, so that entry spans two
// output lines.
static const char *const formats[] = {"%a %A %b %B %h",
                                      "%c|%x|%X|%D|%F|%r|%R|%T",
                                      "%C %d %e %g %G %H %I %j %m %M %p %S %u %U %V %w %W %y %Y",
                                      "%Ec %EC %Ex %EX %Ey %EY",
                                      "%Od %Oe %OH %OI %Om %OM %OS %Ou %OU %OV %Ow %OW %Oy",
                                      "[%n][%t][%%]",
                                      "%Q %Ed %Oa %E",
                                      "trailing %",
                                      "no conversions"};

static void strftime_table(void)
{
    // Days where the week schemes disagree: 2010-01-03, a Sunday, is %U 01, %W 00 and ISO week 53
    // of 2009, while 2008-12-29 already belongs to ISO week 1 of 2009.
    static const time_t dates[] = {0,
                                   1104537600LL,
                                   1230940800LL,
                                   1262476800LL /* 2010-01-03 */,
                                   1609632000LL /* 2021-01-03 */,
                                   1230508800LL /* 2008-12-29 */,
                                   1735689599LL /* 2024-12-31 23:59:59 */,
                                   -2208988800LL /* 1900 */};
    for (unsigned d = 0; d < sizeof dates / sizeof dates[0]; d++) {
        struct tm t;
        // UTC fields, and no %Z or %z among the formats, keep this part the same in every zone.
        gmtime_r(&dates[d], &t);
        for (unsigned f = 0; f < sizeof formats / sizeof formats[0]; f++) {
            char text[200];
            const size_t length = strftime(text, sizeof text, formats[f], &t);
            printf("strftime %lld \"%s\" = %u \"%s\"\n", dates[d], formats[f], (unsigned)length, text);
        }
    }
    // A buffer one byte short gives 0; exactly enough gives the length.
    struct tm t;
    gmtime_r(&dates[0], &t);
    char small[11];
    // "1970-01-01" is 10 characters and needs 11 bytes with its terminator, so the results are 0,
    // 10 and 0. The calls share one buffer and may run in any order, which is harmless because
    // only the lengths are printed.
    printf("short %u exact %u empty %u\n", (unsigned)strftime(small, 10, "%Y-%m-%d", &t),
           (unsigned)strftime(small, 11, "%Y-%m-%d", &t), (unsigned)strftime(small, 1, "", &t));
}

int main(void)
{
    tzset();
    // timezone counts seconds west of UTC, the opposite sign to tm_gmtoff: 18000 against -18000
    // for US Eastern standard time. daylight says whether the zone has summer time at all, not
    // whether it is in force.
    printf("zone %s %s timezone=%ld daylight=%d\n", tzname[0], tzname[1], timezone, daylight);
    instants_table();
    mktime_table();
    strftime_table();
    static const time_t stamp = 123456789;
    // asctime and ctime end their text with a newline, so these formats add none.
    printf("asctime %s", asctime(gmtime(&stamp)));
    printf("ctime %s", ctime(&stamp));
    // Expected are 2147483648.0, one past the 32-bit signed range, and -86400.0, which shows the
    // sign is kept.
    printf("difftime %.1f %.1f\n", difftime(2147483648LL, 0), difftime(0, 86400));
    return 0;
}
