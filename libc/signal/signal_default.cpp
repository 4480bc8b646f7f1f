// The one-line end of signal_default.h.  Standard error is DOS handle 2,
// written directly: the streams are left as they are.
#include "signal_default.h"

#include "os_calls.h"

#include <platform/pc/dos.h>
#include <signal.h>

extern "C" {
// From the name object each DOS link adds (platform/dos/program_name.asm).
extern const char program_name[];
extern const char program_name_length[];
}

namespace {

struct signal_words {
    int sig;
    const char *words;
};

// Every line starts ": " after the name and ends CR LF.
constexpr signal_words lines[] = {
    {SIGABRT, ": abnormal program termination\r\n"}, {SIGINT, ": Interrupt\r\n"},
    {SIGILL, ": Illegal instruction\r\n"},           {SIGFPE, ": Floating point exception\r\n"},
    {SIGSEGV, ": Segmentation fault\r\n"},           {SIGTERM, ": Terminated\r\n"},
};

uint16_t length_of(const char *text)
{
    uint16_t length = 0;
    while (text[length] != 0)
        length++;
    return length;
}

}  // namespace

extern "C" {

void report_to_stderr(const char *text, uint16_t length)
{
    dos_write(DOS_STDERR, program_name, uint16_t(reinterpret_cast<uintptr_t>(program_name_length)));
    dos_write(DOS_STDERR, text, length);
}

void signal_default_line(int sig)
{
    const char *words = lines[0].words;
    for (const signal_words &line : lines)
        if (line.sig == sig)
            words = line.words;
    report_to_stderr(words, length_of(words));
}

void signal_default_action(int sig)
{
    signal_default_line(sig);
    dos_exit(SIGNAL_DEFAULT_STATUS);
}
}
