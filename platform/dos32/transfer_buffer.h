// The DPMI build's transfer buffer: one block of conventional memory (DPMI
// function 0100h), asked for the first time a DOS call needs it and kept to
// the end, through which data outside conventional memory (the heap, in
// extended memory) and names pass to and from the real-mode DOS calls.
#ifndef PLATFORM_DOS32_TRANSFER_BUFFER_H
#define PLATFORM_DOS32_TRANSFER_BUFFER_H

#include <stdint.h>

// Its size when DOS has that much free: a whole number of sectors, and
// large enough that a DOS call's mode switches cost little per byte.
constexpr uint32_t transfer_buffer_bytes = 32 * 1024;
// The least it is taken at when less is free: rename's two names.
constexpr uint32_t transfer_buffer_least_bytes = 256;

struct transfer_buffer {
    uint16_t segment;  // real-mode segment; the offset is 0
    uint32_t linear;   // its linear address, through the window
    uint32_t bytes;
};

// The buffer, or nullptr when DOS has not even the least of it free.
const transfer_buffer *get_transfer_buffer();

#endif
