// The scene of surface_scene.h: one source for the simulated PC and for
// SURFSC16.COM and SURFSC32.EXE on the emulated one.
#include "surface_scene.h"

#include <gfx/gfx.h>

#include "../dos/check.h"

namespace {

// Shapes wholly on the screen, as the screen operations take them.
struct shapes {
    // The tables below fill these pointers by position. Several share a signature, such as line,
    // rect and fill, or hline and vline, so a swapped pair would still compile and draw the wrong
    // shapes.
    void (*line)(uint16_t, uint16_t, uint16_t, uint16_t, uint8_t);
    void (*hline)(uint16_t, uint16_t, uint16_t, uint8_t);
    void (*vline)(uint16_t, uint16_t, uint16_t, uint8_t);
    void (*rect)(uint16_t, uint16_t, uint16_t, uint16_t, uint8_t);
    void (*fill)(uint16_t, uint16_t, uint16_t, uint16_t, uint8_t);
    void (*circle)(uint16_t, uint16_t, uint16_t, uint8_t);
    void (*disc)(uint16_t, uint16_t, uint16_t, uint8_t);
    void (*pixel)(uint16_t, uint16_t, uint8_t);
};

// Draws one fixed list of shapes through whichever set of operations it is given, so two sets can
// be compared pixel by pixel. Later shapes cover earlier ones, which makes the order part of the
// result.
void draw_on_screen(const shapes &draw)
{
    draw.fill(10, 10, 60, 40, 2);
    draw.rect(62, 42, 8, 8, 3);
    const uint16_t ends[][2] = {{220, 130}, {190, 160}, {130, 160}, {100, 130}, {100, 70}, {130, 40},
                                {190, 40},  {220, 70},  {230, 100}, {160, 170}, {90, 100}, {160, 30}};
    for (uint16_t i = 0; i < sizeof ends / sizeof ends[0]; i++)
        draw.line(160, 100, ends[i][0], ends[i][1], uint8_t(16 + i));
    draw.line(0, 0, 319, 199, 40);
    draw.line(319, 0, 0, 199, 41);
    draw.hline(195, 5, 314, 42);
    draw.vline(315, 190, 5, 43);
    draw.circle(260, 50, 30, 44);
    draw.circle(160, 100, 99, 46);
    draw.disc(260, 150, 40, 47);
    draw.disc(40, 150, 1, 48);
    draw.disc(200, 95, 22, 49);
    // A shallow slope, one row down for every two columns: x = 15 lands at (115, 177) in colour
    // 240.
    for (uint16_t x = 0; x < 16; x++)
        draw.pixel(uint16_t(100 + x), uint16_t(170 + x / 2), uint8_t(x * 16));
}

// The surface operations with a target surface, behind the screen's types.
surface *target;
// These wrappers draw on whatever target points to, so it must be set before draw_on_screen is
// called with them. Screen coordinates stay below 320, so the casts to int16_t keep their values.
void s_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t c)
{
    surface_draw_line(target, int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), c);
}
void s_hline(uint16_t y, uint16_t x1, uint16_t x2, uint8_t c)
{
    surface_draw_hline(target, int16_t(y), int16_t(x1), int16_t(x2), c);
}
void s_vline(uint16_t x, uint16_t y1, uint16_t y2, uint8_t c)
{
    surface_draw_vline(target, int16_t(x), int16_t(y1), int16_t(y2), c);
}
void s_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t c)
{
    surface_draw_rect(target, int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), c);
}
void s_fill(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint8_t c)
{
    surface_fill_rect(target, int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), c);
}
void s_circle(uint16_t x, uint16_t y, uint16_t r, uint8_t c)
{
    surface_draw_circle(target, int16_t(x), int16_t(y), r, c);
}
void s_disc(uint16_t x, uint16_t y, uint16_t r, uint8_t c)
{
    surface_fill_circle(target, int16_t(x), int16_t(y), r, c);
}
void s_pixel(uint16_t x, uint16_t y, uint8_t c) { surface_put_pixel(target, int16_t(x), int16_t(y), c); }

// Compares the surface with the frame over the whole screen area and stops at the first
// difference; the surface must be at least screen size.
bool surface_matches_frame(const surface *s)
{
    for (uint16_t y = 0; y < SCREEN_HEIGHT; y++)
        for (uint16_t x = 0; x < SCREEN_WIDTH; x++)
            if (surface_get_pixel(s, int16_t(x), int16_t(y)) != get_pixel(x, y))
                return false;
    return true;
}

// A 16 x 16 sprite: a ring and a cross in colours 50-53 on transparent 0.
surface *make_sprite()
{
    // The caller owns the sprite and must destroy it.
    surface *sprite = surface_create(16, 16);
    surface_fill_circle(sprite, 7, 7, 7, 50);
    // Drawing colour 0 over the middle of the disc leaves a ring, and the hole becomes transparent
    // in blit_masked.
    surface_fill_circle(sprite, 7, 7, 4, 0);
    surface_draw_line(sprite, 0, 0, 15, 15, 51);
    surface_draw_line(sprite, 15, 0, 0, 15, 52);
    surface_draw_rect(sprite, 5, 5, 9, 9, 53);
    return sprite;
}

void load_ramp_palette()
{
    for (uint16_t i = 0; i < PALETTE_SIZE; i++) {
        palette[i].red = uint8_t((i * 5) & 63);
        palette[i].green = uint8_t((i * 3) & 63);
        palette[i].blue = uint8_t((255 - i) & 63);
    }
    set_palette();
}

// Draws the on-screen shapes first, then shapes, text and blits that cross the edges, all on the
// surface; nothing reaches the frame until present.
void draw_scene(surface *s, surface *sprite)
{
    surface_clear(s, 1);
    target = s;
    draw_on_screen({s_line, s_hline, s_vline, s_rect, s_fill, s_circle, s_disc, s_pixel});
    // Over every edge.
    surface_draw_line(s, -1000, 5, 1000, 150, 60);
    // The vertical span is 65535, more than an int16_t can hold, so this tests the width of the
    // line arithmetic as well as the clipping.
    surface_draw_line(s, 300, -32768, 20, 32767, 61);
    // Row -3 lies wholly above the surface, while row 198 below is cut only at the right edge.
    surface_draw_hline(s, -3, -50, 400, 62);
    surface_draw_hline(s, 198, 250, 30000, 62);
    surface_draw_vline(s, 2, -100, 100, 63);
    surface_draw_rect(s, -20, 120, 40, 250, 64);
    surface_fill_rect(s, 290, -10, 400, 20, 65);
    surface_draw_circle(s, 0, 0, 60, 66);
    // Radius 250 around (319, 100) reaches left to column 69 and far past the top, right and
    // bottom edges.
    surface_draw_circle(s, 319, 100, 250, 67);
    surface_fill_circle(s, 5, 195, 30, 68);
    surface_fill_circle(s, 330, -5, 25, 69);
    surface_draw_text(s, 4, 60, "Surfaces: 0123456789\n+-*/=<>()!?.,:;'\"#%_\nThe quick brown fox", 70);
    surface_draw_text(s, 290, 185, "EDGE\nCUT", 71);
    surface_draw_text(s, -4, -4, "\x01\x02\xB0\xDB", 72);
    // Sprites past a transparent colour, some cut by the edges; a copy
    // within the surface that overlaps itself; a blit of the sprite whole.
    const int16_t at[][2] = {{150, 20}, {158, 24}, {-6, 80}, {310, 60}, {200, 193}, {100, -9}};
    // Skips colour 0, so the first sprite shows through the holes of the second, 8 pixels right
    // and 4 down. The one at x = -6 keeps its right 10 columns; the one at y = 193 keeps its top 7
    // rows.
    for (uint16_t i = 0; i < sizeof at / sizeof at[0]; i++)
        blit_masked(sprite, 0, 0, s, at[i][0], at[i][1], 16, 16, 0);
    // Source and destination share columns 160 to 189 and rows 26 to 49. The destination lies
    // lower and to the right, so a plain forward copy would read pixels it had already
    // overwritten.
    blit(s, 150, 20, s, 160, 26, 40, 30);
    // The 24 x 24 source area overhangs the 16 x 16 sprite by 4 pixels on each side, so sprite
    // pixel (0, 0) belongs at (264, 104). No transparent colour is given here.
    blit(sprite, -4, -4, s, 260, 100, 24, 24);
}

}  // namespace

int run_surface_scene()
{
    const int failed_before = check_failures;
    set_mode_13h();
    surface *s = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    surface *sprite = make_sprite();
    // Without both surfaces there is nothing to compare, so the run ends with this failure
    // counted.
    if (!check(s && sprite, "surfaces for the scene"))
        return check_failures - failed_before;

    // The screen operations draw the reference in the frame; the surface operations then repeat it
    // off screen, from the same background colour, for the comparison.
    clear_screen(1);
    draw_on_screen(
        {draw_line, draw_hline, draw_vline, draw_rect, fill_rect, draw_circle, fill_circle, put_pixel});
    surface_clear(s, 1);
    target = s;
    draw_on_screen({s_line, s_hline, s_vline, s_rect, s_fill, s_circle, s_disc, s_pixel});
    check(surface_matches_frame(s),
          "shapes wholly on screen: the surface operations draw the screen's pixels");
    // Wiping the frame removes the reference shapes, so the match below depends on what is drawn
    // through screen_surface. This time s, still holding its shapes, is the reference.
    clear_screen(1);
    target = screen_surface();
    draw_on_screen({s_line, s_hline, s_vline, s_rect, s_fill, s_circle, s_disc, s_pixel});
    check(surface_matches_frame(s), "the same through the screen's surface");

    // Clears s and points target back at it, away from the screen's surface.
    draw_scene(s, sprite);
    present(s);
    check(surface_matches_frame(s), "present: the frame holds the surface");
    // Loaded after the pixel comparisons, which look at colour numbers and do not depend on the
    // palette.
    load_ramp_palette();
    surface_destroy(sprite);
    surface_destroy(s);
    return check_failures - failed_before;
}
