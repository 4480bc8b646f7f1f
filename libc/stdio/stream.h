/*
 * The streams behind <stdio.h>: what a FILE holds and the
 * pieces the stream functions (streams.cpp, stream_read.cpp,
 * stream_write.cpp, stream_seek.cpp, ...) share.
 *
 * A file stream has a buffer of `capacity` bytes (STREAM_BUFFER_BYTES from
 * the heap, or the program's through setvbuf, or `one_byte` when
 * unbuffered), used for one direction at a time: while reading it holds
 * the file's bytes from `next` to `end` not yet taken; while writing the
 * bytes from 0 to `end` not yet written, already in DOS text for a text
 * stream.  `dos_position` is where DOS's own position is, so the stream's
 * position is it minus what is left to read (and a character ungetc put
 * back), or plus what waits to be written.
 *
 * stdout and stderr start as their own kinds (stdout.cpp's buffer, which
 * printf fills, and handle 2 written at once); setvbuf, freopen and fclose
 * make them file streams like the others (standard_files.cpp), and printf
 * then follows stdout there.  stdin is a file stream on handle 0 from the
 * start, its buffer taken at its first read.
 */
#ifndef DOS_RUNTIME_STREAM_H
#define DOS_RUNTIME_STREAM_H

#include <stdio.h>

#include <stdint.h>

/* A file stream's buffer: one DOS call per this many bytes of small reads
 * and writes.  The 16-bit build's heap is the 64 KB segment's free space. */
#if PLATFORM_16BIT
#define STREAM_BUFFER_BYTES 1024
#else
#define STREAM_BUFFER_BYTES 4096
#endif

/* The most given to one DOS call: under 64 KB, and a whole number of the
 * transfer buffer's and the disk's sectors. */
#define STREAM_DOS_CALL_BYTES 0x8000u

enum stream_kind : uint8_t {
    STREAM_CLOSED,
    STREAM_FILE,
    STREAM_STDOUT,  // stdout.cpp's buffer
    STREAM_STDERR,  // DOS handle 2, unbuffered
};

enum stream_mode : uint8_t {
    MODE_READ = 1,
    MODE_WRITE = 2,
    MODE_APPEND = 4,  // every write at the end of the file
    MODE_TEXT = 8,
    MODE_CREATE = 16,          // made or cut to 0 bytes at the open ("w")
    MODE_OPEN_OR_CREATE = 32,  // "a": made when missing
    MODE_ASK_DEVICE = 64,      // at the first read, ask DOS whether it is the console
    MODE_CONSOLE = 128,        // reads the console: Ctrl-Z ends the input
};

enum stream_direction : uint8_t { IDLE, READING, WRITING };

/* What the checks of dosbox_guards.h (libc/io) found of a file stream's
 * handle, each asked once. */
enum stream_check : uint8_t {
    CHECK_ROOM_FOUND = 1,    // its first write found the disk's room
    CHECK_DEVICE_ASKED = 2,  // its first read asked whether it is NUL
    CHECK_NUL = 4,           // the NUL device: reads give 0
};

struct dos_stream {
    stream_kind kind;
    uint8_t mode;
    stream_direction direction;
    bool at_end;
    bool failed;
    bool used;         // an operation was made: setvbuf is too late
    bool owns_buffer;  // `buffer` is the heap's, freed at the close
    bool has_pushed;   // ungetc's character waits in `pushed`
    uint8_t pushed;
    uint8_t buffering;  // _IOFBF, _IOLBF or _IONBF
    uint16_t handle;
    uint16_t next;
    uint16_t end;
    uint16_t capacity;
    uint16_t temporary;  // tmpfile's: its name's number + 1, removed at the close
    uint32_t dos_position;
    char *buffer;
    char one_byte[1];    // an unbuffered stream's buffer
    int8_t orientation;  // fwide's: 0 none yet, > 0 wide, < 0 bytes
    uint8_t checks;      // stream_check's
    uint8_t drive;       // the name's, as INT 21h 36h counts (0: the current one)
};

/* A standard stream as the program starts with it. */
constexpr dos_stream standard_stream(stream_kind kind, uint8_t mode, uint8_t buffering, uint16_t handle)
{
    dos_stream s{};
    s.kind = kind;
    s.mode = mode;
    s.buffering = buffering;
    s.handle = handle;
    s.capacity = STREAM_BUFFER_BYTES;
    return s;
}

/* The mode string's flags, or 0 when it is not one of C's (or NULL). */
uint8_t parse_file_mode(const char *mode);

/* errno for minus a DOS error code as the os_calls.h functions return it. */
int errno_from_dos(int32_t result);

/* Sets errno from the DOS result (negative) and the stream's error
 * indicator; returns EOF. */
int stream_fail(FILE *stream, int32_t dos_result);

/* Sets errno and returns false unless the stream is open and, for
 * `direction`, open for it (EBADF). */
bool stream_usable(FILE *stream, stream_direction direction);

/* Writes what the buffer holds (a file stream's, or stdout's); 0 or EOF.
 * Bytes DOS did not take are dropped, the error reported. */
int stream_flush_writes(FILE *stream);

/* Gives up what was read ahead, moving DOS back to the stream's position;
 * 0 or EOF. */
int stream_drop_reads(FILE *stream);

/* Writes the bytes DOS takes in one or more calls; the count written
 * (fewer, with errno set, on an error; ENOSPC when DOS took fewer). */
int32_t stream_dos_write(FILE *stream, const char *bytes, uint32_t length);

/* Puts `length` bytes of the program's into the stream, translated for a
 * text stream; the count of them taken. */
uint32_t stream_put(FILE *stream, const char *bytes, uint32_t length);

/* Opens `path` with the mode's flags into `stream` (closed); the stream, or
 * NULL with errno set and the stream left closed (streams.cpp). */
FILE *stream_open(FILE *stream, const char *path, uint8_t flags);

/* fclose's work without the checks: flushes, closes the handle (never 0,
 * 1 or 2, which belong to the program's caller; the runtime's own messages
 * still go to them), gives the buffer back and removes a tmpfile; 0 or EOF. */
int stream_close(FILE *stream);

/* Gives a file stream without a buffer (stdin before its first read) its
 * buffer from the heap, or `one_byte` when it is unbuffered; false with
 * ENOMEM when there is none. */
bool stream_take_buffer(FILE *stream);

/* The next character of a reading file stream, or EOF (and the end or
 * error indicator); ungetc's character first (stream_read.cpp). */
int stream_take_char(FILE *stream);

/* Sets errno and the error indicator and returns false unless the file
 * stream can be read now (written bytes flushed, the buffer there). */
bool stream_start_reading(FILE *stream);

/* Makes stdout or stderr a file stream over its handle, with what their
 * buffers held written first, and has printf follow stdout there
 * (standard_files.cpp); false with errno set when memory is short. */
bool standard_stream_as_file(FILE *stream);

/* Has printf write to stdout the stream (standard_files.cpp). */
void printf_follows_stdout(void);

/* fclose's removal of a tmpfile (tmpfile.cpp; weak: only programs that
 * make one link it). */
extern "C" void temporary_file_closed(FILE *stream) __attribute__((weak));

/* exit()'s: flushes and closes every open file stream and the standard
 * ones (streams.cpp). */
extern "C" void streams_close_all(void);

#endif
