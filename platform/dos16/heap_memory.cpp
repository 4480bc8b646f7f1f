// heap_more for the real-mode build: the heap is the free space of the
// program's own segment, given once (to the first request it can hold),
// from the end of .bss up to the stack's reserve (STACK_BYTES below the SP
// the start-up called main with, which the start-up has brought inside the
// memory DOS gave).
//
// The stack grows down towards the heap's end in the same segment, and
// nothing in real mode stops it there: the word past the region is a guard,
// and heap_stack_check (each heap call, and the program's end) finds the
// stack run into the heap when SP has reached the guard or the guard has
// changed, and ends the program with "NAME: stack overflow" (status 255)
// before the heap is used again or a damaged heap ends as a success.
#include "exit_steps.h"
#include "fault_end.h"
#include "heap.h"

#include <stdint.h>

extern "C" {
// From the linker script (com.ld).
extern char bss_end[];
extern char stack_limit[];
// Set by the start-up (crt0.asm).
uint16_t initial_sp;
}

namespace {

constexpr uint32_t guard_value = 0x6A3DC51Fu;  // unlike a pointer, a count or text

bool given;
uint32_t *guard;  // the word past the region, once the region is given

void check_at_exit() { heap_stack_check(); }

dos16::exit_step check_at_end = {check_at_exit, nullptr, false};

}  // namespace

extern "C" bool heap_more(size_t at_least, heap_region *out)
{
    if (given)
        return false;
    const uintptr_t start = reinterpret_cast<uintptr_t>(bss_end);
    const uintptr_t reserve = reinterpret_cast<uintptr_t>(stack_limit) - start;
    const uintptr_t end = (initial_sp - reserve - sizeof *guard) & ~uintptr_t(sizeof *guard - 1);
    if (end <= start || end - start < at_least)
        return false;
    given = true;
    guard = reinterpret_cast<uint32_t *>(end);
    *guard = guard_value;
    dos16::run_at_exit(check_at_end);
    out->start = bss_end;
    out->bytes = end - start;
    return true;
}

extern "C" void heap_stack_check(void)
{
    // Named from the heap call that finds it: the return address and frame
    // taken here, where they are this function's own.
    const uint32_t *frame = static_cast<const uint32_t *>(__builtin_frame_address(0));
    if (!guard)
        return;
    uint32_t sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    if (*guard == guard_value && sp > reinterpret_cast<uintptr_t>(guard + 1))
        return;
    guard = nullptr;  // the report's own end checks no more
    static const char line[] = ": stack overflow\r\n";
    dos16::fault_end(line, sizeof line - 1, frame[1], frame[0], 0);
}
