/*
 * The streams behind <stdio.h>: what a FILE holds and the
 * pieces the stream functions (streams.cpp, stream_read.cpp,
 * stream_write.cpp, stream_seek.cpp, ...) share.
 *
 * A file stream has a buffer from the heap (STREAM_BUFFER_BYTES), used for
 * one direction at a time: while reading it holds the file's bytes from
 * `next` to `end` not yet taken; while writing the bytes from 0 to `end`
 * not yet written, already in DOS text for a text stream.  `dos_position`
 * is where DOS's own position is, so the stream's position is it minus
 * what is left to read, or plus what waits to be written.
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
};

enum stream_direction : uint8_t { IDLE, READING, WRITING };

struct dos_stream {
    stream_kind kind;
    uint8_t mode;
    stream_direction direction;
    bool at_end;
    bool failed;
    uint16_t handle;
    uint16_t next;
    uint16_t end;
    uint32_t dos_position;
    char *buffer;
    int8_t orientation;  // fwide's: 0 none yet, > 0 wide, < 0 bytes
};

/* The mode string's flags, or 0 when it is not one of C's. */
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

/* exit()'s: flushes and closes every open file stream (streams.cpp). */
extern "C" void streams_close_all(void);

#endif
