// stdout and stderr as streams: standard output's buffer (stdout.cpp), which
// printf shares, and DOS handle 2 unbuffered, both in DOS text mode.
#include "stream.h"

#include <platform/pc/dos.h>

extern "C" {
FILE dos_stdout_stream = {
    STREAM_STDOUT, MODE_WRITE | MODE_TEXT, IDLE, false, false, DOS_STDOUT, 0, 0, 0, nullptr, 0};
FILE dos_stderr_stream = {
    STREAM_STDERR, MODE_WRITE | MODE_TEXT, IDLE, false, false, DOS_STDERR, 0, 0, 0, nullptr, 0};
}
