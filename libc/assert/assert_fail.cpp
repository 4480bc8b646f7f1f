// assert's failure: glibc's line on standard error,
//   PROG: FILE:LINE: FUNC: Assertion `EXPR' failed.
// then abort's end, which in a program with its functions' names names the
// caller of this function and theirs.  The pieces go to DOS as they are
// (literals, in the image in both builds); only the line number is
// formatted, on the stack.
#include "signal_default.h"

#include "os_calls.h"

#include <assert.h>
#include <platform/pc/dos.h>
#include <stdlib.h>

namespace {

uint16_t length_of(const char *text)
{
    uint16_t length = 0;
    while (text[length] != 0)
        length++;
    return length;
}

void put(const char *text) { dos_write(DOS_STDERR, text, length_of(text)); }

}  // namespace

extern "C" void __assert_fail(const char *expression, const char *file, unsigned int line,
                              const char *function)
{
    report_to_stderr(": ", 2);
    put(file);
    char digits[12];
    int at = sizeof digits;
    digits[--at] = 0;
    do {
        digits[--at] = char('0' + line % 10);
        line /= 10;
    } while (line != 0);
    digits[--at] = ':';
    put(digits + at);
    put(": ");
    put(function);
    put(": Assertion `");
    put(expression);
    put("' failed.\r\n");
    abort_from(__builtin_frame_address(0));
}
