// DOS text a piece at a time, for the writes that translate without a
// buffer of their own (an unbuffered text stream, a text descriptor's
// write): "\n" as CR LF into a piece on the caller's stack.
#ifndef DOS_RUNTIME_DOS_TEXT_PIECE_H
#define DOS_RUNTIME_DOS_TEXT_PIECE_H

#include <stdint.h>

// Fills `piece` (`capacity` bytes, at least 2) from the program's bytes
// from `next` on, up to `count`, a "\n" never split from its CR; sets
// `filled` to the bytes put and returns where the program's bytes stop.
inline uint32_t dos_text_piece(const char *bytes, uint32_t next, uint32_t count, char *piece,
                               uint32_t capacity, uint32_t &filled)
{
    filled = 0;
    while (next < count && filled < capacity - 1) {
        if (bytes[next] == '\n')
            piece[filled++] = '\r';
        piece[filled++] = bytes[next++];
    }
    return next;
}

#endif
