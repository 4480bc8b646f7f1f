// Circle outlines by integer stepping with four-way symmetry (the stepping
// shared with the surfaces, gfx/shapes.h), and discs by a distance test
// over the bounding square.
#include "model.h"
#include "shapes.h"

using namespace gfx;

extern "C" {

// Does not select the window: plots through it as put_pixel_fast does.
void draw_circle(uint16_t cx, uint16_t cy, uint16_t r, uint8_t colour)
{
    step_circle(wide(r), [&](wide a, wide b) {
        plot(uint16_t(cx + b), uint16_t(cy + a), colour);
        plot(uint16_t(cx + b), uint16_t(cy - a), colour);
        plot(uint16_t(cx - b), uint16_t(cy + a), colour);
        plot(uint16_t(cx - b), uint16_t(cy - a), colour);
    });
}

// Squares, their sum and r squared are taken modulo 65536, as 16-bit
// unsigned values; within the screen none of them wraps.
void fill_circle(uint16_t cx, uint16_t cy, uint16_t r, uint8_t colour)
{
    select_window();
    const uint16_t r2 = uint16_t(uint32_t(r) * r);
    const bound last_y = bound(uint32_t(cy) + r);
    const bound last_x = bound(uint32_t(cx) + r);
    for (uint16_t y = uint16_t(cy - r); y <= last_y; y = uint16_t(y + 1)) {
        const uint16_t dy = uint16_t(cy - y);
        const uint16_t dy2 = uint16_t(uint32_t(dy) * dy);
        for (uint16_t x = uint16_t(cx - r); x <= last_x; x = uint16_t(x + 1)) {
            const uint16_t dx = uint16_t(cx - x);
            const uint16_t s = uint16_t(uint16_t(uint32_t(dx) * dx) + dy2);
            if (s <= r2)
                plot(x, y, colour);
        }
    }
}
}
