// strerror: the words glibc has for each errno value of <errno.h>, so that
// a message reads the same on DOS as on Linux; another number is "Unknown
// error N", as glibc says it.
#include <errno.h>
#include <stdint.h>
#include <string.h>

namespace {

// One errno value and its words. The number is kept in a byte, so an entry must lie in 0 to 255; a
// larger constant in the braces below would be a narrowing error, not a silently shortened number.
struct error_message {
    uint8_t number;
    const char *text;
};

// Searched from the top with the first match taken, so the order changes no answer as long as no
// number appears twice.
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
    {EPERM, "Operation not permitted"},
    {ESRCH, "No such process"},
    {EINTR, "Interrupted system call"},
    {ENXIO, "No such device or address"},
    {ENOEXEC, "Exec format error"},
    {ECHILD, "No child processes"},
    {EAGAIN, "Resource temporarily unavailable"},
    {EFAULT, "Bad address"},
    {EBUSY, "Device or resource busy"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {ENFILE, "Too many open files in system"},
    {ETXTBSY, "Text file busy"},
    {EFBIG, "File too large"},
    {ESPIPE, "Illegal seek"},
    {EMLINK, "Too many links"},
    {EPIPE, "Broken pipe"},
    {EDEADLK, "Resource deadlock avoided"},
    {ENOLCK, "No locks available"},
    {ENOSYS, "Function not implemented"},
    {ENOTEMPTY, "Directory not empty"},
    {ELOOP, "Too many levels of symbolic links"},
    {ENOMSG, "No message of desired type"},
    {EIDRM, "Identifier removed"},
    {ENOSTR, "Device not a stream"},
    {ENODATA, "No data available"},
    {ETIME, "Timer expired"},
    {ENOSR, "Out of streams resources"},
    {ENOLINK, "Link has been severed"},
    {EPROTO, "Protocol error"},
    {EMULTIHOP, "Multihop attempted"},
    {EBADMSG, "Bad message"},
    {ENOTSOCK, "Socket operation on non-socket"},
    {EDESTADDRREQ, "Destination address required"},
    {EMSGSIZE, "Message too long"},
    {EPROTOTYPE, "Protocol wrong type for socket"},
    {ENOPROTOOPT, "Protocol not available"},
    {EPROTONOSUPPORT, "Protocol not supported"},
    {EOPNOTSUPP, "Operation not supported"},
    {EAFNOSUPPORT, "Address family not supported by protocol"},
    {EADDRINUSE, "Address already in use"},
    {EADDRNOTAVAIL, "Cannot assign requested address"},
    {ENETDOWN, "Network is down"},
    {ENETUNREACH, "Network is unreachable"},
    {ENETRESET, "Network dropped connection on reset"},
    {ECONNABORTED, "Software caused connection abort"},
    {ECONNRESET, "Connection reset by peer"},
    {ENOBUFS, "No buffer space available"},
    {EISCONN, "Transport endpoint is already connected"},
    {ENOTCONN, "Transport endpoint is not connected"},
    {ETIMEDOUT, "Connection timed out"},
    {ECONNREFUSED, "Connection refused"},
    {EHOSTUNREACH, "No route to host"},
    {EALREADY, "Operation already in progress"},
    {EINPROGRESS, "Operation now in progress"},
    {ESTALE, "Stale file handle"},
    {EDQUOT, "Disk quota exceeded"},
    {ECANCELED, "Operation canceled"},
    {EOWNERDEAD, "Owner died"},
    {ENOTRECOVERABLE, "State not recoverable"},
};

// "Unknown error " and an int's digits, its sign and NUL.
char unknown[14 + 11 + 1];

}  // namespace

// A known number gives a pointer straight to the table's literal, which the caller must not write
// to although the type allows it. Any other number is spelled out in the shared buffer, so the
// next unknown number overwrites the text an earlier call returned.
extern "C" char *strerror(int number) noexcept
{
    // The byte is widened to int for the comparison, so a negative number or one above 255 matches
    // no entry and falls through to the text below.
    for (const error_message &m : messages)
        if (m.number == number)
            return const_cast<char *>(m.text);
    const char prefix[] = "Unknown error ";
    unsigned at = 0;
    // Stops at the prefix's NUL without copying it, leaving `at` at 14, where the sign or first
    // digit goes.
    for (; prefix[at] != '\0'; at++)
        unknown[at] = prefix[at];
    if (number < 0)
        unknown[at++] = '-';
    // Negated as unsigned because -number would overflow for INT_MIN; here that gives 2147483648,
    // whose ten digits just fill the array below.
    uint32_t magnitude = number < 0 ? 0u - uint32_t(number) : uint32_t(number);
    char digits[10];
    unsigned count = 0;
    // The digits come out lowest first, 1234 as 4, 3, 2, 1, and are copied back in reverse order
    // after the loop.
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        unknown[at++] = digits[--count];
    // Needed on each call, since a longer number from before may have left digits here. With the
    // longest text, INT_MIN's, this is the buffer's last byte, index 25.
    unknown[at] = '\0';
    return unknown;
}
