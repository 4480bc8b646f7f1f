// A DOS directory's packed date and time of a last write (DTA_DATE,
// DTA_TIME) as time_t: DOS's local time, read through TZ as time() reads
// the DOS clock.
#ifndef DOS_RUNTIME_IO_FILE_TIME_H
#define DOS_RUNTIME_IO_FILE_TIME_H

#include <stdint.h>
#include <sys/types.h>

time_t time_from_dos(uint16_t date, uint16_t time);

#endif
