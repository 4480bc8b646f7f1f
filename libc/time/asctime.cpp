// asctime and ctime: "Sun Sep 16 01:03:52 1973\n", glibc's layout (the day
// of the month in three places, the year in as many digits as it takes),
// in one static buffer.
#include <errno.h>
#include <time.h>

namespace {

char line[64];

}  // namespace

extern "C" {

char *asctime(const struct tm *t) noexcept
{
    if (t->tm_year > 2147483647 - 1900) {
        errno = EOVERFLOW;
        return nullptr;
    }
    // "%a %b" then "%3d %.2d:%.2d:%.2d %d\n", through strftime's own pieces
    // where the fields are in range.
    const size_t length = strftime(line, sizeof line, "%a %b %e %H:%M:%S %Y\n", t);
    if (length == 0) {
        errno = EOVERFLOW;
        return nullptr;
    }
    return line;
}

char *ctime(const time_t *timer) noexcept
{
    const struct tm *local = localtime(timer);
    return local ? asctime(local) : nullptr;
}
}
