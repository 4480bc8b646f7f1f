// Formatted standard output: the formatting engine's pieces are translated
// to DOS text (LF -> CR LF) into a buffer, which leaves through dos_write.
#include "stdout.h"

#include "format.h"
#include "os_calls.h"

#include <platform/pc/dos.h>
#include <stdarg.h>
#include <stdint.h>

namespace {

char buffer[STDOUT_BUFFER_BYTES];
uint16_t buffered;
bool write_failed;  // a write since the last check did not take every byte

void write_buffer()
{
    if (buffered == 0)
        return;
    if (dos_write(DOS_STDOUT, buffer, buffered) != buffered)
        write_failed = true;
    buffered = 0;
}

void put_byte(char c)
{
    if (buffered == STDOUT_BUFFER_BYTES)
        write_buffer();
    buffer[buffered++] = c;
}

void text_sink(void *, const char *bytes, uint32_t length)
{
    for (uint32_t i = 0; i < length; i++) {
        if (bytes[i] == '\n')
            put_byte('\r');
        put_byte(bytes[i]);
    }
}

// Reports and clears the failure flag.
bool take_failure()
{
    const bool failed = write_failed;
    write_failed = false;
    return failed;
}

}  // namespace

extern "C" {

int stdout_flush(void)
{
    write_buffer();
    return take_failure() ? -1 : 0;
}

int stdout_holds_output(void) { return buffered != 0; }

int stdout_write(const char *bytes, uint32_t length)
{
    take_failure();
    text_sink(nullptr, bytes, length);
    return take_failure() ? -1 : 0;
}

int stdout_vprintf(const char *format, va_list args)
{
    take_failure();
    const int count = format_string(text_sink, nullptr, format, args);
    return take_failure() ? -1 : count;
}

int (*printf_target)(const char *format, va_list args) = stdout_vprintf;
}
