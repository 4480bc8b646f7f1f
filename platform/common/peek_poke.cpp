// The peek and poke family: select the window, then one access of the
// operation's width.  Shared by every binding; the binding decides what
// "through the window" means.
#include <platform/hw.h>

extern "C" {

void poke8(uint32_t address, uint8_t value)
{
    select_window();
    window_put8(address, value);
}

void poke16(uint32_t address, uint16_t value)
{
    select_window();
    window_put16(address, value);
}

void poke32(uint32_t address, uint32_t value)
{
    select_window();
#if PLATFORM_16BIT
    // A real-mode store is at most 16 bits wide: low half first, then the
    // high half two bytes further on.
    window_put16(address, static_cast<uint16_t>(value));
    window_put16(address + 2, static_cast<uint16_t>(value >> 16));
#else
    window_put32(address, value);
#endif
}

uint8_t peek8(uint32_t address)
{
    select_window();
    return window_get8(address);
}

uint16_t peek16(uint32_t address)
{
    select_window();
    return window_get16(address);
}

uint32_t peek32(uint32_t address)
{
    select_window();
    return window_get32(address);
}
}
