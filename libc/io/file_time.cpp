// time_from_dos (file_time.h): a root's or a device's date of 0 (no
// date) is 0, the epoch.
#include "file_time.h"

#include "calendar.h"

time_t time_from_dos(uint16_t date, uint16_t time)
{
    if (date == 0)
        return 0;
    const dos_date day = {uint16_t(1980 + (date >> 9)), uint8_t((date >> 5) & 0x0F), uint8_t(date & 0x1F)};
    const dos_time moment = {uint8_t(time >> 11), uint8_t((time >> 5) & 0x3F), uint8_t((time & 0x1F) * 2), 0};
    return time_t(seconds_since_epoch(&day, &moment));
}
