// write: a binary descriptor's bytes as they are, a text one's with "\n"
// as CR LF, in DOS calls; O_APPEND's at the end of the file.  DOS taking
// fewer bytes than given means a full disk: the count written, or -1 with
// ENOSPC when nothing was, and before the first write to a file of 0 bytes
// on a disk without a free cluster (dosbox_guards.h).
#include "dosbox_guards.h"
#include "handles.h"

#include "dos_text_piece.h"

#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <unistd.h>

namespace {

constexpr size_t largest_count = 0x7FFFFFFF;
constexpr uint32_t dos_call_bytes = 0x8000;
// A text write's translated piece, on the stack.
constexpr unsigned text_piece_bytes = 256;

// One DOS write of `length` bytes: the count taken, or a negative DOS
// error.
int32_t dos_put(uint16_t handle, const char *bytes, uint32_t length)
{
    return dos_file_write(handle, bytes, uint16_t(length));
}

// The end of a write that stopped after `done` of its bytes: DOS's error,
// or a full disk when it took fewer than given.
ssize_t stopped(uint32_t done, int32_t dos_result)
{
    if (done > 0)
        return ssize_t(done);
    if (dos_result < 0)
        return io_transfer_fail(dos_result);
    errno = ENOSPC;
    return -1;
}

ssize_t write_binary(uint16_t handle, const char *from, uint32_t count)
{
    uint32_t done = 0;
    while (done < count) {
        const uint32_t part = count - done < dos_call_bytes ? count - done : dos_call_bytes;
        const int32_t taken = dos_put(handle, from + done, part);
        if (taken > 0)
            done += uint32_t(taken);
        if (taken < int32_t(part))
            return stopped(done, taken);
    }
    return ssize_t(done);
}

// Of the program's bytes from `from` that made the piece, how many DOS
// took whole, when it took `taken` of the piece's bytes.
uint32_t whole_bytes_taken(const char *from, uint32_t taken)
{
    uint32_t source = 0;
    for (uint32_t put = 0;; source++) {
        put += from[source] == '\n' ? 2 : 1;
        if (put > taken)
            return source;
    }
}

ssize_t write_text(uint16_t handle, const char *from, uint32_t count)
{
    char piece[text_piece_bytes];
    uint32_t done = 0;
    while (done < count) {
        uint32_t filled;
        const uint32_t next = dos_text_piece(from, done, count, piece, text_piece_bytes, filled);
        const int32_t taken = dos_put(handle, piece, filled);
        if (taken < int32_t(filled)) {
            if (taken > 0)
                done += whole_bytes_taken(from + done, uint32_t(taken));
            return stopped(done, taken);
        }
        done = next;
    }
    return ssize_t(done);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void *buffer, size_t count) noexcept
{
    handle_state *state = handle_entry(fd);
    if (state == nullptr)
        return -1;
    if (count == 0)
        return 0;
    if (count > largest_count)
        count = largest_count;
    if (state->flags & HANDLE_APPEND) {
        uint32_t position;
        const int32_t moved = dos_seek(uint16_t(fd), 0, DOS_SEEK_END, &position);
        if (moved < 0)
            return io_transfer_fail(moved);
    }
    if (!(state->flags & HANDLE_ROOM_FOUND)) {
        if (first_write_finds_no_cluster(uint16_t(fd), state->drive)) {
            errno = ENOSPC;
            return -1;
        }
        state->flags |= HANDLE_ROOM_FOUND;
    }
    const char *from = static_cast<const char *>(buffer);
    if (state->flags & HANDLE_BINARY)
        return write_binary(uint16_t(fd), from, uint32_t(count));
    return write_text(uint16_t(fd), from, uint32_t(count));
}
}
