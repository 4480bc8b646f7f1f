// The checks of surface_checks.h.  Each draws random shapes that cross
// every edge of a surface (now and then with coordinates at the ends of
// their range) on it, and the same shapes by a direct model on a second
// surface of the same size: each shape stepped or tested whole, unclipped,
// and only its pixels that lie on the surface set with surface_put_pixel.
// The two must agree on every pixel.  Then the blits against a copy
// through a temporary, the sizes that surface_create refuses, and memory
// after many surfaces made and given back.
#include "surface_checks.h"

#include "../dos/check.h"

#include <gfx/font8x8.h>
#include <gfx/gfx.h>
#if SURFACE_CHECKS_FAR_MEMORY
#include <dos16/far_memory.h>
#endif

#include <stdint.h>

namespace {

uint32_t random_state = 0x2545F491;

uint32_t random_below(uint32_t n)
{
    random_state = random_state * 1103515245u + 12345u;
    return (random_state >> 8) % n;
}

int32_t random_between(int32_t low, int32_t high)
{
    return low + int32_t(random_below(uint32_t(high - low + 1)));
}

// A coordinate for a surface `size` pixels long: mostly within twice the
// size of it on either side, at times on an edge or at an end of int16_t.
int16_t around(uint16_t size)
{
    switch (random_below(8)) {
    case 0: return int16_t(random_below(2) ? random_between(-32768, -32000) : random_between(32000, 32767));
    case 1: return int16_t(random_between(-1, 0));
    case 2: return int16_t(random_between(size - 1, size));
    default: return int16_t(random_between(-2 * int32_t(size) - 2, 3 * int32_t(size) + 2));
    }
}

uint8_t random_colour() { return uint8_t(1 + random_below(255)); }

// ---- the direct model: whole shapes, on-surface pixels kept -------------

void model_put(surface *m, int32_t x, int32_t y, uint8_t colour)
{
    if (x >= 0 && y >= 0 && x < surface_width(m) && y < surface_height(m))
        surface_put_pixel(m, int16_t(x), int16_t(y), colour);
}

int32_t distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

// The screen's line: error stepping along the major axis from the start,
// a tie taking the pixel farther from it, then the end point.
void model_line(surface *m, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour)
{
    const int32_t dx = distance(x1, x2), dy = distance(y1, y2);
    const int32_t sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
    const bool steep = dy > dx;
    const int32_t major = steep ? dy : dx, minor = steep ? dx : dy;
    int32_t e = 2 * minor - major, x = x1, y = y1;
    for (int32_t pass = 0; pass < major; pass++) {
        model_put(m, x, y, colour);
        if (e >= 0) {
            if (steep)
                x += sx;
            else
                y += sy;
            e -= 2 * major;
        }
        if (steep)
            y += sy;
        else
            x += sx;
        e += 2 * minor;
    }
    model_put(m, x2, y2, colour);
}

void model_circle(surface *m, int32_t cx, int32_t cy, int32_t r, uint8_t colour)
{
    int32_t a = r, b = 0, e = 2 - 2 * r;
    while (a >= 0) {
        model_put(m, cx + b, cy + a, colour);
        model_put(m, cx + b, cy - a, colour);
        model_put(m, cx - b, cy + a, colour);
        model_put(m, cx - b, cy - a, colour);
        if (e + a > 0) {
            a--;
            e += 1 - 2 * a;
        }
        if (b > e) {
            b++;
            e += 2 * b + 1;
        }
    }
}

// Every pixel of the surface tested: dx^2 + dy^2 <= r^2, taken as
// dx^2 <= r^2 - dy^2 so that nothing overflows 32 bits.
void model_disc(surface *m, int32_t cx, int32_t cy, uint32_t r, uint8_t colour)
{
    for (int32_t y = 0; y < surface_height(m); y++) {
        const uint32_t dy = uint32_t(distance(y, cy));
        if (dy > r)
            continue;
        for (int32_t x = 0; x < surface_width(m); x++) {
            const uint32_t dx = uint32_t(distance(x, cx));
            if (dx <= r && dx * dx <= r * r - dy * dy)
                model_put(m, x, y, colour);
        }
    }
}

// Every pixel of the surface tested against the box (outline or fill).
void model_box(surface *m, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool filled, uint8_t colour)
{
    const int32_t left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
    const int32_t top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
    for (int32_t y = 0; y < surface_height(m); y++)
        for (int32_t x = 0; x < surface_width(m); x++) {
            const bool in = x >= left && x <= right && y >= top && y <= bottom;
            const bool edge = x == left || x == right || y == top || y == bottom;
            if (in && (filled || edge))
                model_put(m, x, y, colour);
        }
}

void model_text(surface *m, int32_t x, int32_t y, const char *text, uint8_t colour)
{
    int32_t at_x = x;
    for (; *text; text++) {
        if (*text == '\n') {
            at_x = x;
            y += 8;
            continue;
        }
        const uint8_t *glyph = font8x8[uint8_t(*text)];
        for (int32_t row = 0; row < 8; row++)
            for (int32_t column = 0; column < 8; column++)
                if (glyph[row] & (0x80 >> column))
                    model_put(m, at_x + column, y + row, colour);
        at_x += 8;
    }
}

bool same_pixels(const surface *a, const surface *b)
{
    for (int16_t y = 0; y < int16_t(surface_height(a)); y++)
        for (int16_t x = 0; x < int16_t(surface_width(a)); x++)
            if (surface_get_pixel(a, x, y) != surface_get_pixel(b, x, y))
                return false;
    return true;
}

// ---- shapes against the model --------------------------------------------

enum shape_kind { pixel, line, hline, vline, rect, fill, circle, disc, text, shape_kinds };
const char *const shape_names[shape_kinds] = {
    "surface_put_pixel",   "surface_draw_line",   "surface_draw_hline",
    "surface_draw_vline",  "surface_draw_rect",   "surface_fill_rect",
    "surface_draw_circle", "surface_fill_circle", "surface_draw_text",
};

// A radius small beside the surface, one that reaches it from a centre
// `around` it, or now and then any.
uint16_t random_radius(uint16_t w, uint16_t h)
{
    const uint32_t longer = w > h ? w : h, shorter = w > h ? h : w;
    switch (random_below(8)) {
    case 0: return uint16_t(random_below(65536));
    case 1:
    case 2:
    case 3: return uint16_t(random_below(shorter / 2 + 2));
    default: return uint16_t(random_below(3 * longer + 2));
    }
}

void random_text(char *out, uint32_t room)
{
    const uint32_t length = 1 + random_below(room - 1);
    for (uint32_t i = 0; i < length; i++)
        out[i] = random_below(6) == 0 ? '\n' : char(1 + random_below(255));
    out[length] = 0;
}

// Half the lines with one difference twice the other, whose every other
// pass is a tie: entered there, the stepping must take it as from the start.
void random_line_ends(uint16_t w, uint16_t h, int16_t &x1, int16_t &y1, int16_t &x2, int16_t &y2)
{
    if (random_below(2))
        return;
    const int32_t d = random_between(1, 2 * (w > h ? w : h));
    const int32_t sx = random_below(2) ? 1 : -1, sy = random_below(2) ? 1 : -1;
    x1 = int16_t(random_between(-2 * int32_t(w), 3 * int32_t(w)));
    y1 = int16_t(random_between(-2 * int32_t(h), 3 * int32_t(h)));
    const bool steep = random_below(2);
    x2 = int16_t(x1 + sx * (steep ? d : 2 * d));
    y2 = int16_t(y1 + sy * (steep ? 2 * d : d));
}

void draw_shape(shape_kind kind, surface *s, surface *m)
{
    const uint16_t w = surface_width(s), h = surface_height(s);
    int16_t x1 = around(w), y1 = around(h), x2 = around(w), y2 = around(h);
    if (kind == line)
        random_line_ends(w, h, x1, y1, x2, y2);
    const uint8_t c = random_colour();
    switch (kind) {
    case pixel:
        surface_put_pixel(s, x1, y1, c);
        model_put(m, x1, y1, c);
        break;
    case line:
        surface_draw_line(s, x1, y1, x2, y2, c);
        model_line(m, x1, y1, x2, y2, c);
        break;
    case hline:
        surface_draw_hline(s, y1, x1, x2, c);
        model_box(m, x1, y1, x2, y1, true, c);
        break;
    case vline:
        surface_draw_vline(s, x1, y1, y2, c);
        model_box(m, x1, y1, x1, y2, true, c);
        break;
    case rect:
        surface_draw_rect(s, x1, y1, x2, y2, c);
        model_box(m, x1, y1, x2, y2, false, c);
        break;
    case fill:
        surface_fill_rect(s, x1, y1, x2, y2, c);
        model_box(m, x1, y1, x2, y2, true, c);
        break;
    case circle: {
        const uint16_t r = random_radius(w, h);
        surface_draw_circle(s, x1, y1, r, c);
        model_circle(m, x1, y1, r, c);
        break;
    }
    case disc: {
        const uint16_t r = random_radius(w, h);
        if (r < w && r < h && random_below(2)) {  // a small disc round a point on the surface
            x1 = int16_t(random_below(w));
            y1 = int16_t(random_below(h));
        }
        surface_fill_circle(s, x1, y1, r, c);
        model_disc(m, x1, y1, r, c);
        break;
    }
    case text: {
        char string[24];
        random_text(string, sizeof string);
        surface_draw_text(s, x1, y1, string, c);
        model_text(m, x1, y1, string, c);
        break;
    }
    case shape_kinds: break;
    }
}

// Batches of shapes of one kind, then one comparison per batch.
void check_shapes_on(uint16_t w, uint16_t h, unsigned batches, unsigned per_batch)
{
    surface *s = surface_create(w, h), *m = surface_create(w, h);
    if (!check(s && m, "surfaces for the shapes"))
        return;
    for (int kind = 0; kind < shape_kinds; kind++) {
        bool same = true;
        // Lines are the hardest to clip, thin and cheap: more of them.
        const unsigned rounds = kind == line ? 4 * batches : batches;
        const unsigned shapes = kind == line ? 4 * per_batch : per_batch;
        for (unsigned b = 0; b < rounds && same; b++) {
            surface_clear(s, 0);
            surface_clear(m, 0);
            for (unsigned i = 0; i < shapes; i++)
                draw_shape(shape_kind(kind), s, m);
            same = same_pixels(s, m);
        }
        printf("%s - %s clipped on %u x %u\n", same ? "ok" : "not ok", shape_names[kind], unsigned(w),
               unsigned(h));
        if (!same)
            check_failures++;
    }
    surface_destroy(s);
    surface_destroy(m);
}

// Lines step by a 32-bit fraction where their major axis is at most
// 46,340 pixels long, and as before where it is longer.  Every line from a
// start to each point within 40 pixels of a 48 x 40 surface, from a start
// on it, its corners and off two of its edges (entered clipped): every
// direction and length up to 128 pixels, one comparison a row of ends.
// Then lines across it whose major axis is the longest a fraction takes,
// one pixel longer or shorter, and the longest of all, each minor from none
// to the diagonal, each way, against the model.
void check_every_line_near(surface *s, surface *m)
{
    static const int16_t starts[][2] = {{24, 20}, {0, 0}, {47, 39}, {-30, 11}, {13, -45}};
    bool same = true;
    for (const auto &start : starts)
        for (int16_t y2 = -40; y2 <= 80 && same; y2++) {
            surface_clear(s, 0);
            surface_clear(m, 0);
            for (int16_t x2 = -40; x2 <= 88; x2++) {
                const uint8_t c = uint8_t(1 + (x2 + 40) % 255);
                surface_draw_line(s, start[0], start[1], x2, y2, c);
                model_line(m, start[0], start[1], x2, y2, c);
            }
            same = same_pixels(s, m);
        }
    printf("%s - surface_draw_line: every line from five starts to each point within 40 of %u x %u\n",
           same ? "ok" : "not ok", unsigned(surface_width(s)), unsigned(surface_height(s)));
    if (!same)
        check_failures++;
}

// The start of a line d long (either way) through `centre` as near as
// int16_t lets it be, both ends within int16_t.
int32_t start_through(int32_t centre, int32_t d)
{
    const int32_t lowest = -32768 - (d < 0 ? d : 0), highest = 32767 - (d > 0 ? d : 0);
    const int32_t start = centre - d / 2;
    return start < lowest ? lowest : start > highest ? highest : start;
}

void check_long_lines(surface *s, surface *m)
{
    static const int32_t majors[] = {46339, 46340, 46341, 65535};
    bool same = true;
    for (int32_t major : majors) {
        const int32_t minors[] = {0, 1, 977, major / 2, major - 1, major};
        surface_clear(s, 0);
        surface_clear(m, 0);
        uint8_t c = 1;
        for (int32_t minor : minors)
            for (int way = 0; way < 8; way++, c++) {
                const bool steep = way & 1;
                const int32_t sx = way & 2 ? -1 : 1, sy = way & 4 ? -1 : 1;
                const int32_t dx = sx * (steep ? minor : major), dy = sy * (steep ? major : minor);
                const int32_t x1 = start_through(24, dx), y1 = start_through(20, dy);
                const int32_t x2 = x1 + dx, y2 = y1 + dy;
                surface_draw_line(s, int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), c);
                model_line(m, x1, y1, x2, y2, c);
            }
        same = same && same_pixels(s, m);
    }
    printf("%s - surface_draw_line: lines 46,339 to 65,535 pixels long across %u x %u\n",
           same ? "ok" : "not ok", unsigned(surface_width(s)), unsigned(surface_height(s)));
    if (!same)
        check_failures++;
}

// On a 48 x 40 surface; on the simulated PC also on the frame, whose
// lines take the binding's stepping where the heap's take walk_line's.
void check_lines_near_and_long()
{
    surface *s = surface_create(48, 40), *m = surface_create(48, 40);
    if (check(s && m, "surfaces for the lines")) {
        check_every_line_near(s, m);
        check_long_lines(s, m);
    }
    surface_destroy(s);
    surface_destroy(m);
#if !SURFACE_CHECKS_ON_DOS
    surface *frame = screen_surface(), *model = surface_create(320, 200);
    if (check(model != nullptr, "a surface for the frame's lines")) {
        check_every_line_near(frame, model);
        check_long_lines(frame, model);
    }
    surface_destroy(model);
#endif
}

// Circles and text wholly on a surface take paths of their own, which the
// random shapes above, mostly crossing edges, seldom reach: circles that
// touch each edge or none and lines of text that end at the right or
// bottom edge, against the model.
void check_whole_shapes_on(uint16_t w, uint16_t h)
{
    surface *s = surface_create(w, h), *m = surface_create(w, h);
    if (!check(s && m, "surfaces for the whole shapes"))
        return;
    bool circles = true, texts = true;
    for (unsigned i = 0; i < 64 && (circles || texts); i++) {
        surface_clear(s, 0);
        surface_clear(m, 0);
        const int32_t largest = (w < h ? w : h) / 2 - 1;
        const int32_t r = i < 8 ? int32_t(i) : random_between(0, largest);
        // Touching the left and top edges, the right and bottom ones, or anywhere between.
        const int32_t cx = i % 3 == 0 ? r : i % 3 == 1 ? w - 1 - r : random_between(r, w - 1 - r);
        const int32_t cy = i % 3 == 0 ? r : i % 3 == 1 ? h - 1 - r : random_between(r, h - 1 - r);
        const uint8_t c = random_colour();
        surface_draw_circle(s, int16_t(cx), int16_t(cy), uint16_t(r), c);
        model_circle(m, cx, cy, r, c);
        circles = circles && same_pixels(s, m);

        char string[24];
        random_text(string, sizeof string);
        const int32_t columns = (w - 1) / 8, rows = (h - 1) / 8;
        const int32_t x = i % 2 ? w - 8 * random_between(1, columns) : random_between(0, w - 8);
        const int32_t y = i % 2 ? h - 8 * random_between(1, rows) : random_between(0, h - 8);
        surface_draw_text(s, int16_t(x), int16_t(y), string, c);
        model_text(m, x, y, string, c);
        texts = texts && same_pixels(s, m);
    }
    // Every glyph wholly on the surface, 32 to a line, from a doubleword-aligned
    // x and from one that is not: each glyph row's own stores, its runs four
    // or two pixels at a time, at every alignment.
    if (w >= 8 * 32 + 3 && h >= 8 * 8) {
        char every_glyph[272];
        uint32_t n = 0;
        for (unsigned code = 1; code < 256; code++) {
            if (code != '\n')
                every_glyph[n++] = char(code);
            if (code % 32 == 31)
                every_glyph[n++] = '\n';
        }
        every_glyph[n] = 0;
        bool glyphs = true;
        const int16_t starts[] = {0, 3};
        for (const int16_t x : starts) {
            surface_clear(s, 0);
            surface_clear(m, 0);
            surface_draw_text(s, x, 5, every_glyph, 201);
            model_text(m, x, 5, every_glyph, 201);
            glyphs = glyphs && same_pixels(s, m);
        }
        printf("%s - surface_draw_text: every glyph wholly on %u x %u\n", glyphs ? "ok" : "not ok",
               unsigned(w), unsigned(h));
        check_failures += !glyphs;
    }
    printf("%s - surface_draw_circle wholly on %u x %u\n", circles ? "ok" : "not ok", unsigned(w),
           unsigned(h));
    printf("%s - surface_draw_text from points on %u x %u\n", texts ? "ok" : "not ok", unsigned(w),
           unsigned(h));
    check_failures += !circles + !texts;
    surface_destroy(s);
    surface_destroy(m);
}

// ---- blits against a copy through a temporary ----------------------------

// The model: every pixel of the rectangle whose source and destination
// both lie on their surfaces, read first (into a temporary) and then
// written unless it is the transparent colour (-1: none).
void model_blit(const surface *src, int32_t sx, int32_t sy, surface *dst, int32_t dx, int32_t dy, uint16_t w,
                uint16_t h, int transparent)
{
    surface *temporary = surface_create(w, h);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            surface_put_pixel(temporary, int16_t(x), int16_t(y),
                              surface_get_pixel(src, int16_t(sx + x), int16_t(sy + y)));
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const bool on_src =
                sx + x >= 0 && sy + y >= 0 && sx + x < surface_width(src) && sy + y < surface_height(src);
            const uint8_t colour = surface_get_pixel(temporary, int16_t(x), int16_t(y));
            if (on_src && colour != transparent)
                model_put(dst, dx + x, dy + y, colour);
        }
    surface_destroy(temporary);
}

void scribble(surface *s)
{
    for (int16_t y = 0; y < int16_t(surface_height(s)); y++)
        for (int16_t x = 0; x < int16_t(surface_width(s)); x++)
            surface_put_pixel(s, x, y, uint8_t(random_below(4) == 0 ? 0 : random_below(256)));
}

// A source surface of one size onto destinations of others, and onto
// itself; each rectangle reaching over the edges of both.
void check_blits(bool masked)
{
    const uint16_t sizes[][2] = {{1, 1}, {7, 30}, {40, 9}, {33, 33}};
    bool same = true;
    for (unsigned round = 0; round < 24 && same; round++) {
        const uint16_t *from = sizes[random_below(4)], *to = sizes[random_below(4)];
        const bool onto_itself = round % 3 == 0;
        surface *src = surface_create(from[0], from[1]);
        surface *dst = onto_itself ? src : surface_create(to[0], to[1]);
        surface *model = surface_create(surface_width(dst), surface_height(dst));
        scribble(src);
        if (!onto_itself)
            scribble(dst);
        blit(dst, 0, 0, model, 0, 0, surface_width(dst), surface_height(dst));
        for (unsigned i = 0; i < 4; i++) {
            const uint16_t w = uint16_t(random_below(2u * surface_width(src) + 3));
            const uint16_t h = uint16_t(random_below(2u * surface_height(src) + 3));
            const int16_t sx = int16_t(random_between(-int32_t(w) - 1, surface_width(src)));
            const int16_t sy = int16_t(random_between(-int32_t(h) - 1, surface_height(src)));
            const int16_t dx = int16_t(random_between(-int32_t(w) - 1, surface_width(dst)));
            const int16_t dy = int16_t(random_between(-int32_t(h) - 1, surface_height(dst)));
            // The model reads the source as it stands before this blit: on
            // one surface that is the model's own copy.
            const surface *model_src = onto_itself ? model : src;
            if (masked) {
                const uint8_t transparent = uint8_t(random_below(4) == 0 ? random_below(256) : 0);
                blit_masked(src, sx, sy, dst, dx, dy, w, h, transparent);
                model_blit(model_src, sx, sy, model, dx, dy, w, h, transparent);
            } else {
                blit(src, sx, sy, dst, dx, dy, w, h);
                model_blit(model_src, sx, sy, model, dx, dy, w, h, -1);
            }
        }
        same = same_pixels(dst, model);
        surface_destroy(model);
        if (!onto_itself)
            surface_destroy(dst);
        surface_destroy(src);
    }
    check(same,
          masked ? "blit_masked clipped, onto itself as through a temporary, past the transparent colour"
                 : "blit clipped, onto itself as through a temporary");
}

// Rectangles as wide as both surfaces go as one block: onto another
// surface lower down, and within one surface downwards.
void check_whole_row_blits()
{
    surface *a = surface_create(50, 20), *b = surface_create(50, 20), *m = surface_create(50, 20);
    scribble(a);
    blit(a, 0, 0, m, 0, 0, 50, 20);
    blit(a, 0, 0, b, 0, 3, 50, 20);
    bool same = true;
    for (int16_t y = 0; y < 20; y++)
        for (int16_t x = 0; x < 50; x++)
            same =
                same && surface_get_pixel(b, x, y) == (y < 3 ? 0 : surface_get_pixel(a, x, int16_t(y - 3)));
    blit(a, 0, 2, a, 0, 5, 50, 20);
    model_blit(m, 0, 2, m, 0, 5, 50, 20, -1);
    check(same && same_pixels(a, m), "blit of whole rows as one block");
    surface_destroy(a);
    surface_destroy(b);
    surface_destroy(m);
}

// ---- sizes and memory -------------------------------------------------

void check_sizes()
{
    check(!surface_create(0, 10) && !surface_create(10, 0) && !surface_create(0, 0),
          "surface_create: NULL for a size of 0");
    check(!surface_create(65535, 65535), "surface_create: NULL for 65535 x 65535");
#if PLATFORM_16BIT
    surface *segment = surface_create(256, 256);
    check(segment && !surface_create(256, 257) && !surface_create(65535, 2),
          "surface_create: one 64 KB segment at most");
    surface_destroy(segment);
#endif
#if SURFACE_CHECKS_ON_DOS && !PLATFORM_16BIT
    check(!surface_create(8192, 4096), "surface_create: NULL for 32 MB, more than the machine has");
#endif
    surface *s = surface_create(3, 2);
    bool zero = s && surface_width(s) == 3 && surface_height(s) == 2;
    for (int16_t y = -1; y <= 2 && zero; y++)
        for (int16_t x = -1; x <= 3; x++)
            zero = zero && surface_get_pixel(s, x, y) == 0;
    surface_fill_rect(s, -5, -5, 5, 5, 9);
    check(zero && surface_get_pixel(s, 2, 1) == 9 && surface_get_pixel(s, 3, 1) == 0 &&
              surface_get_pixel(s, -1, 0) == 0 && surface_get_pixel(s, 0, -32768) == 0,
          "surface_create: all pixels 0; surface_get_pixel 0 outside");
    surface_destroy(s);
    surface_destroy(nullptr);
    surface_destroy(screen_surface());
    check(surface_width(screen_surface()) == 320 && surface_height(screen_surface()) == 200 &&
              surface_width(nullptr) == 0,
          "the screen's surface is 320 x 200 and outlives surface_destroy");
}

// The inline single pixels at every edge: coordinates on it, just off it
// and far off it (the ends of int16_t among them), each alone on a cleared
// surface: a point on the surface sets its pixel and no other, one off it
// sets none and reads 0.  A surface wider than 32767 pixels catches a
// test made in 16 bits, which takes x = -30000 for 35536.
uint32_t pixels_set_on(const surface *s)
{
    uint32_t n = 0;
    for (int32_t y = 0; y < surface_height(s); y++)
        for (int32_t x = 0; x < surface_width(s); x++)
            n += surface_get_pixel_unclipped(s, int16_t(x), int16_t(y)) != 0;
    return n;
}

bool single_pixels_hold_on(surface *s)
{
    const int32_t w = surface_width(s), h = surface_height(s);
    const int32_t xs[] = {-32768, -30000, -w, -1, 0, 1, w - 1, w, 2 * w, 32767};
    const int32_t ys[] = {-32768, -h, -1, 0, h - 1, h, 32767};
    const bool wide = w > 1000;  // too many pixels to count after each point: its wrapped column
    bool holds = true;
    for (int32_t y : ys)
        for (int32_t x : xs) {
            const int16_t px = int16_t(x), py = int16_t(y);  // -w and 2w of the wide one wrap onto it
            const bool on = px >= 0 && px < w && py >= 0 && py < h;
            surface_clear(s, 0);
            surface_put_pixel(s, px, py, 77);
            if (on)
                holds = holds && surface_get_pixel(s, px, py) == 77 &&
                    surface_get_pixel_unclipped(s, px, py) == 77 && (wide || pixels_set_on(s) == 1);
            else
                holds = holds && surface_get_pixel(s, px, py) == 0 &&
                    (wide ? surface_get_pixel_unclipped(s, int16_t(uint16_t(px) % w), 0) == 0
                          : pixels_set_on(s) == 0);
        }
    return holds;
}

void check_single_pixels()
{
    surface *small = surface_create(7, 5), *wide = surface_create(40000, 1);
    check(small && wide && single_pixels_hold_on(small) && single_pixels_hold_on(wide),
          "surface_put_pixel and surface_get_pixel: on, just off and far off every edge");
    // The unclipped forms against the clipped operations at every pixel.
    bool same = small != nullptr;
    for (int16_t y = 0; y < 5 && same; y++)
        for (int16_t x = 0; x < 7; x++) {
            const uint8_t colour = uint8_t(1 + x + 7 * y);
            surface_put_pixel_unclipped(small, x, y, colour);
            same = same && surface_get_pixel(small, x, y) == colour;
            surface_fill_rect(small, x, y, x, y, uint8_t(colour + 100));
            same = same && surface_get_pixel_unclipped(small, x, y) == colour + 100;
        }
    check(same && surface_get_pixel(nullptr, 0, 0) == 0,
          "surface_put_pixel_unclipped and surface_get_pixel_unclipped: the pixel at y * width + x");
    surface_put_pixel(nullptr, 0, 0, 1);  // ignored
    surface_destroy(small);
    surface_destroy(wide);
}

#if SURFACE_CHECKS_ON_DOS
// How many 320 x 200 surfaces memory holds at once.
unsigned screens_that_fit()
{
    surface *made[512];
    unsigned n = 0;
    while (n < 512 && (made[n] = surface_create(320, 200)) != nullptr)
        n++;
    for (unsigned i = 0; i < n; i++)
        surface_destroy(made[i]);
    return n;
}

void check_nothing_leaks()
{
    const unsigned fit_before = screens_that_fit();
#if SURFACE_CHECKS_FAR_MEMORY
    const uint32_t largest_before = far_largest_free();
#endif
    bool made = true;
    for (unsigned i = 0; i < 1000; i++) {
        surface *s = surface_create(uint16_t(1 + i % 320), 200);
        made = made && s;
        surface_destroy(s);
    }
    check(made && fit_before >= 2 && screens_that_fit() == fit_before,
          "1,000 surfaces made and destroyed: as many screens fit afterwards");
#if SURFACE_CHECKS_FAR_MEMORY
    check(far_largest_free() == largest_before,
          "1,000 surfaces made and destroyed: DOS's largest block the same");
#endif
}
#endif

}  // namespace

int run_surface_checks()
{
    const int failed_before = check_failures;
    check_sizes();
    check_single_pixels();
    check_shapes_on(1, 1, 4, 8);
    check_shapes_on(7, 300, 3, 8);
    check_shapes_on(320, 200, 2, 8);
    check_whole_shapes_on(320, 200);
    check_whole_shapes_on(17, 9);
    check_lines_near_and_long();
#if !PLATFORM_16BIT
    check_shapes_on(640, 480, 1, 8);
#endif
    check_blits(false);
    check_blits(true);
    check_whole_row_blits();
#if SURFACE_CHECKS_ON_DOS
    check_nothing_leaks();
#endif
    return check_failures - failed_before;
}
