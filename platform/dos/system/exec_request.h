// What INT 21h 4B00h (EXEC) reads, in one block of the program's
// conventional memory that both bindings fill the same way: the parameter
// block, a blank FCB for the child's two, the command tail and the
// program's name.  DOS finds each by its real-mode address.
#ifndef DOS_RUNTIME_EXEC_REQUEST_H
#define DOS_RUNTIME_EXEC_REQUEST_H

#include <platform/pc/dos.h>
#include <stddef.h>
#include <stdint.h>

struct __attribute__((packed)) exec_request {
    uint16_t environment;      // 0: the child gets a copy of ours
    uint16_t tail_address[2];  // offset, segment
    uint16_t fcb1_address[2];
    uint16_t fcb2_address[2];
    uint8_t fcb[16];                            // drive 0, a blank name: no file
    uint8_t tail[1 + DOS_TAIL_CHARACTERS + 1];  // length, characters, CR
    char path[DOS_PATH_BYTES];
};
static_assert(offsetof(exec_request, fcb) == EXEC_BLOCK_BYTES, "the parameter block is 14 bytes");

constexpr size_t fcb_name_bytes = 11;

// Fills `request`, which lies at real-mode address segment:offset; false
// when the name or the tail is too long for DOS.
inline bool fill_exec_request(exec_request &request, uint16_t segment, uint16_t offset, const char *path,
                              const char *tail)
{
    size_t length = 0;
    while (path[length] != 0)
        if (++length == DOS_PATH_BYTES)
            return false;
    for (size_t i = 0; i <= length; i++)
        request.path[i] = path[i];
    size_t tail_length = 0;
    while (tail[tail_length] != 0)
        if (++tail_length > DOS_TAIL_CHARACTERS)
            return false;
    request.tail[0] = uint8_t(tail_length);
    for (size_t i = 0; i < tail_length; i++)
        request.tail[1 + i] = uint8_t(tail[i]);
    request.tail[1 + tail_length] = DOS_TAIL_END;
    request.fcb[0] = 0;
    for (size_t i = 1; i <= fcb_name_bytes; i++)
        request.fcb[i] = ' ';
    const uint16_t fcb = uint16_t(offset + offsetof(exec_request, fcb));
    request.environment = 0;
    request.tail_address[0] = uint16_t(offset + offsetof(exec_request, tail));
    request.fcb1_address[0] = request.fcb2_address[0] = fcb;
    request.tail_address[1] = request.fcb1_address[1] = request.fcb2_address[1] = segment;
    return true;
}

#endif
