// _fmode (<fcntl.h>): the mode of an open that names neither O_TEXT nor
// O_BINARY; text, as with the DOS compilers.
#include <fcntl.h>

extern "C" {
int _fmode = O_TEXT;
}
