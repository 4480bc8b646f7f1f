// Lines, spans and rectangles.  Each selects the window once, then plots
// through it.
#include "model.h"

using namespace gfx;

namespace {

wide magnitude(uint16_t from, uint16_t to)
{
    wide d = wide(to - from);
    return d < 0 ? wide(-d) : d;
}

wide direction(uint16_t from, uint16_t to) { return to > from ? 1 : -1; }

// `count` pixels of one row from `address` rightwards: the pixel right of
// (x, y) is the byte after it in both address models, so the address steps
// by one instead of being formed again.
void fill_run(uint32_t address, uint32_t count, uint8_t colour)
{
    for (const uint32_t end = address + count; address != end; address++)
        window_put8(address, colour);
}

template <typename T> void order(T &low, T &high)
{
    if (low > high) {
        T t = low;
        low = high;
        high = t;
    }
}

}  // namespace

extern "C" {

// Error stepping along the major axis; a tie half-way between two pixels
// takes the one farther from the start.
void draw_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour)
{
    select_window();
    const wide dx = magnitude(x1, x2);
    const wide dy = magnitude(y1, y2);
    const wide sx = direction(x1, x2);
    const wide sy = direction(y1, y2);
    const bool steep = dy > dx;
    const wide major = steep ? dy : dx;
    const wide minor = steep ? dx : dy;
    // A major step moves along one axis only, a minor step along the other.
    const wide major_x = steep ? 0 : sx, major_y = steep ? sy : 0;
    const wide minor_x = steep ? sx : 0, minor_y = steep ? 0 : sy;

    wide e = wide(2 * minor - major);
    uint16_t x = x1, y = y1;
    for (wide pass = 0; pass < major; pass = wide(pass + 1)) {
        plot(x, y, colour);
        while (e >= 0) {
            x = uint16_t(x + minor_x);
            y = uint16_t(y + minor_y);
            e = wide(e - 2 * major);
        }
        x = uint16_t(x + major_x);
        y = uint16_t(y + major_y);
        e = wide(e + 2 * minor);
    }
    plot(x2, y2, colour);
}

void draw_vline(uint16_t x, uint16_t y1, uint16_t y2, uint8_t colour)
{
    select_window();
    order(y1, y2);
    for (uint32_t y = y1; y <= y2; y++)
        plot(x, uint16_t(y), colour);
}

void draw_hline(uint16_t y, uint16_t x1, uint16_t x2, uint8_t colour)
{
    select_window();
    order(x1, x2);
    fill_run(pixel_address(x1, y), uint32_t(x2 - x1) + 1, colour);
}

// Top and bottom edges column by column, then left and right edges row by
// row: each corner is written twice.
void draw_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour)
{
    select_window();
    order(x1, x2);
    order(y1, y2);
    for (uint32_t x = x1; x <= x2; x++) {
        plot(uint16_t(x), y1, colour);
        plot(uint16_t(x), y2, colour);
    }
    for (uint32_t y = y1; y <= y2; y++) {
        plot(x1, uint16_t(y), colour);
        plot(x2, uint16_t(y), colour);
    }
}

void fill_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour)
{
    select_window();
    order(x1, x2);
    order(y1, y2);
    for (uint32_t y = y1; y <= y2; y++)
        fill_run(pixel_address(x1, uint16_t(y)), uint32_t(x2 - x1) + 1, colour);
}
}
