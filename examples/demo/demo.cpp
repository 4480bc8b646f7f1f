// The library's tour: every primitive on one screen, a palette ramp loaded
// through the DAC and cycled, and the mouse pointer with a marker that
// follows it.  A key press ends it; a build with DEMO_FRAMES set ends after
// that many frames and leaves the last one on screen in mode 13h.
#include <gfx/gfx.h>
#include <platform/runtime.h>

#ifndef DEMO_FRAMES
#define DEMO_FRAMES 0
#endif

namespace {

// Palette layout: 0-15 fixed colours for the shapes, 16-255 a cycled ramp.
const uint8_t background = 0, white = 15, ramp_first = 16;
const uint16_t ramp_length = PALETTE_SIZE - ramp_first;

bool key_waiting()
{
    interrupt_regs regs = {};
    regs.ax = KEYBOARD_PEEK << 8;
    call_real_interrupt(INT_KEYBOARD, &regs);
    return !(regs.flags & FLAG_ZERO);
}

void read_key()
{
    interrupt_regs regs = {};
    regs.ax = KEYBOARD_READ << 8;
    call_real_interrupt(INT_KEYBOARD, &regs);
}

void wait_for_retrace()
{
    while (port_in8(VGA_INPUT_STATUS) & VGA_IN_RETRACE) { }
    while (!(port_in8(VGA_INPUT_STATUS) & VGA_IN_RETRACE)) { }
}

void load_colours()
{
    static const uint8_t fixed[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    for (uint16_t i = 0; i < 16; i++) {
        palette[i].red = fixed[i][0];
        palette[i].green = fixed[i][1];
        palette[i].blue = fixed[i][2];
    }
    // A ramp through red, green and blue, 80 entries each.
    for (uint16_t i = 0; i < ramp_length; i++) {
        uint16_t phase = uint16_t(i % 80), rise = uint16_t(phase * 63 / 79), fall = uint16_t(63 - rise);
        palette_entry &p = palette[ramp_first + i];
        p.red = uint8_t(i < 80 ? fall : i < 160 ? 0 : rise);
        p.green = uint8_t(i < 80 ? rise : i < 160 ? fall : 0);
        p.blue = uint8_t(i < 80 ? 0 : i < 160 ? rise : fall);
    }
    set_palette();
}

void cycle_ramp()
{
    palette_entry first = palette[ramp_first];
    for (uint16_t i = ramp_first; i < PALETTE_SIZE - 1; i++)
        palette[i] = palette[i + 1];
    palette[PALETTE_SIZE - 1] = first;
    set_palette();
}

void draw_tour()
{
    clear_screen(background);

    // Lines in all eight octants, and the axes, from one centre.
    const uint16_t cx = 55, cy = 55;
    const int16_t ends[][2] = {{40, 15},  {15, 40},  {-15, 40}, {-40, 15}, {-40, -15}, {-15, -40},
                               {15, -40}, {40, -15}, {45, 0},   {0, 45},   {-45, 0},   {0, -45}};
    for (uint16_t i = 0; i < sizeof ends / sizeof ends[0]; i++)
        draw_line(cx, cy, uint16_t(cx + ends[i][0]), uint16_t(cy + ends[i][1]), uint8_t(9 + i % 6));

    // Rectangle outlines and fills.
    fill_rect(120, 10, 180, 50, 1);
    draw_rect(118, 8, 182, 52, 14);
    fill_rect(190, 10, 205, 50, 4);
    draw_rect(212, 10, 250, 50, 10);
    draw_rect(220, 18, 242, 42, 11);

    // Circles and discs.
    for (uint16_t r = 4; r <= 28; r = uint16_t(r + 6))
        draw_circle(285, 32, r, uint8_t(8 + r / 6));
    fill_circle(150, 100, 30, 2);
    draw_circle(150, 100, 34, 10);
    fill_circle(215, 100, 18, 5);
    fill_circle(260, 100, 8, 12);

    // Spans: a grid of horizontal and vertical ones.
    for (uint16_t y = 80; y <= 120; y = uint16_t(y + 8))
        draw_hline(y, 10, 90, 7);
    for (uint16_t x = 10; x <= 90; x = uint16_t(x + 8))
        draw_vline(x, 80, 120, 8);

    // The ramp: one column per entry, cycled through the palette.
    for (uint16_t i = 0; i < ramp_length; i++)
        draw_vline(uint16_t(40 + i), 140, 190, uint8_t(ramp_first + i));
    draw_rect(39, 139, uint16_t(40 + ramp_length), 191, white);
}

// A small cross at the pointer; the driver reports columns 0-639 in mode 13h.
void draw_marker(uint16_t x, uint16_t y, uint8_t colour)
{
    x = uint16_t(x / 2);
    if (x < 3 || x > SCREEN_WIDTH - 4 || y < 3 || y > SCREEN_HEIGHT - 4)
        return;
    draw_hline(y, uint16_t(x - 3), uint16_t(x + 3), colour);
    draw_vline(x, uint16_t(y - 3), uint16_t(y + 3), colour);
}

bool out_of_frames(uint32_t frames)
{
#if DEMO_FRAMES
    return frames >= uint32_t(DEMO_FRAMES);
#else
    (void)frames;
    return false;
#endif
}

}  // namespace

int main()
{
    set_mode_13h();
    load_colours();
    draw_tour();
    mouse_init();
    const bool have_mouse = mouse_status == MOUSE_DRIVER_FOUND;
    if (have_mouse)
        mouse_show();

    uint32_t frames = 0;
    uint16_t marker_x = 0, marker_y = 0;
    while (!out_of_frames(frames)) {
        if (key_waiting()) {
            read_key();
            break;
        }
        wait_for_retrace();
        cycle_ramp();
        if (have_mouse) {
            mouse_poll();
            if (mouse_x != marker_x || mouse_y != marker_y) {
                // The driver draws its pointer into the frame: hide it while
                // the marker moves, or it would restore stale pixels.
                mouse_hide();
                draw_marker(marker_x, marker_y, background);
                marker_x = mouse_x;
                marker_y = mouse_y;
                draw_marker(marker_x, marker_y, white);
                mouse_show();
            }
        }
        frames++;
    }

    if (have_mouse)
        mouse_hide();
#if DEMO_FRAMES == 0
    set_text_mode();
#endif
    printf("demo: %lu frames; mouse %s at (%u, %u)\n", (unsigned long)frames,
           have_mouse ? "found" : "not found", (unsigned)marker_x, (unsigned)marker_y);
    return 0;
}
