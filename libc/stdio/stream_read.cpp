// Reading: fread and fgets through a file stream's buffer, DOS text (CR LF)
// read as "\n" in a text stream; a binary read of a buffer's size or more
// goes from DOS straight into the program's memory once the buffer is used
// up.  A text stream on the console ends at Ctrl-Z, the one way to type an
// end there; from a file Ctrl-Z is a byte like the others.  The NUL device
// gives the end of the file at once, whatever DOSBox says (dosbox_guards.h).
#include "stream.h"

#include "../io/dosbox_guards.h"

#include "os_calls.h"
#include "stdout.h"

#include <errno.h>
#include <platform/pc/dos.h>

namespace {

constexpr char console_end = 0x1A;  // Ctrl-Z

// Asks once whether the stream reads NUL, and for stdin the console.
void ask_device(FILE *stream)
{
    stream->checks |= CHECK_DEVICE_ASKED;
    const int32_t info = dos_device_info(stream->handle);
    if (is_nul_device(info))
        stream->checks |= CHECK_NUL;
    const int32_t console = DOS_DEVICE_IS_DEVICE | DOS_DEVICE_IS_CONSOLE_INPUT;
    if ((stream->mode & MODE_ASK_DEVICE) && info >= 0 && (info & console) == console)
        stream->mode |= MODE_CONSOLE;
    stream->mode &= uint8_t(~MODE_ASK_DEVICE);
}

// stdin's first read: its buffer, and whether DOS gives it the console.
bool prepare(FILE *stream)
{
    if (stream->buffer == nullptr && !stream_take_buffer(stream))
        return false;
    if (stream->mode & MODE_ASK_DEVICE)
        ask_device(stream);
    return true;
}

// One DOS read, or the end of the file from NUL.
int32_t dos_read(FILE *stream, char *to, uint16_t length)
{
    if (!(stream->checks & CHECK_DEVICE_ASKED))
        ask_device(stream);
    if (stream->checks & CHECK_NUL)
        return 0;
    return dos_file_read(stream->handle, to, length);
}

// Reads into the rest of the buffer, after the bytes not yet taken (moved
// to its start).  The count read: 0 at the end of the file, -1 on an error.
int32_t fill(FILE *stream)
{
    const uint16_t kept = uint16_t(stream->end - stream->next);
    for (uint16_t i = 0; i < kept; i++)
        stream->buffer[i] = stream->buffer[stream->next + i];
    stream->next = 0;
    stream->end = kept;
    // What was printed before a prompt's answer is typed shows first.
    if (stream->mode & MODE_CONSOLE)
        stdout_flush();
    const int32_t got = dos_read(stream, stream->buffer + kept, uint16_t(stream->capacity - kept));
    if (got < 0) {
        stream_fail(stream, got);
        return -1;
    }
    stream->end = uint16_t(kept + got);
    stream->dos_position += uint32_t(got);
    return got;
}

// The binary read: what the buffer holds, then DOS directly for what is a
// buffer's worth or more, then the buffer again.
uint32_t read_binary(FILE *stream, char *to, uint32_t length)
{
    uint32_t done = 0;
    if (stream->has_pushed) {
        stream->has_pushed = false;
        to[done++] = char(stream->pushed);
    }
    if (stream->at_end)
        return done;
    while (done < length) {
        const uint32_t held = uint32_t(stream->end - stream->next);
        if (held > 0) {
            const uint32_t part = held < length - done ? held : length - done;
            for (uint32_t i = 0; i < part; i++)
                to[done + i] = stream->buffer[stream->next + i];
            stream->next = uint16_t(stream->next + part);
            done += part;
            continue;
        }
        int32_t got;
        if (length - done >= stream->capacity) {
            const uint32_t rest = length - done;
            got = dos_read(stream, to + done,
                           uint16_t(rest < STREAM_DOS_CALL_BYTES ? rest : STREAM_DOS_CALL_BYTES));
            if (got > 0) {
                done += uint32_t(got);
                stream->dos_position += uint32_t(got);
            } else if (got < 0) {
                stream_fail(stream, got);
            }
        } else {
            got = fill(stream);
        }
        if (got <= 0) {
            if (got == 0)
                stream->at_end = true;
            break;
        }
    }
    return done;
}

}  // namespace

bool stream_start_reading(FILE *stream)
{
    if (stream->kind != STREAM_FILE) {
        errno = EBADF;
        stream->failed = true;
        return false;
    }
    if (stream->direction == WRITING && stream_flush_writes(stream) != 0)
        return false;
    if (!prepare(stream)) {
        stream->failed = true;
        return false;
    }
    stream->direction = READING;
    return true;
}

int stream_take_char(FILE *stream)
{
    if (stream->has_pushed) {
        stream->has_pushed = false;
        return stream->pushed;
    }
    if (stream->at_end)  // C11's end stays until cleared: the console is not asked again
        return EOF;
    if (stream->next == stream->end) {
        const int32_t got = fill(stream);
        if (got <= 0) {
            if (got == 0)
                stream->at_end = true;
            return EOF;
        }
    }
    const char c = stream->buffer[stream->next++];
    if (!(stream->mode & MODE_TEXT))
        return static_cast<unsigned char>(c);
    if (c == console_end && (stream->mode & MODE_CONSOLE)) {
        stream->next = stream->end;  // the line's CR LF after it
        stream->at_end = true;
        return EOF;
    }
    if (c == '\r') {
        // A CR stands for itself unless an LF follows, which may be in
        // the next buffer's worth.
        if (stream->next == stream->end && fill(stream) < 0)
            return EOF;
        if (stream->next < stream->end && stream->buffer[stream->next] == '\n') {
            stream->next++;
            return '\n';
        }
    }
    return static_cast<unsigned char>(c);
}

extern "C" {

size_t fread(void *buffer, size_t size, size_t count, FILE *stream)
{
    if (size == 0 || count == 0)
        return 0;
    if (!stream_usable(stream, READING) || !stream_start_reading(stream))
        return 0;
    if (count > SIZE_MAX / size) {
        errno = EINVAL;
        stream->failed = true;
        return 0;
    }
    char *to = static_cast<char *>(buffer);
    const uint32_t length = size * count;
    if (!(stream->mode & MODE_TEXT))
        return read_binary(stream, to, length) / size;
    uint32_t done = 0;
    for (; done < length; done++) {
        const int c = stream_take_char(stream);
        if (c == EOF)
            break;
        to[done] = char(c);
    }
    return done / size;
}

char *fgets(char *line, int size, FILE *stream)
{
    if (size <= 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (!stream_usable(stream, READING) || !stream_start_reading(stream))
        return nullptr;
    const bool failed_before = stream->failed;
    int stored = 0;
    while (stored < size - 1) {
        const int c = stream_take_char(stream);
        if (c == EOF) {
            if (stored == 0 || (stream->failed && !failed_before))
                return nullptr;
            break;
        }
        line[stored++] = char(c);
        if (c == '\n')
            break;
    }
    line[stored] = '\0';
    return line;
}
}
