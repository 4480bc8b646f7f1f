// stdin: DOS handle 0 as a buffered text stream.  Its buffer is taken from
// the heap at its first read, when it also asks DOS whether the handle is
// the console (then Ctrl-Z ends the input) or a redirected file.
#include "stream.h"

#include <platform/pc/dos.h>

extern "C" {
FILE dos_stdin_stream =
    standard_stream(STREAM_FILE, MODE_READ | MODE_TEXT | MODE_ASK_DEVICE, _IOFBF, DOS_STDIN);
}
