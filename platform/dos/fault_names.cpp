// dos_fault_trace (fault_trace.h): the function of each address from the
// table the link put between fault_names_start and fault_names_end
// (cmake/symbol_table.py: records of an address and a counted name, in
// the order of their addresses, the last the end of the code with no
// name), the callers by the frame pointers the program's code keeps.  A
// frame is believed only while it lies on the stack above the last one and
// holds a return address into the code, so a library function that used
// EBP for something else ends the list instead of reading at random.  The
// lines are made in static memory: the stack may be what failed.
#include "fault_trace.h"

#include <os_calls.h>

#include <platform/pc/dos.h>
#include <stdint.h>

extern "C" {
// From the linker script (com.ld, image.ld).
extern const uint8_t fault_names_start[];
extern const uint8_t fault_names_end[];
#if !PLATFORM_16BIT
extern const char __stack_top[];
#endif
}

namespace {

#if PLATFORM_16BIT
constexpr unsigned address_bytes = 2;  // an offset in the program's segment
constexpr uint32_t stack_end = 0x10000;
#else
constexpr unsigned address_bytes = 4;
#endif
constexpr int most_lines = 8;

struct function_name {
    const uint8_t *name;
    uint8_t length;
    uint32_t start;
};

uint32_t address_at(const uint8_t *at)
{
    uint32_t address = 0;
    for (unsigned i = address_bytes; i-- > 0;)
        address = address << 8 | at[i];
    return address;
}

// The function holding `address`, or false outside the table's code.
bool function_at(uint32_t address, function_name &found)
{
    const uintptr_t end = uintptr_t(fault_names_end);
    bool named = false;
    for (const uint8_t *at = fault_names_start; uintptr_t(at) + address_bytes < end;) {
        const uint32_t start = address_at(at);
        if (start > address)
            break;
        found = {at + address_bytes + 1, at[address_bytes], start};
        named = found.length != 0;
        at += address_bytes + 1 + found.length;
    }
    return named;
}

char line[96];

char *put(char *at, const char *text)
{
    while (*text != 0)
        *at++ = *text++;
    return at;
}

// Addresses in capitals as the host's line has them, offsets as gdb's.
char *put_hex(char *at, uint32_t value, int digits, const char *figures = "0123456789ABCDEF")
{
    for (int i = digits - 1; i >= 0; i--, value >>= 4)
        at[i] = figures[value & 0xF];
    return at + digits;
}

// "  at NAME+0xOFFSET [ADDRESS]"; a return address is named by the call
// before it, which a call that never returns leaves last in its function.
bool put_line(uint32_t address, bool is_return)
{
    char *at = put(line, is_return ? "  from " : "  at ");
    function_name function;
    const bool named = function_at(is_return ? address - 1 : address, function);
    if (named) {
        for (uint8_t i = 0; i < function.length; i++)
            *at++ = char(function.name[i]);
        at = put(at, "+0x");
        uint32_t offset = address - function.start;
        int digits = 1;
        while (digits < 8 && offset >> (4 * digits) != 0)
            digits++;
        at = put_hex(at, offset, digits, "0123456789abcdef");
    } else {
        at = put(at, "??");
    }
    at = put(at, " [");
    at = put_hex(at, address, 2 * address_bytes);
    at = put(at, "]\r\n");
    dos_write(DOS_STDERR, line, uint16_t(at - line));
    return named;
}

// The return address of a fault's function when its frame pointer is not
// yet (or never) its own: a function without a frame (a leaf), or one
// stopped in its `push ebp; mov ebp, esp`, has it on the stack's top, or
// under the pushed EBP.  0 when the fault's function keeps a frame.
uint32_t unframed_return(uint32_t place, uint32_t stack, uint32_t stack_end)
{
#if PLATFORM_16BIT
    static const uint8_t prologue[] = {0x66, 0x55, 0x66, 0x89, 0xE5};  // in 32-bit operands
    constexpr unsigned after_push = 2;
#else
    static const uint8_t prologue[] = {0x55, 0x89, 0xE5};
    constexpr unsigned after_push = 1;
#endif
    function_name function;
    if (!function_at(place, function))
        return 0;
    const uint8_t *code = reinterpret_cast<const uint8_t *>(uintptr_t(function.start));
    bool framed = true;
    for (unsigned i = 0; i < sizeof prologue; i++)
        framed = framed && code[i] == prologue[i];
    const uint32_t offset = place - function.start;
    if (framed && offset >= sizeof prologue)
        return 0;
    if (framed && offset >= after_push)
        stack += 4;
    if (stack % 2 != 0 || stack > stack_end - 4)
        return 0;
    return *reinterpret_cast<const uint32_t *>(uintptr_t(stack));
}

}  // namespace

extern "C" void dos_fault_trace(uint32_t place, uint32_t frame, uint32_t stack)
{
#if !PLATFORM_16BIT
    const uint32_t stack_end = uint32_t(uintptr_t(__stack_top));
#endif
    const bool place_is_return = stack == 0;
    put_line(place, place_is_return);
    int lines = 1;
    function_name caller;
    if (!place_is_return) {
        const uint32_t back = unframed_return(place, stack, stack_end);
        if (back != 0 && function_at(back - 1, caller)) {
            put_line(back, true);
            lines++;
        }
    }
    for (uint32_t below = 0; lines < most_lines; lines++) {
        if (frame <= below || frame % 2 != 0 || frame > stack_end - 8)
            return;
        const uint32_t *words = reinterpret_cast<const uint32_t *>(uintptr_t(frame));
        if (!function_at(words[1] - 1, caller))
            return;
        put_line(words[1], true);
        below = frame;
        frame = words[0];
    }
}
