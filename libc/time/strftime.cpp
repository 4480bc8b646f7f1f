// strftime in the "C" locale, each conversion as glibc writes it.  The E
// and O modifiers change nothing in this locale; a conversion strftime
// does not know, or a modifier before one it does not take, is copied as
// it stands.
#include <stdint.h>
#include <time.h>

namespace {

const char *const weekday_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
const char *const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

struct output {
    char *at;
    size_t room;  // bytes left, the final zero's included
    bool full;

    void put(char c)
    {
        if (room <= 1) {
            full = true;
            return;
        }
        *at++ = c;
        room--;
    }
    void put(const char *s, size_t limit = SIZE_MAX)
    {
        for (size_t i = 0; i < limit && s[i] != 0; i++)
            put(s[i]);
    }
};

// At least `digits` digits, padded with `pad`, a minus sign before.
void put_number(output &out, int64_t value, int digits, char pad)
{
    char buffer[24];
    int n = 0;
    const bool negative = value < 0;
    uint64_t magnitude = negative ? uint64_t(-(value + 1)) + 1 : uint64_t(value);
    do {
        // Values come from int fields: 32-bit division suffices.
        const uint32_t low = uint32_t(magnitude);
        buffer[n++] = char('0' + low % 10);
        magnitude = low / 10;
    } while (magnitude != 0);
    if (negative)
        out.put('-');
    for (int i = n; i < digits; i++)
        out.put(pad);
    while (n > 0)
        out.put(buffer[--n]);
}

// Whether tm_year + `adjust` is a leap year, in 32-bit arithmetic (the
// DOS builds have no 64-bit division): 1900 + tm_year's place in 400 years.
bool is_leap(int tm_year, int adjust)
{
    const int y = ((tm_year % 400 + 400) % 400 + 300 + adjust + 400) % 400;  // 1900 % 400 = 300
    return y % 4 == 0 && (y % 100 != 0 || y == 0);
}

// The ISO 8601 week's days: the day of the year of the Monday of week 1,
// subtracted from yday (negative before it).
int iso_week_days(int yday, int wday)
{
    const int big_enough_multiple_of_7 = (366 / 7 + 2) * 7;
    return yday - (yday - wday + 4 + big_enough_multiple_of_7) % 7 + 3;
}

// The ISO year as tm_year's adjustment (-1, 0, 1) and the days into its
// first week.
int iso_year_adjust(const struct tm *t, int &days)
{
    days = iso_week_days(t->tm_yday, t->tm_wday);
    if (days < 0) {
        days = iso_week_days(t->tm_yday + (365 + is_leap(t->tm_year, -1)), t->tm_wday);
        return -1;
    }
    const int next = iso_week_days(t->tm_yday - (365 + is_leap(t->tm_year, 0)), t->tm_wday);
    if (next >= 0) {
        days = next;
        return 1;
    }
    return 0;
}

// glibc's %y: the year's last two digits, counted down before 1 AD.
int two_digit_year(int tm_year)
{
    const int yy = tm_year % 100;
    if (yy >= 0)
        return yy;
    return tm_year < -1900 ? -yy : yy + 100;
}

// glibc's %g: the ISO year's last two digits, modulo 100.
int two_digit_iso_year(int tm_year, int adjust)
{
    const int yy = (tm_year % 100 + adjust) % 100;
    return yy >= 0 ? yy : yy + 100;
}

const char *name_of(const char *const *names, int index, int count)
{
    return index >= 0 && index < count ? names[index] : "?";
}

void format(output &out, const char *format, const struct tm *t);

// One conversion; false when it is not one strftime knows.
bool convert(output &out, char conversion, const struct tm *t)
{
    const int64_t year = int64_t(t->tm_year) + 1900;
    int iso_days;
    switch (conversion) {
    case 'a': out.put(name_of(weekday_names, t->tm_wday, 7), 3); break;
    case 'A': out.put(name_of(weekday_names, t->tm_wday, 7)); break;
    case 'b':
    case 'h': out.put(name_of(month_names, t->tm_mon, 12), 3); break;
    case 'B': out.put(name_of(month_names, t->tm_mon, 12)); break;
    case 'c': format(out, "%a %b %e %H:%M:%S %Y", t); break;
    case 'C': {
        int64_t century = t->tm_year / 100 + 19;
        if (t->tm_year % 100 < 0 && century > 0)
            century--;
        put_number(out, century, 1, '0');  // glibc's: no padding ("5" for the year 500)
        break;
    }
    case 'd': put_number(out, t->tm_mday, 2, '0'); break;
    case 'D': format(out, "%m/%d/%y", t); break;
    case 'e': put_number(out, t->tm_mday, 2, ' '); break;
    case 'F': format(out, "%Y-%m-%d", t); break;
    case 'g': put_number(out, two_digit_iso_year(t->tm_year, iso_year_adjust(t, iso_days)), 2, '0'); break;
    case 'G': put_number(out, year + iso_year_adjust(t, iso_days), 1, '0'); break;
    case 'H': put_number(out, t->tm_hour, 2, '0'); break;
    case 'I': put_number(out, t->tm_hour % 12 == 0 ? 12 : t->tm_hour % 12, 2, '0'); break;
    case 'j': put_number(out, t->tm_yday + 1, 3, '0'); break;
    case 'm': put_number(out, t->tm_mon + 1, 2, '0'); break;
    case 'M': put_number(out, t->tm_min, 2, '0'); break;
    case 'n': out.put('\n'); break;
    case 'p': out.put(t->tm_hour > 11 ? "PM" : "AM"); break;
    case 'r': format(out, "%I:%M:%S %p", t); break;
    case 'R': format(out, "%H:%M", t); break;
    case 'S': put_number(out, t->tm_sec, 2, '0'); break;
    case 't': out.put('\t'); break;
    case 'T': format(out, "%H:%M:%S", t); break;
    case 'u': put_number(out, (t->tm_wday + 6) % 7 + 1, 1, '0'); break;
    case 'U': put_number(out, (t->tm_yday - t->tm_wday + 7) / 7, 2, '0'); break;
    case 'V':
        iso_year_adjust(t, iso_days);
        put_number(out, iso_days / 7 + 1, 2, '0');
        break;
    case 'w': put_number(out, t->tm_wday, 1, '0'); break;
    case 'W': put_number(out, (t->tm_yday - (t->tm_wday + 6) % 7 + 7) / 7, 2, '0'); break;
    case 'x': format(out, "%m/%d/%y", t); break;
    case 'X': format(out, "%H:%M:%S", t); break;
    case 'y': put_number(out, two_digit_year(t->tm_year), 2, '0'); break;
    case 'Y': put_number(out, year, 1, '0'); break;
    case 'z': {
        const long east = t->tm_gmtoff;
        out.put(east < 0 ? '-' : '+');
        const long magnitude = east < 0 ? -east : east;
        put_number(out, magnitude / 3600 * 100 + magnitude / 60 % 60, 4, '0');
        break;
    }
    case 'Z': out.put(t->tm_zone ? t->tm_zone : ""); break;
    case '%': out.put('%'); break;
    default: return false;
    }
    return true;
}

bool takes_e(char c) { return c == 'c' || c == 'C' || c == 'x' || c == 'X' || c == 'y' || c == 'Y'; }

bool takes_o(char c)
{
    for (const char *p = "deHImMSuUVwWy"; *p != 0; p++)
        if (*p == c)
            return true;
    return false;
}

void format(output &out, const char *f, const struct tm *t)
{
    while (*f != 0) {
        if (*f != '%') {
            out.put(*f++);
            continue;
        }
        const char *start = f++;
        char modifier = 0;
        if (*f == 'E' || *f == 'O')
            modifier = *f++;
        const char conversion = *f;
        const bool allowed = conversion != 0 &&
            (modifier == 0 || (modifier == 'E' ? takes_e(conversion) : takes_o(conversion)));
        if (allowed && convert(out, conversion, t)) {
            f++;
            continue;
        }
        // Copied as it stands, up to and with the conversion's letter.
        while (start < f)
            out.put(*start++);
        if (*f != 0)
            out.put(*f++);
    }
}

}  // namespace

extern "C" size_t strftime(char *__restrict s, size_t maxsize, const char *__restrict format_string,
                           const struct tm *__restrict timeptr) noexcept
{
    if (maxsize == 0)
        return 0;
    output out = {s, maxsize, false};
    format(out, format_string, timeptr);
    *out.at = 0;
    return out.full ? 0 : size_t(out.at - s);
}
