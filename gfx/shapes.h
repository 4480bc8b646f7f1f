// The drawing algorithms that the screen operations and the surface
// operations share, written once over the arithmetic type W and a target
// that does the stores: the line's error stepping and the circle's
// stepping.  The screen's targets plot through the window exactly as the
// screen operations always have; a surface's targets clip and may store
// faster (gfx/surface_targets.h).
#ifndef GFX_SHAPES_H
#define GFX_SHAPES_H

#include <stdint.h>

namespace gfx {

template <typename T> void order(T &low, T &high)
{
    if (low > high) {
        T t = low;
        low = high;
        high = t;
    }
}

// A line from (x1, y1) to (x2, y2) as error stepping along its major axis.
template <typename W> struct line_plan {
    W major, minor;  // the larger and smaller of the two differences
    W sx, sy;        // +1 or -1 along each axis
    bool steep;      // major along y
    W e;             // decision value at the first pass
};

template <typename W, typename C> W magnitude(C from, C to)
{
    W d = W(to - from);
    return d < 0 ? W(-d) : d;
}

template <typename W, typename C> W direction(C from, C to) { return to > from ? 1 : -1; }

template <typename W, typename C> line_plan<W> plan_line(C x1, C y1, C x2, C y2)
{
    const W dx = magnitude<W>(x1, x2);
    const W dy = magnitude<W>(y1, y2);
    line_plan<W> p;
    p.sx = direction<W>(x1, x2);
    p.sy = direction<W>(y1, y2);
    p.steep = dy > dx;
    p.major = p.steep ? dy : dx;
    p.minor = p.steep ? dx : dy;
    p.e = W(2 * p.minor - p.major);
    return p;
}

// `passes` passes of the error stepping from decision value e: each writes
// the pen's pixel, then takes the minor steps the error calls for and one
// major step.  A tie half-way between two pixels takes the one farther from
// the start.  The pen's put(), step_minor() and step_major() do the rest.
template <typename W, typename Pen> W walk_line(Pen &pen, W major, W minor, W e, W passes)
{
    // Doubled once: the same values modulo the width of W.
    const W twice_major = W(2 * major), twice_minor = W(2 * minor);
    for (W left = passes; left > 0; left = W(left - 1)) {
        pen.put();
        while (e >= 0) {
            pen.step_minor();
            e = W(e - twice_major);
        }
        pen.step_major();
        e = W(e + twice_minor);
    }
    return e;
}

// The circle of radius r by integer stepping: visit(a, b) for each pass,
// a the row offset and b the column offset of the pass's four pixels
// (cx ± b, cy ± a).
template <typename W, typename Visit> void step_circle(W r, Visit &&visit)
{
    W a = r;  // row offset
    W b = 0;  // column offset
    W e = W(2 - 2 * a);
    while (a >= 0) {
        visit(a, b);
        if (W(e + a) > 0) {
            a = W(a - 1);
            e = W(e + 1 - 2 * a);
        }
        if (b > e) {
            b = W(b + 1);
            e = W(e + 2 * b + 1);
        }
    }
}

}  // namespace gfx

#endif
