// A surface as the target of the shared drawing code (gfx/shapes.h): every
// store clipped to the surface, spans clipped once and stored as blocks,
// and the line's pen moving by address increments, its passes the
// binding's stepping loop where the binding has one.
#ifndef GFX_SURFACE_TARGETS_H
#define GFX_SURFACE_TARGETS_H

#include "shapes.h"
#include "surface_object.h"

namespace gfx {

template <typename P> struct clipped {
    P pixels;
    int32_t width, height;

    clipped(P p, const surface *s)
        : pixels(p)
        , width(s->width)
        , height(s->height)
    { }

    bool inside(int32_t x, int32_t y) const
    {
        return uint32_t(x) < uint32_t(width) && uint32_t(y) < uint32_t(height);
    }
    uint32_t at(int32_t x, int32_t y) const { return uint32_t(y) * uint32_t(width) + uint32_t(x); }

    void plot(int32_t x, int32_t y, uint8_t colour) const
    {
        if (inside(x, y))
            pixels.put(at(x, y), colour);
    }

    // Row y from x1 to x2 (x1 <= x2).
    void row(int32_t y, int32_t x1, int32_t x2, uint8_t colour) const
    {
        if (uint32_t(y) >= uint32_t(height))
            return;
        if (x1 < 0)
            x1 = 0;
        if (x2 >= width)
            x2 = width - 1;
        if (x1 <= x2 + 1)
            pixels.fill(at(x1, y), uint32_t(x2 - x1) + 1, colour);
    }

    // Column x from y1 to y2 (y1 <= y2).
    void column(int32_t x, int32_t y1, int32_t y2, uint8_t colour) const
    {
        if (uint32_t(x) >= uint32_t(width))
            return;
        if (y1 < 0)
            y1 = 0;
        if (y2 >= height)
            y2 = height - 1;
        if (y1 <= y2)
            pixels.store_column(at(x, y1), uint32_t(y2 - y1) + 1, uint32_t(width), colour);
    }
};

// The line's pen on a surface: a pixel's cursor stepped by the strides of
// the two kinds of step.
template <typename P> struct surface_pen {
    typename P::cursor at;
    int32_t major_step, minor_step;
    uint8_t colour;

    void put() { P::put_at(at, colour); }
    void step_minor() { at += minor_step; }
    void step_major() { at += major_step; }
};

// `passes` passes of walk_line (gfx/shapes.h) with a surface's pen.  On a
// surface a line is entered with e below 2 minor, and every pass leaves it
// so (below 0 after its minor steps, then 2 minor added): one minor step a
// pass at most, which a binding's own stepping loop for the window
// (window_carry_line, window_step_line) may take for granted.  Elsewhere
// walk_line itself.
template <typename P>
void walk_surface_line(surface_pen<P> &pen, int32_t major, int32_t minor, int32_t e, int32_t passes)
{
    walk_line(pen, major, minor, e, passes);
}

#if PLATFORM_WINDOW_CARRY_LINE || PLATFORM_WINDOW_STEP_LINE
// Through the window, the binding's carry-stepping for a line whose major
// axis is at most 46,340 pixels long (where a 32-bit fraction makes the
// same decisions, window_carry_line), its plain stepping for a longer one.
inline void walk_surface_line(surface_pen<window_pixels> &pen, int32_t major, int32_t minor, int32_t e,
                              int32_t passes)
{
    if (passes <= 0)
        return;
#if PLATFORM_WINDOW_CARRY_LINE
    if (major <= 46340) {
        pen.at = window_carry_line(pen.at, uint32_t(passes), e, major, minor, pen.major_step, pen.minor_step,
                                   pen.colour);
        return;
    }
#endif
#if PLATFORM_WINDOW_STEP_LINE
    pen.at = window_step_line(pen.at, uint32_t(passes), e, 2 * major, 2 * minor, pen.major_step,
                              pen.minor_step, pen.colour);
#else
    walk_line(pen, major, minor, e, passes);
#endif
}
#endif

}  // namespace gfx

#endif
