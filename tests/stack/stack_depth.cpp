// How much stack a dos32 program has, and how an overflow ends:
//   RECURSE KB   a recursion KB frames deep, each frame a little over 1 KB;
//                prints "recursed KB KB" when it comes back
//   ARRAY        a 96 KB local array, past the default 64 KB stack;
//                prints its sum when it comes back
//   MODE13 KB    RECURSE KB in mode 13h (an overflow is reported in text
//                mode)
//   SIGNAL KB    RECURSE KB with a SIGSEGV handler that longjmps back:
//                prints "SIGSEGV caught" after an overflow
// An overflow must end the program with the DPMI host's one line
// "stack overflow: ...", status 255.
#include <gfx/gfx.h>
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

constexpr size_t frame_bytes = 1024;
constexpr size_t array_bytes = 96 * 1024;

// The frame's bytes are written and read back after the call, so that the
// compiler keeps the frame and the recursion.
unsigned recurse(unsigned depth)
{
    volatile unsigned char frame[frame_bytes];
    for (size_t i = 0; i < frame_bytes; i += 64)
        frame[i] = static_cast<unsigned char>(depth + i);
    const unsigned below = depth > 1 ? recurse(depth - 1) : 0;
    return below + frame[0] - static_cast<unsigned char>(depth) + 1;
}

unsigned long big_array()
{
    volatile unsigned char array[array_bytes];
    for (size_t i = 0; i < array_bytes; i++)
        array[i] = static_cast<unsigned char>(i);
    unsigned long sum = 0;
    for (size_t i = 0; i < array_bytes; i++)
        sum += array[i];
    return sum;
}

jmp_buf before_recursion;

void back_out_of_the_overflow(int) { longjmp(before_recursion, 1); }

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "ARRAY") == 0) {
        printf("array sum %lu\n", big_array());
        return 0;
    }
    if (argc == 3 && strcmp(argv[1], "SIGNAL") == 0) {
        signal(SIGSEGV, back_out_of_the_overflow);
        if (setjmp(before_recursion) != 0) {
            puts("SIGSEGV caught");
            return 0;
        }
        printf("recursed %u KB\n", recurse(static_cast<unsigned>(atoi(argv[2]))));
        return 0;
    }
    if (argc == 3 && (strcmp(argv[1], "RECURSE") == 0 || strcmp(argv[1], "MODE13") == 0)) {
        const unsigned kb = static_cast<unsigned>(atoi(argv[2]));
        const bool graphics = argv[1][0] == 'M';
        if (graphics)
            set_mode_13h();
        const unsigned frames = recurse(kb);
        if (graphics)
            set_text_mode();
        printf("recursed %u KB\n", frames);
        return 0;
    }
    fputs("usage: DEPTH32 RECURSE KB | ARRAY | MODE13 KB | SIGNAL KB\n", stderr);
    return 2;
}
