// Screen modes, single pixels and the whole-frame clear.
#include "model.h"

using namespace gfx;

namespace {

void set_video_mode(uint8_t mode)
{
    interrupt_regs regs = {};
    regs.ax = uint16_t((VIDEO_SET_MODE << 8) | mode);
    call_real_interrupt(INT_VIDEO_BIOS, &regs);
}

}  // namespace

extern "C" {

void set_mode_13h(void) { set_video_mode(VIDEO_MODE_13H); }
void set_text_mode(void) { set_video_mode(VIDEO_MODE_TEXT); }

void put_pixel(uint16_t x, uint16_t y, uint8_t colour)
{
    select_window();
    plot(x, y, colour);
}

uint8_t get_pixel(uint16_t x, uint16_t y)
{
    select_window();
    return window_get8(pixel_address(x, y));
}

void put_pixel_fast(uint16_t x, uint16_t y, uint8_t colour) { plot(x, y, colour); }
uint8_t get_pixel_fast(uint16_t x, uint16_t y) { return window_get8(pixel_address(x, y)); }

// The frame filled with one pattern word, in ascending order: 16,000 32-bit
// stores in the 32-bit model, 64,000 overlapping 16-bit stores (one at
// every byte offset) in the 16-bit model.
void clear_screen(uint8_t colour)
{
    const fill_word pattern = fill_word(colour * fill_spread);
    select_window();
    // Unrolled so that the loop's own count and branch cost little beside
    // the stores.
#pragma GCC unroll 64
    for (uint32_t offset = 0; offset < FRAME_BYTES; offset += fill_step)
        put_fill(VIDEO_BASE + offset, pattern);
}
}
