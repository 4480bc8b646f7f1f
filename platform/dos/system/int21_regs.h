// Pieces of INT 21h register traffic that the DOS calls of os_calls.h share:
// the bindings' dos.cpp and the runtime's dos_date_time.cpp.
#ifndef DOS_RUNTIME_INT21_REGS_H
#define DOS_RUNTIME_INT21_REGS_H

#include <stdint.h>

// AX for INT 21h: AH = function, AL = `low`.
inline uint16_t dos_function(uint8_t function, uint8_t low = 0) { return uint16_t((function << 8) | low); }

inline uint8_t high_byte(uint16_t word) { return uint8_t(word >> 8); }
inline uint8_t low_byte(uint16_t word) { return uint8_t(word); }

#endif
