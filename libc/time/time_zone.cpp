// time_zone.h: TZ parsed once per update into offsets and two rules; a
// year's changes found from the rules in local standard (start) and summer
// (end) time, as POSIX counts them.
#include "time_zone.h"

#include "civil.h"

#include <stdlib.h>

namespace {

constexpr int name_bytes = 16;

enum rule_kind { julian_no_leap, zero_based_day, month_week_day };

struct change_rule {
    rule_kind kind;
    int day, week, month;  // Jn / n: day; Mm.w.d: month, week, day
    long time;             // seconds after local midnight
};

// Offsets count seconds west of UTC, so local = UTC - west: EST5 gives std_west 18000. The summer
// fields and rules matter only while has_dst is set.
struct zone {
    long std_west, dst_west;
    bool has_dst;
    change_rule start, end;
    char std_name[name_bytes], dst_name[name_bytes];
};

// time_zone_update replaces this and the conversions below read it, so they follow TZ as it stood
// at the last update; before the first one it is UTC.
zone current = {0, 0, false, {}, {}, "UTC", "UTC"};

// --- parsing ---------------------------------------------------------------

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Moves p past the name, which must have 3 to 15 characters so that its NUL fits. Quoting admits
// digits and signs: "<+03>-3" gives the name "+03" and leaves "-3" for parse_time.
bool parse_name(const char *&p, char *name)
{
    int n = 0;
    if (*p == '<') {
        p++;
        while (*p != 0 && *p != '>') {
            if (n == name_bytes - 1)
                return false;
            name[n++] = *p++;
        }
        if (*p != '>')
            return false;
        p++;
    } else {
        while (is_letter(*p)) {
            if (n == name_bytes - 1)
                return false;
            name[n++] = *p++;
        }
    }
    name[n] = 0;
    return n >= 3;
}

bool parse_number(const char *&p, int max, int &value)
{
    if (!is_digit(*p))
        return false;
    value = 0;
    while (is_digit(*p)) {
        value = value * 10 + (*p++ - '0');
        // Stopping at the first value past max also keeps a long run of digits from overflowing
        // the int.
        if (value > max)
            return false;
    }
    return true;
}

// [+-]hh[:mm[:ss]] in seconds, hours up to `max_hours`.
bool parse_time(const char *&p, int max_hours, long &seconds)
{
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int hours, minutes = 0, secs = 0;
    if (!parse_number(p, max_hours, hours))
        return false;
    if (*p == ':') {
        p++;
        if (!parse_number(p, 59, minutes))
            return false;
        if (*p == ':') {
            p++;
            if (!parse_number(p, 59, secs))
                return false;
        }
    }
    seconds = long(hours) * 3600 + minutes * 60 + secs;
    // The sign covers the whole time, not just the hours: -3:30 is -(10800 + 1800) = -12600.
    if (negative)
        seconds = -seconds;
    return true;
}

bool parse_rule(const char *&p, change_rule &rule)
{
    if (*p == 'J') {
        p++;
        rule.kind = julian_no_leap;
        if (!parse_number(p, 365, rule.day) || rule.day < 1)
            return false;
    } else if (*p == 'M') {
        p++;
        rule.kind = month_week_day;
        if (!parse_number(p, 12, rule.month) || rule.month < 1 || *p++ != '.' ||
            !parse_number(p, 5, rule.week) || rule.week < 1 || *p++ != '.' || !parse_number(p, 6, rule.day))
            return false;
    } else {
        rule.kind = zero_based_day;
        if (!parse_number(p, 365, rule.day))
            return false;
    }
    rule.time = 2 * 3600;
    if (*p == '/') {
        p++;
        // Up to 167 hours either way, so a change may fall days from the date the rule names.
        return parse_time(p, 167, rule.time);
    }
    return true;
}

// Fills z piece by piece, so on failure it may be half written; the caller parses into a scratch
// zone.
bool parse_zone(const char *p, zone &z)
{
    if (!parse_name(p, z.std_name) || !parse_time(p, 24, z.std_west))
        return false;
    z.has_dst = false;
    if (*p == 0)
        return true;
    if (!parse_name(p, z.dst_name))
        return false;
    z.has_dst = true;
    z.dst_west = z.std_west - 3600;
    if (*p != 0 && *p != ',' && !parse_time(p, 24, z.dst_west))
        return false;
    // Without rules, p is pointed at the default text so that the parsing below serves both cases.
    if (*p == 0) {
        const char *us_rule = ",M3.2.0,M11.1.0";
        p = us_rule;
    }
    if (*p++ != ',' || !parse_rule(p, z.start) || *p++ != ',' || !parse_rule(p, z.end))
        return false;
    // Anything left after the end rule makes the whole TZ malformed.
    return *p == 0;
}

// --- the changes of a year -------------------------------------------------

bool is_leap(int64_t year) { return civil_days(year, 3, 1) - civil_days(year, 2, 28) == 2; }

// Local seconds (counted as if UTC) of the rule's change in `year`.
int64_t change_at(const change_rule &rule, int64_t year)
{
    int64_t day;
    switch (rule.kind) {
    case julian_no_leap:
        // Jn never counts February 29, so from J60 (March 1) on a leap year needs one day more.
        day = civil_days(year, 1, 1) + rule.day - 1 + (rule.day >= 60 && is_leap(year) ? 1 : 0);
        break;
    case zero_based_day: day = civil_days(year, 1, 1) + rule.day; break;
    default: {
        const int64_t first = civil_days(year, rule.month, 1);
        uint32_t weekday;
        // The added multiple of 7 keeps the dividend positive for years before 1970 without
        // changing the weekday.
        civil_divide(uint64_t(first + 4 + 7 * 100000000LL), 7, &weekday);  // 1970-01-01: Thursday
        // First such weekday of the month, then whole weeks. M3.2.0 in 2024: March 1 is a Friday
        // (5), (0 - 5 + 7) % 7 = 2 gives March 3, and one week more March 10.
        int64_t d = first + (rule.day - int(weekday) + 7) % 7 + 7 * (rule.week - 1);
        const int64_t next_month =
            rule.month == 12 ? civil_days(year + 1, 1, 1) : civil_days(year, rule.month + 1, 1);
        while (d >= next_month)
            d -= 7;  // week 5: the last such day
        day = d;
    }
    }
    return day * SECONDS_PER_DAY + rule.time;
}

int64_t year_of(time_t t)
{
    struct tm fields;
    if (!civil_fields(t, &fields))
        return 1970;
    return int64_t(fields.tm_year) + 1900;
}

// Whether UTC `t` is summer time.
bool in_summer(const zone &z, time_t t)
{
    if (!z.has_dst)
        return false;
    // The rules are per local year, so the year is taken in standard time, not UTC.
    const int64_t year = year_of(t - z.std_west);
    // Each change is stated in the local time in force before it, hence the different offsets: for
    // EST5EDT, 02:00 is 07:00 UTC at the start but 06:00 UTC at the end.
    const time_t start = change_at(z.start, year) + z.std_west;
    const time_t end = change_at(z.end, year) + z.dst_west;
    if (start < end)
        return t >= start && t < end;
    return !(t >= end && t < start);  // the southern hemisphere: summer across the new year
}

}  // namespace

extern "C" {

// These point into current, whose arrays are overwritten in place, so they stay valid across
// updates.
char *tzname[2] = {current.std_name, current.dst_name};
long timezone;
int daylight;

void time_zone_update(void)
{
    // Parsed apart from current, so a malformed TZ never leaves a mixture of two zones.
    zone parsed;
    const char *tz = getenv("TZ");
    if (tz != nullptr && tz[0] != 0 && parse_zone(tz[0] == ':' ? tz + 1 : tz, parsed)) {
        // Without summer time both tzname entries read the same.
        if (!parsed.has_dst)
            for (int i = 0; i < name_bytes; i++)
                parsed.dst_name[i] = parsed.std_name[i];
        current = parsed;
    } else {
        current = zone{0, 0, false, {}, {}, "UTC", "UTC"};
    }
    timezone = current.std_west;
    daylight = current.has_dst;
}

int time_zone_local(time_t t, struct tm *local)
{
    const bool summer = in_summer(current, t);
    const long west = summer ? current.dst_west : current.std_west;
    if (!civil_fields(t - west, local))
        return 0;
    local->tm_isdst = summer;
    local->tm_gmtoff = -west;
    local->tm_zone = summer ? current.dst_name : current.std_name;
    return 1;
}

time_t time_zone_utc(time_t local, int isdst)
{
    const time_t as_standard = local + current.std_west;
    if (!current.has_dst)  // summer time asked of a zone without: an hour ahead, as glibc takes it
        return isdst > 0 ? as_standard - 3600 : as_standard;
    const time_t as_summer = local + current.dst_west;
    if (isdst > 0)
        return as_summer;
    if (isdst == 0)
        return as_standard;
    // Whichever reading is consistent; in the spring gap neither is, and
    // the time is read as standard time (02:30 becomes 03:30 summer time).
    if (!in_summer(current, as_standard))
        return as_standard;
    // Reached only when the standard reading falls in summer. An hour repeated in autumn never
    // gets here: 01:30 EST5EDT on the last day is 06:30 UTC as standard time, past the end at
    // 06:00, and so is taken as standard.
    if (in_summer(current, as_summer))
        return as_summer;
    return as_standard;
}
}
