// Lines, spans, rectangles, circles and discs on surfaces, clipped to them.
// Lines and circles step exactly as the screen's (gfx/shapes.h), in 32-bit
// arithmetic: a line is entered at its first pass on the surface, with the
// decision value that the stepping from its start would have there, and
// left after its last one.
#include "shapes.h"
#include "surface_targets.h"

using namespace gfx;

namespace {

using plan = line_plan<int32_t>;

int32_t larger(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// The stepping's state at the start of pass k (0 <= k <= major, major > 0):
// the minor steps taken so far, floor((2 minor k + major) / (2 major)), and
// the decision value.  minor * k fits in 32 unsigned bits, so the halves
// are handled beside the quotient instead of doubling it.
struct pass_state {
    int32_t minor_steps;
    int32_t e;
};

pass_state state_at(const plan &p, uint32_t k)
{
    const uint32_t major = uint32_t(p.major);
    const uint32_t product = uint32_t(p.minor) * k;
    const uint32_t q = product / major, r = product % major;
    // 2 minor k + major = 2 major q + (2r + major), and 2r + major < 3 major.
    const bool carry = 2 * r >= major;
    const uint32_t rest = carry ? 2 * r - major : 2 * r + major;
    return {int32_t(carry ? q + 1 : q), int32_t(rest) + 2 * p.minor - 2 * p.major};
}

// The first pass whose pixel has taken t minor steps (1 <= t <= minor):
// ceil((2 major t - major) / (2 minor)), in 32 bits.
int32_t first_pass_with(const plan &p, uint32_t t)
{
    const uint32_t major = uint32_t(p.major), minor = uint32_t(p.minor);
    const uint32_t product = major * t;
    if (major % 2 == 0) {
        const uint32_t v = product - major / 2;
        return int32_t(v / minor + (v % minor != 0));
    }
    // (2 product - major) = 2v + 1, and (2v + 1) / (2 minor) lies strictly
    // between v / minor's quotient and the next integer above it.
    const uint32_t v = product - (major + 1) / 2;
    return int32_t(v / minor + 1);
}

// The passes on the surface: all of them, from the start, when both ends
// lie on it (the usual case, nothing to clip); otherwise from the first
// pass on it to its last.  Then the end point, when it is one of them.
// One walk for both, so that the binding's unrolled stepping is compiled
// once.
template <typename P>
void line_on(P pixels, const surface *s, const plan &p, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
             uint8_t colour)
{
    const clipped<P> t(pixels, s);
    const bool whole = t.inside(x1, y1) && t.inside(x2, y2);
    if (p.major == 0) {
        t.plot(x1, y1, colour);
        return;
    }
    const int32_t major_step = p.steep ? p.sy * t.width : p.sx;
    const int32_t minor_step = p.steep ? p.sx : p.sy * t.width;
    uint32_t start;
    int32_t e, passes;
    bool end_point;
    if (whole) {
        start = t.at(x1, y1);
        e = p.e;
        passes = p.major;
        end_point = true;
    } else {
        // Along the major axis the pass numbers on the surface follow
        // directly; along the minor axis from the minor steps allowed.
        const int32_t major_from = p.steep ? y1 : x1, minor_from = p.steep ? x1 : y1;
        const int32_t major_sign = p.steep ? p.sy : p.sx, minor_sign = p.steep ? p.sx : p.sy;
        const int32_t major_size = p.steep ? t.height : t.width, minor_size = p.steep ? t.width : t.height;
        int32_t first = 0, last = p.major;
        if (major_sign > 0) {
            first = larger(first, -major_from);
            last = smaller(last, major_size - 1 - major_from);
        } else {
            first = larger(first, major_from - (major_size - 1));
            last = smaller(last, major_from);
        }
        const int32_t fewest = minor_sign > 0 ? -minor_from : minor_from - (minor_size - 1);
        const int32_t most = minor_sign > 0 ? minor_size - 1 - minor_from : minor_from;
        if (fewest > p.minor || most < 0)
            return;
        if (fewest > 0)
            first = larger(first, first_pass_with(p, uint32_t(fewest)));
        if (most < p.minor)
            last = smaller(last, first_pass_with(p, uint32_t(most) + 1) - 1);
        if (first > last)
            return;
        const pass_state at = state_at(p, uint32_t(first));
        const int32_t major_at = major_from + major_sign * first;
        const int32_t minor_at = minor_from + minor_sign * at.minor_steps;
        start = p.steep ? t.at(minor_at, major_at) : t.at(major_at, minor_at);
        e = at.e;
        passes = smaller(last, p.major - 1) - first + 1;
        end_point = last == p.major;
    }
    surface_pen<P> pen = {pixels.at(start), major_step, minor_step, colour};
    walk_surface_line(pen, p.major, p.minor, e, passes);
    if (end_point)
        pen.put();
}

// A disc's rows from its top and bottom rows inwards: visit(dy, half) for
// dy from r down to 0, half the largest w with w^2 + dy^2 <= r^2.  It only
// grows, by the slack r^2 - dy^2 - w^2, which stays below 2^32.  The rows
// cy - dy and cy + dy have the same span: the visit stores them as two
// rows of one fill.
template <typename Visit> void step_disc(uint32_t r, Visit &&visit)
{
    uint32_t half = 0, slack = 0;
    for (uint32_t dy = r;; dy--) {
        while (2 * half + 1 <= slack) {
            slack -= 2 * half + 1;
            half++;
        }
        visit(dy, half);
        if (dy == 0)
            return;
        slack += 2 * dy - 1;  // dy^2 - (dy - 1)^2
    }
}

// A disc wholly on the surface from its top row's centre: nothing to
// clip.  step_disc's stepping with the pair's left end and width (2 half
// + 1) kept in place of half, and the gap from the pair's first row's end
// to its second's start stepped from the pair before, so that a pair
// costs the binding's two rows and a few additions.  The rows of a pair
// are aligned alike when the width is a multiple of 4 (the binding's pair);
// otherwise they are two rows of a fill.
template <bool Aligned, typename P>
void disc_pairs(P p, uint32_t top_at, uint32_t r, uint32_t width, uint8_t colour)
{
    const uint32_t four = colour * 0x01010101u;
    const typename P::cursor first = p.at(0);
    typename P::cursor left = p.at(top_at);
    uint32_t odd = 1, slack = 0, gap = 2 * r * width - 1;
    // rise: dy^2 - (dy - 1)^2 = 2 dy - 1, from the top pair's down to 1.
    for (int32_t rise = int32_t(2 * r) - 1; rise > 0; rise -= 2) {
        while (odd <= slack) {
            slack -= odd;
            odd += 2;
            left--;
            gap -= 2;
        }
        if constexpr (Aligned)
            p.fill_pair_at(left, odd, gap, four);
        else
            p.fill_rows(uint32_t(left - first), odd, 2, gap + odd, colour);
        left += width;
        gap -= 2 * width;
        slack += uint32_t(rise);
    }
    while (odd <= slack) {
        slack -= odd;
        odd += 2;
        left--;
    }
    p.fill(uint32_t(left - first), odd, colour);
}

template <typename P> void disc_on(P p, uint32_t top_at, uint32_t r, uint32_t width, uint8_t colour)
{
    if (width % 4 == 0)
        disc_pairs<true>(p, top_at, r, width, colour);
    else
        disc_pairs<false>(p, top_at, r, width, colour);
}

// A circle wholly on the surface from its centre's offset: step_circle's
// stepping (gfx/shapes.h) with the rows cy - a and cy + a as held cursors,
// moved a row when a steps, so that each of the four points is one store
// at the column offset b or -b.  a is kept negated, na = -a: e + a > 0 is
// e > na, a's step ends the circle when na passes 0, and e's change then,
// 1 - 2 (a - 1), is 1 + 2 na with the new na, one address computation as
// b's is.  The stores and their order are the clipped plot's.
template <typename P> void circle_on(P p, uint32_t centre, int32_t r, int32_t width, uint8_t colour)
{
    int32_t na = -r, b = 0, nb = 0, e = 2 - 2 * r;
    typename P::held top = p.hold(centre - uint32_t(r * width)), bottom = top + 2 * r * width;
    for (;;) {
        P::put_held(bottom + b, colour);
        P::put_held(top + b, colour);
        P::put_held(bottom + nb, colour);
        P::put_held(top + nb, colour);
        if (e > na) {
            if (++na > 0)
                return;
            e += 2 * na + 1;
            top += width;
            bottom -= width;
        }
        if (b > e) {
            b++;
            nb--;
            e += 2 * b + 1;
        }
    }
}

}  // namespace

extern "C" {

void surface_draw_line(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour)
{
    if (!s)
        return;
    with_pixels(s, [&](auto pixels) {
        const plan p = plan_line<int32_t>(x1, y1, x2, y2);
        line_on(pixels, s, p, x1, y1, x2, y2, colour);
    });
}

void surface_draw_hline_clipped(surface *s, int16_t y, int16_t x1, int16_t x2, uint8_t colour)
{
    if (!s)
        return;
    order(x1, x2);
    with_pixels(s, [&](auto p) { clipped<decltype(p)>(p, s).row(y, x1, x2, colour); });
}

void surface_draw_vline(surface *s, int16_t x, int16_t y1, int16_t y2, uint8_t colour)
{
    if (!s)
        return;
    order(y1, y2);
    with_pixels(s, [&](auto p) { clipped<decltype(p)>(p, s).column(x, y1, y2, colour); });
}

void surface_draw_rect(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour)
{
    if (!s)
        return;
    order(x1, x2);
    order(y1, y2);
    with_pixels(s, [&](auto p) {
        const clipped<decltype(p)> t(p, s);
        t.row(y1, x1, x2, colour);
        t.row(y2, x1, x2, colour);
        t.column(x1, y1, y2, colour);
        t.column(x2, y1, y2, colour);
    });
}

void surface_fill_block(surface *s, uint32_t at, uint32_t count, uint32_t rows, uint8_t colour)
{
    with_pixels(s, [&](auto p) {
        const uint32_t width = s->width;
        if (rows == 1)
            p.fill(at, count, colour);
        else if (count == width)
            p.fill(at, count * rows, colour);
        else
            p.fill_rows(at, count, rows, width, colour);
    });
}

void surface_fill_rect_clipped(surface *s, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour)
{
    if (!s)
        return;
    order(x1, x2);
    order(y1, y2);
    with_pixels(s, [&](auto p) {
        // Wholly on the surface (the usual case) when neither start nor the
        // room past either end is negative: one sign test of them all, then
        // the rows' fill, or one block when they are whole rows.
        const uint32_t width = s->width;
        if (((x1 | y1) | (int32_t(width) - 1 - x2) | (int32_t(s->height) - 1 - y2)) >= 0) {
            const uint32_t at = uint32_t(y1) * width + uint32_t(x1), count = uint32_t(x2 - x1) + 1;
            const uint32_t rows = uint32_t(y2 - y1) + 1;
            if (rows == 1)
                p.fill(at, count, colour);
            else if (count == width)
                p.fill(at, count * rows, colour);
            else
                p.fill_rows(at, count, rows, width, colour);
            return;
        }
        const clipped<decltype(p)> t(p, s);
        const int32_t top = larger(y1, 0), bottom = smaller(y2, t.height - 1);
        const int32_t left = larger(x1, 0), right = smaller(x2, t.width - 1);
        if (top > bottom || left > right)
            return;
        const uint32_t count = uint32_t(right - left) + 1, rows = uint32_t(bottom - top) + 1;
        if (count == uint32_t(t.width))
            p.fill(t.at(0, top), count * rows, colour);
        else
            p.fill_rows(t.at(left, top), count, rows, uint32_t(t.width), colour);
    });
}

void surface_draw_circle(surface *s, int16_t cx, int16_t cy, uint16_t r, uint8_t colour)
{
    if (!s)
        return;
    with_pixels(s, [&](auto p) {
        const clipped<decltype(p)> t(p, s);
        const int32_t radius = r;
        if (cx - radius >= 0 && cy - radius >= 0 && cx + radius < t.width && cy + radius < t.height) {
            circle_on(p, t.at(cx, cy), radius, t.width, colour);
            return;
        }
        step_circle(radius, [&](int32_t a, int32_t b) {
            t.plot(cx + b, cy + a, colour);
            t.plot(cx + b, cy - a, colour);
            t.plot(cx - b, cy + a, colour);
            t.plot(cx - b, cy - a, colour);
        });
    });
}

void surface_fill_circle(surface *s, int16_t cx, int16_t cy, uint16_t r, uint8_t colour)
{
    if (!s)
        return;
    with_pixels(s, [&](auto p) {
        const clipped<decltype(p)> t(p, s);
        const int32_t radius = r;
        if (cx - radius >= 0 && cy - radius >= 0 && cx + radius < t.width && cy + radius < t.height) {
            disc_on(p, t.at(cx, cy - radius), r, uint32_t(t.width), colour);
            return;
        }
        step_disc(r, [&](uint32_t dy, uint32_t half) {
            const int32_t left = larger(cx - int32_t(half), 0),
                          right = smaller(cx + int32_t(half), t.width - 1);
            if (left > right)
                return;
            const int32_t top = cy - int32_t(dy), bottom = cy + int32_t(dy);
            const bool top_on = uint32_t(top) < uint32_t(t.height);
            const bool bottom_on = dy != 0 && uint32_t(bottom) < uint32_t(t.height);
            const uint32_t count = uint32_t(right - left) + 1;
            if (top_on && bottom_on)
                p.fill_rows(t.at(left, top), count, 2, 2 * dy * uint32_t(t.width), colour);
            else if (top_on || bottom_on)
                p.fill(t.at(left, top_on ? top : bottom), count, colour);
        });
    });
}
}
