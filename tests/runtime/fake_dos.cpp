// The scripted DOS of fake_dos.h: dos_write, dos_get_date, dos_get_time,
// dos_environment_byte and dos_exit for the runtime's host tests, in place
// of the bindings' dos.cpp and environment.cpp and the runtime's
// dos_date_time.cpp.
#include "fake_dos.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fake_dos {

std::vector<write_call> writes;
int32_t write_limit = no_limit;
std::deque<dos_date> dates;
std::deque<dos_time> times;
std::string environment;
int32_t environment_last_read = -1;

void reset()
{
    writes.clear();
    write_limit = no_limit;
    dates.clear();
    times.clear();
    environment.clear();
    environment_last_read = -1;
}

std::string written()
{
    std::string all;
    for (const write_call &w : writes)
        all += w.bytes;
    return all;
}

}  // namespace fake_dos

extern "C" {

int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length)
{
    using namespace fake_dos;
    if (write_limit < 0)
        return -1;
    const uint16_t taken = length < write_limit ? length : uint16_t(write_limit);
    writes.push_back({handle, std::string(static_cast<const char *>(bytes), taken)});
    return taken;
}

void dos_get_date(dos_date *date)
{
    if (fake_dos::dates.empty()) {
        ADD_FAILURE() << "dos_get_date called more often than scripted";
        *date = dos_date{1980, 1, 1};
        return;
    }
    *date = fake_dos::dates.front();
    fake_dos::dates.pop_front();
}

void dos_get_time(dos_time *time)
{
    if (fake_dos::times.empty()) {
        ADD_FAILURE() << "dos_get_time called more often than scripted";
        *time = dos_time{0, 0, 0, 0};
        return;
    }
    *time = fake_dos::times.front();
    fake_dos::times.pop_front();
}

uint8_t dos_environment_byte(uint16_t offset)
{
    using namespace fake_dos;
    if (offset > environment_last_read)
        environment_last_read = offset;
    return offset < environment.size() ? uint8_t(environment[offset]) : 0;
}

void dos_exit(uint8_t status)
{
    ADD_FAILURE() << "dos_exit(" << int(status) << ") reached in a host test";
    std::abort();
}
}
