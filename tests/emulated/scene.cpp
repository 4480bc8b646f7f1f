// The scene and the hardware checks of scene.h: one source for the simulated
// PC and for SCENE16.COM and SCENE32.EXE on the emulated one.
#include "scene.h"

#include <gfx/gfx.h>

#include "../dos/check.h"

namespace {

// Draws a fixed scene and checks video memory, the DAC, the BIOS mode byte and the mouse driver.
// run_checks switches modes first, since the pixel checks and draw_scene need mode 13h, and draws
// the scene last, over whatever the checks left in the frame and the DAC. The checks share the
// global palette table and the running count check_failures.
const uint16_t centre_x = 160, centre_y = 100;

// End points in all eight octants around the centre, and on the axes.
const uint16_t spokes[][2] = {
    {220, 130}, {190, 160}, {130, 160}, {100, 130}, {100, 70}, {130, 40},
    {190, 40},  {220, 70},  {230, 100}, {160, 170}, {90, 100}, {160, 30},
};

void load_ramp_palette()
{
    for (uint16_t i = 0; i < PALETTE_SIZE; i++) {
        // The mask keeps each component within the DAC's 6 bits; entry 100 becomes red 36, green
        // 44, blue 27.
        palette[i].red = uint8_t(i & 63);
        palette[i].green = uint8_t((i * 3) & 63);
        palette[i].blue = uint8_t((255 - i) & 63);
    }
    set_palette();
}

// The BIOS data area's mode byte, 0040h:0049h.
uint8_t bios_video_mode()
{
#if PLATFORM_16BIT
    // The 16-bit build addresses memory as segment and offset, with the segment in the high word.
    return peek8((uint32_t(BDA_SEGMENT) << 16) | BDA_VIDEO_MODE_OFFSET);
#else
    return peek8(BDA_VIDEO_MODE);
#endif
}

}  // namespace

void draw_scene()
{
    clear_screen(1);
    fill_rect(10, 10, 60, 40, 2);
    // The corners are given in reverse: the outline runs from 8 to 62 and 8 to 42, one pixel clear
    // of the filled block.
    draw_rect(62, 42, 8, 8, 3);
    for (uint16_t i = 0; i < sizeof spokes / sizeof spokes[0]; i++)
        draw_line(centre_x, centre_y, spokes[i][0], spokes[i][1], uint8_t(16 + i));
    draw_line(0, 0, 319, 199, 40);
    draw_line(319, 0, 0, 199, 41);
    draw_hline(195, 5, 314, 42);
    draw_vline(315, 190, 5, 43);
    draw_circle(260, 50, 30, 44);
    draw_circle(260, 50, 2, 45);
    draw_circle(160, 100, 99, 46);
    fill_circle(260, 150, 40, 47);
    fill_circle(40, 150, 1, 48);
    fill_circle(3, 100, 3, 49);
    // One pixel of each colour from 0 to 255, running down the columns: x = 2, y = 3 gives 35.
    for (uint16_t x = 0; x < 16; x++)
        for (uint16_t y = 0; y < 16; y++)
            put_pixel(uint16_t(100 + x), uint16_t(170 + y), uint8_t(x * 16 + y));
    load_ramp_palette();
}

int run_checks()
{
    // check_failures may already hold earlier failures, so only the difference is returned.
    const int failed_before = check_failures;

    set_text_mode();
    check(bios_video_mode() == VIDEO_MODE_TEXT, "text mode byte");
    set_mode_13h();
    check(bios_video_mode() == VIDEO_MODE_13H, "mode 13h byte");

    // The gateway's carry and flags fields after a mode switch.
    interrupt_regs regs = {};
    regs.ax = (VIDEO_SET_MODE << 8) | VIDEO_MODE_13H;
    call_real_interrupt(INT_VIDEO_BIOS, &regs);
#if PLATFORM_16BIT
    check(regs.carry <= 1, "gateway carry field");
    // The carry flag is bit 0 of the flags, so the masked value can be compared with the 0 or 1 in
    // regs.carry.
    check((regs.flags & FLAG_INTERRUPT) != 0 && (regs.flags & FLAG_CARRY) == regs.carry,
          "gateway flags field");
#endif

    // 199 * 320 + 319 = 63999, the last byte of the frame.
    put_pixel(319, 199, 0x5C);
    check(peek8(VIDEO_BASE + 63999) == 0x5C, "last pixel at 63999");
    check(get_pixel(319, 199) == 0x5C && get_pixel_fast(319, 199) == 0x5C, "pixel read back");
    poke16(VIDEO_BASE, 0x1234);
    check(peek8(VIDEO_BASE) == 0x34 && peek8(VIDEO_BASE + 1) == 0x12 && peek16(VIDEO_BASE) == 0x1234,
          "poke16 little-endian");
    poke32(VIDEO_BASE + 5, 0xA1B2C3D4UL);
    check(peek32(VIDEO_BASE + 5) == 0xA1B2C3D4UL && peek8(VIDEO_BASE + 8) == 0xA1, "poke32 unaligned");
    clear_screen(0xAB);
    check(peek32(VIDEO_BASE) == 0xABABABABUL && get_pixel(319, 199) == 0xAB, "clear");

    // Palette through the DAC: 6 bits kept, table round trip.
    palette[200].red = 0x7F;
    palette[200].green = 0x40;
    palette[200].blue = 0x3F;
    set_palette_entry(200);
    get_palette_entry(200);
    check(palette[200].red == 0x3F && palette[200].green == 0 && palette[200].blue == 0x3F,
          "DAC keeps 6 bits");
    load_ramp_palette();
    // Zeroing the table ensures that the values compared below came back from the DAC.
    for (uint16_t i = 0; i < PALETTE_SIZE; i++)
        palette[i].red = palette[i].green = palette[i].blue = 0;
    get_palette();
    bool same = true;
    for (uint16_t i = 0; i < PALETTE_SIZE; i++)
        same = same && palette[i].red == (i & 63) && palette[i].green == ((i * 3) & 63) &&
            palette[i].blue == ((255 - i) & 63);
    check(same, "palette round trip");
    check(port_in8(DAC_PIXEL_MASK) == 0xFF, "pixel mask");

    mouse_init();
    check(mouse_status == MOUSE_DRIVER_FOUND, "mouse driver found");
    mouse_show();
    // Hiding the pointer again keeps it out of the final frame.
    mouse_hide();
    mouse_poll();
    check(mouse_flags[0] == 1 && mouse_flags[1] == 1 && mouse_flags[2] == 1, "mouse poll flags");

    draw_scene();
    return check_failures - failed_before;
}
