// <chrono>'s clocks on DOS, in place of libstdc++'s chrono.cc, which asks
// for clock_gettime or gettimeofday: system_clock is the C library's
// calendar time (timespec_get, DOS's date and time through TZ), and
// steady_clock the binding's tick clock (1,193,180 Hz, from 0 at its
// first reading), which never goes back, as DOS's time does at midnight
// or when the date is set.
#include <chrono>
#include <platform/clock.h>
#include <time.h>

namespace std {
namespace chrono {
inline namespace _V2 {

system_clock::time_point system_clock::now() noexcept
{
    timespec now{};
    timespec_get(&now, TIME_UTC);
    return time_point(duration_cast<duration>(seconds(now.tv_sec) + nanoseconds(now.tv_nsec)));
}

steady_clock::time_point steady_clock::now() noexcept
{
    // Whole seconds and the rest apart, so that the product cannot
    // overflow.
    const int64_t ticks = tick_clock();
    const int64_t whole = ticks / CLOCK_TICKS_PER_SECOND;
    const int64_t rest = ticks % CLOCK_TICKS_PER_SECOND;
    return time_point(seconds(whole) + nanoseconds(rest * 1000000000 / CLOCK_TICKS_PER_SECOND));
}

}  // namespace _V2
}  // namespace chrono
}  // namespace std
