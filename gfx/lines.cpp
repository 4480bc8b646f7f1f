// Lines, spans and rectangles.  Each selects the window once, then plots
// through it.
#include "model.h"
#include "shapes.h"

using namespace gfx;

namespace {

// `count` pixels of one row from `address` rightwards: the pixel right of
// (x, y) is the byte after it in both address models, so the address steps
// by one instead of being formed again.
void fill_run(uint32_t address, uint32_t count, uint8_t colour)
{
    for (const uint32_t end = address + count; address != end; address++)
        window_put8(address, colour);
}

// The line's pen on the screen: a position in 16-bit coordinates, each
// pixel's address formed anew, as put_pixel_fast does.
struct screen_pen {
    uint16_t x, y;
    wide major_x, major_y;  // a major step moves along one axis only,
    wide minor_x, minor_y;  // a minor step along the other
    uint8_t colour;

    void put() { plot(x, y, colour); }
    void step_minor()
    {
        x = uint16_t(x + minor_x);
        y = uint16_t(y + minor_y);
    }
    void step_major()
    {
        x = uint16_t(x + major_x);
        y = uint16_t(y + major_y);
    }
};

}  // namespace

extern "C" {

// Error stepping along the major axis (gfx/shapes.h), then the end point.
void draw_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t colour)
{
    select_window();
    const line_plan<wide> p = plan_line<wide>(x1, y1, x2, y2);
    screen_pen pen = {x1,
                      y1,
                      p.steep ? wide(0) : p.sx,
                      p.steep ? p.sy : wide(0),
                      p.steep ? p.sx : wide(0),
                      p.steep ? wide(0) : p.sy,
                      colour};
    walk_line(pen, p.major, p.minor, p.e, p.major);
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
