// strerror: the words glibc has for each errno value of <errno.h>, so that
// a message reads the same on DOS as on Linux; another number is "Unknown
// error N", as glibc says it.
#include <errno.h>
#include <stdint.h>
#include <string.h>

namespace {

struct error_message {
    uint8_t number;
    const char *text;
};

constexpr error_message messages[] = {
    {0, "Success"},
    {ENOENT, "No such file or directory"},
    {EIO, "Input/output error"},
    {EBADF, "Bad file descriptor"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {EINVAL, "Invalid argument"},
    {EMFILE, "Too many open files"},
    {ENOTTY, "Inappropriate ioctl for device"},
    {ENOSPC, "No space left on device"},
    {EROFS, "Read-only file system"},
    {EDOM, "Numerical argument out of domain"},
    {ERANGE, "Numerical result out of range"},
    {ENAMETOOLONG, "File name too long"},
    {E2BIG, "Argument list too long"},
    {EOVERFLOW, "Value too large for defined data type"},
    {EILSEQ, "Invalid or incomplete multibyte or wide character"},
};

// "Unknown error " and an int's digits, its sign and NUL.
char unknown[14 + 11 + 1];

}  // namespace

extern "C" char *strerror(int number) noexcept
{
    for (const error_message &m : messages)
        if (m.number == number)
            return const_cast<char *>(m.text);
    const char prefix[] = "Unknown error ";
    unsigned at = 0;
    for (; prefix[at] != '\0'; at++)
        unknown[at] = prefix[at];
    if (number < 0)
        unknown[at++] = '-';
    uint32_t magnitude = number < 0 ? 0u - uint32_t(number) : uint32_t(number);
    char digits[10];
    unsigned count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        unknown[at++] = digits[--count];
    unknown[at] = '\0';
    return unknown;
}
