// dos_arguments: argc and argv from the program segment prefix and the
// environment block, set by a static constructor in the programs that link
// it (add_dos_program's ARGUMENTS: a program whose main ignores its
// arguments leaves these 600-odd bytes out).  argv[0] is the program's
// full path, the rest the words of the command tail (command_line.h), then
// a null pointer.  They are kept in static storage (.bss: no heap): a tail
// has at most 126 characters, so at most 63 words.
#include "arguments.h"

#include "command_line.h"
#include "os_calls.h"

#include <platform/pc/dos.h>
#include <stdint.h>

namespace {

// DOS keeps an environment within 32 KB.
constexpr uint16_t environment_max_bytes = 0x8000;
constexpr int max_words = DOS_TAIL_CHARACTERS / 2 + 1;

char program_path[DOS_PATH_BYTES];
char words[DOS_TAIL_CHARACTERS + 1];
char *arguments[1 + max_words + 1];

// The tail's characters up to its CR, however long its length byte says
// it is.
unsigned read_tail(char *tail)
{
    unsigned length = dos_psp_byte(PSP_TAIL_LENGTH);
    if (length > DOS_TAIL_CHARACTERS)
        length = DOS_TAIL_CHARACTERS;
    for (unsigned i = 0; i < length; i++) {
        tail[i] = char(dos_psp_byte(uint16_t(PSP_TAIL + i)));
        if (tail[i] == DOS_TAIL_END)
            return i;
    }
    return length;
}

// The program's full path, which DOS 3 and later put after the
// environment's empty string and a word (the count of strings, 1);
// empty when it is not there.  dos_environment_byte gives 0 past the
// block's end, which ends a string cut short.
void read_program_path(char *path)
{
    uint16_t at = 0;
    while (at < environment_max_bytes && dos_environment_byte(at) != 0)
        while (dos_environment_byte(at++) != 0) { }
    char *out = path;
    if (dos_environment_byte(uint16_t(at + 1)) != 0)  // not DOS 2, which has no count
        for (at = uint16_t(at + 3);
             out < path + DOS_PATH_BYTES - 1 && (*out = char(dos_environment_byte(at))) != 0; at++)
            out++;
    *out = 0;
}

}  // namespace

// Before the program's own constructors, which may look at them.
extern "C" __attribute__((constructor(101))) void dos_arguments(void)
{
    read_program_path(program_path);
    arguments[0] = program_path;
    dos_argc = 1 + split_command_line(words, read_tail(words), arguments + 1, max_words);
    dos_argv = arguments;
}
