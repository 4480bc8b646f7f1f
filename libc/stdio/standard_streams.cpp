// stdout and stderr as streams: standard output's buffer (stdout.cpp), which
// printf shares, and DOS handle 2 unbuffered, both in DOS text mode.
#include "stream.h"

#include <platform/pc/dos.h>

extern "C" {
FILE dos_stdout_stream = standard_stream(STREAM_STDOUT, MODE_WRITE | MODE_TEXT, _IOFBF, DOS_STDOUT);
FILE dos_stderr_stream = standard_stream(STREAM_STDERR, MODE_WRITE | MODE_TEXT, _IONBF, DOS_STDERR);
}
