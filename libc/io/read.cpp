// read: a binary descriptor's bytes as DOS gives them; a text one's with
// CR LF as "\n" and Ctrl-Z as the end of the file.  A CR that ends what
// DOS gave is decided by the next byte, read then: an LF makes it "\n",
// anything else is kept for the next read (DOS is moved back over it in a
// file; a device cannot be, so its byte is held in the handle's entry).
// The NUL device gives 0, the end of the file, whatever DOSBox says
// (dosbox_guards.h).
#include "dosbox_guards.h"
#include "handles.h"

#include "os_calls.h"

#include <errno.h>
#include <platform/pc/dos.h>
#include <unistd.h>

namespace {

constexpr char ctrl_z = 0x1A;
// The most given to one DOS call: under 64 KB, a whole number of sectors.
constexpr uint32_t dos_call_bytes = 0x8000;

// What one read gives at most: a count ssize_t holds.
constexpr size_t largest_count = 0x7FFFFFFF;

uint16_t dos_part(uint32_t left) { return uint16_t(left < dos_call_bytes ? left : dos_call_bytes); }

// Every byte asked for, in DOS calls of dos_call_bytes, or fewer at the
// end of the file or from a device; -1 on an error before any byte.
ssize_t read_binary(uint16_t handle, char *to, uint32_t count)
{
    uint32_t done = 0;
    while (done < count) {
        const uint16_t part = dos_part(count - done);
        const int32_t got = dos_file_read(handle, to + done, part);
        if (got < 0)
            return done > 0 ? ssize_t(done) : io_transfer_fail(got);
        done += uint32_t(got);
        if (got < part)
            break;
    }
    return ssize_t(done);
}

// Gives a byte read past what is returned back to the next read.
void give_back(uint16_t handle, handle_state &state, char byte)
{
    const int32_t information = dos_device_info(handle);
    if (information >= 0 && (information & DOS_DEVICE_IS_DEVICE)) {
        state.byte_ahead = uint8_t(byte);
        state.flags |= HANDLE_BYTE_AHEAD;
        return;
    }
    uint32_t position;
    dos_seek(handle, -1, DOS_SEEK_CURRENT, &position);
}

// What a CR at the end of DOS's piece stands for: "\n" when an LF follows.
char after_final_cr(uint16_t handle, handle_state &state)
{
    char next;
    const int32_t got = dos_file_read(handle, &next, 1);
    if (got <= 0)
        return '\r';  // the end of the file, or an error the next read reports
    if (next == '\n')
        return '\n';
    give_back(handle, state, next);
    return '\r';
}

// Translates `got` bytes at `bytes` in place; the count left.  At Ctrl-Z
// the handle is at the end, and DOS is moved back to the mark, so that a
// position taken there is the text's end.
uint32_t translate(uint16_t handle, handle_state &state, char *bytes, uint32_t got)
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < got; i++) {
        const char c = bytes[i];
        if (c == ctrl_z) {
            state.flags |= HANDLE_AT_CTRL_Z;
            uint32_t position;
            dos_seek(handle, -int32_t(got - i), DOS_SEEK_CURRENT, &position);
            break;
        }
        if (c != '\r')
            bytes[kept++] = c;
        else if (i + 1 < got)
            bytes[kept++] = bytes[i + 1] == '\n' ? (i++, '\n') : '\r';
        else
            bytes[kept++] = after_final_cr(handle, state);
    }
    return kept;
}

ssize_t read_text(uint16_t handle, handle_state &state, char *to, uint32_t count)
{
    if (state.flags & HANDLE_AT_CTRL_Z)
        return 0;
    uint32_t got = 0;
    if (state.flags & HANDLE_BYTE_AHEAD) {
        to[got++] = char(state.byte_ahead);
        state.flags &= uint8_t(~HANDLE_BYTE_AHEAD);
    }
    if (got < count) {
        const int32_t more = dos_file_read(handle, to + got, dos_part(count - got));
        if (more < 0 && got == 0)
            return io_transfer_fail(more);
        if (more > 0)
            got += uint32_t(more);
    }
    return ssize_t(translate(handle, state, to, got));
}

}  // namespace

extern "C" {

ssize_t read(int fd, void *buffer, size_t count) noexcept
{
    handle_state *state = handle_entry(fd);
    if (state == nullptr)
        return -1;
    if (count == 0)
        return 0;
    if (count > largest_count)
        count = largest_count;
    if (!(state->flags & HANDLE_DEVICE_ASKED)) {
        state->flags |= HANDLE_DEVICE_ASKED;
        if (is_nul_device(dos_device_info(uint16_t(fd))))
            state->flags |= HANDLE_NUL;
    }
    if (state->flags & HANDLE_NUL)
        return 0;
    char *to = static_cast<char *>(buffer);
    if (state->flags & HANDLE_BINARY)
        return read_binary(uint16_t(fd), to, uint32_t(count));
    return read_text(uint16_t(fd), *state, to, uint32_t(count));
}
}
