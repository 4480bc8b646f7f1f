// time_from_dos (file_time.h): a root's or a device's date of 0 (no
// date) is 0, the epoch.
#include "file_time.h"

#include "calendar.h"
#include "civil.h"
#include "time_zone.h"

time_t time_from_dos(uint16_t date, uint16_t time)
{
    if (date == 0)
        return 0;
    const int32_t days =
        days_since_epoch(uint16_t(1980 + (date >> 9)), uint8_t((date >> 5) & 0x0F), uint8_t(date & 0x1F));
    const int32_t seconds = (time >> 11) * 3600L + ((time >> 5) & 0x3F) * 60L + (time & 0x1F) * 2;
    time_zone_update();
    return time_zone_utc(time_t(days) * SECONDS_PER_DAY + seconds, -1);
}
