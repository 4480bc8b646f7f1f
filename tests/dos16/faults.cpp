// FAULTS16.COM's faults, one program for each (FAULT_CASE):
//   DIVIDE    a divide by zero with the keyboard's handler in, in mode 13h
//   INVALID   an invalid opcode (UD2), the same way
//   STACK     the stack run into a full heap, then a heap call
//   STACKEND  the same, then main's return
// The first two print "expect at=CS:IP", the faulting instruction, first.
// Each must end in its one line with status 255 (fault_checks.sh); a case
// that goes on prints what it found and returns 0 or 1.
#include <gfx/gfx.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern "C" char divide_site[], invalid_site[];

namespace {

uint16_t code_segment()
{
    uint16_t cs;
    __asm__("movw %%cs, %0" : "=r"(cs));
    return cs;
}

void expect_at(const char *site)
{
    printf("expect at=%04X:%04X\n", code_segment(), unsigned(uintptr_t(site)));
    fflush(stdout);
}

__attribute__((noinline)) void divide_by_zero()
{
    expect_at(divide_site);
    __asm__ volatile(".globl divide_site\ndivide_site:\n\tdivl %%ecx" : : "a"(1), "d"(0), "c"(0));
}

__attribute__((noinline)) void invalid_opcode()
{
    expect_at(invalid_site);
    __asm__ volatile(".globl invalid_site\ninvalid_site:\n\tud2");
}

constexpr int most_blocks = 64;
constexpr size_t block_bytes = 1024;
char *blocks[most_blocks];
int block_count;

// Every block the heap will give, each filled with its own number.
void fill_the_heap()
{
    while (block_count < most_blocks) {
        char *block = static_cast<char *>(malloc(block_bytes));
        if (!block)
            break;
        memset(block, block_count, block_bytes);
        blocks[block_count++] = block;
    }
}

int damaged_blocks()
{
    int damaged = 0;
    for (int i = 0; i < block_count; i++)
        for (size_t at = 0; at < block_bytes; at++)
            if (blocks[i][at] != char(i)) {
                damaged++;
                break;
            }
    return damaged;
}

// 6 KB of locals: past the stack's 4 KB reserve, into the heap's end.
__attribute__((noinline)) int deep_frame(int seed)
{
    volatile char frame[6 * 1024];
    for (size_t i = 0; i < sizeof frame; i++)
        frame[i] = char(seed + i);
    return frame[seed] + frame[sizeof frame - 1];
}

}  // namespace

int main()
{
    const char *what = FAULT_CASE;
    if (strcmp(what, "DIVIDE") == 0 || strcmp(what, "INVALID") == 0) {
        set_mode_13h();
        if (keyboard_install() != 0) {
            printf("keyboard_install failed\n");
            return 1;
        }
        if (what[0] == 'D')
            divide_by_zero();
        else
            invalid_opcode();
        set_text_mode();
        printf("%s: no fault\n", what);
        return 1;
    }
    fill_the_heap();
    printf("%d heap blocks\n", block_count);
    fflush(stdout);
    deep_frame(block_count);
    if (strcmp(what, "STACK") == 0) {
        free(blocks[0]);
        printf("%d of %d heap blocks damaged, free went on\n", damaged_blocks(), block_count);
        return 1;
    }
    // No heap call before the end: the damage is the exit's to find.
    return damaged_blocks() == 0 ? 0 : 2;
}
