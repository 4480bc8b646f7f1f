// SPEED16.COM and SPEED32.EXE: the pixels per second of every surface
// operation on a 320 x 200 surface beside the screen operation of the same
// name, and of text, blits and present, for the speed harness
// (scripts/speed).  Each operation runs over and over from the start of a
// BIOS clock tick (18.2 a second, 0040h:006Ch) until half a second of
// ticks has gone; its pixels are those it sets on a cleared surface.
// Prints one line per operation: its name, then the screen operation's and
// the surface operation's millions of pixels per second, "-" for none.
#include "reference_copy.h"

#include <gfx/gfx.h>
#include <stdio.h>
#include <stdlib.h>
#if PLATFORM_16BIT
#include <dos16/far_memory.h>
#endif

namespace {

constexpr uint32_t measured_ticks = 9;

uint32_t bios_ticks()
{
#if PLATFORM_16BIT
    return peek32((uint32_t(BDA_SEGMENT) << 16) | BDA_TICK_COUNT_OFFSET);
#else
    return peek32(uint32_t(BDA_SEGMENT) * 16 + BDA_TICK_COUNT_OFFSET);
#endif
}

struct timing {
    uint32_t runs, ticks;
};

const timing none = {0, 0};

// How many times op() ran, in how many ticks.
template <typename F> timing time_runs(F op)
{
    const uint32_t before = bios_ticks();
    while (bios_ticks() == before) { }
    const uint32_t start = bios_ticks();
    uint32_t runs = 0, now;
    do {
        op();
        runs++;
        now = bios_ticks();
    } while (now - start < measured_ticks);
    return {runs, now - start};
}

surface *back, *sprite, *counting;

// The pixels op(counting) sets on a cleared surface.
template <typename F> uint32_t pixels_set(F op)
{
    surface_clear(counting, 0);
    op(counting);
    uint32_t n = 0;
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++)
        for (int16_t x = 0; x < SCREEN_WIDTH; x++)
            n += surface_get_pixel(counting, x, y) != 0;
    return n;
}

void print_timing(timing t)
{
    if (t.ticks == 0)
        printf("\t-\t-");
    else
        printf("\t%lu\t%lu", (unsigned long)t.runs, (unsigned long)t.ticks);
}

void print_row(const char *name, uint32_t pixels, timing screen, timing on_surface)
{
    printf("%s\t%lu", name, (unsigned long)pixels);
    print_timing(screen);
    print_timing(on_surface);
    printf("\n");
}

// A screen operation and the surface operation of the same name, both
// drawing the same pixels: screen() and on(surface).
template <typename S, typename F> void compare(const char *name, S screen, F on)
{
    const uint32_t pixels = pixels_set(on);
    const timing screen_timing = time_runs(screen);
    print_row(name, pixels, screen_timing, time_runs([&] { on(back); }));
}

const char sample_text[] = "The quick brown fox jumps over the lazy";

void draw_lines(void (*line)(surface *, int16_t, int16_t, int16_t, int16_t, uint8_t), surface *s)
{
    line(s, 0, 0, 319, 199, 1);
    line(s, 319, 0, 0, 199, 2);
    line(s, 0, 0, 20, 199, 3);
}

}  // namespace

int main()
{
    back = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    counting = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    sprite = surface_create(32, 32);
#if PLATFORM_16BIT
    const uint32_t copy_source = far_alloc(FRAME_BYTES);
#else
    const void *copy_source = calloc(FRAME_BYTES, 1);
#endif
    if (!back || !counting || !sprite || !copy_source) {
        printf("SPEED: not enough memory for three surfaces\n");
        return 1;
    }
    // The sprite: a disc and a cross on the transparent colour 0.
    surface_fill_circle(sprite, 15, 15, 14, 7);
    surface_draw_line(sprite, 0, 0, 31, 31, 9);
    surface_draw_line(sprite, 31, 0, 0, 31, 9);

    set_mode_13h();
    compare(
        "clear_screen", [] { clear_screen(5); }, [](surface *s) { surface_clear(s, 5); });
    compare(
        "put_pixel",
        [] {
            for (uint16_t i = 0; i < 1000; i++)
                put_pixel(uint16_t(i % 320), uint16_t(i / 8), 6);
        },
        [](surface *s) {
            for (int16_t i = 0; i < 1000; i++)
                surface_put_pixel(s, int16_t(i % 320), int16_t(i / 8), 6);
        });
    compare(
        "draw_line",
        [] {
            draw_line(0, 0, 319, 199, 1);
            draw_line(319, 0, 0, 199, 2);
            draw_line(0, 0, 20, 199, 3);
        },
        [](surface *s) { draw_lines(surface_draw_line, s); });
    compare(
        "draw_hline",
        [] {
            for (uint16_t y = 0; y < SCREEN_HEIGHT; y = uint16_t(y + 8))
                draw_hline(y, 0, 319, 4);
        },
        [](surface *s) {
            for (int16_t y = 0; y < SCREEN_HEIGHT; y = int16_t(y + 8))
                surface_draw_hline(s, y, 0, 319, 4);
        });
    compare(
        "draw_vline",
        [] {
            for (uint16_t x = 0; x < SCREEN_WIDTH; x = uint16_t(x + 8))
                draw_vline(x, 0, 199, 4);
        },
        [](surface *s) {
            for (int16_t x = 0; x < SCREEN_WIDTH; x = int16_t(x + 8))
                surface_draw_vline(s, x, 0, 199, 4);
        });
    compare(
        "draw_rect 200 x 200", [] { draw_rect(60, 0, 259, 199, 8); },
        [](surface *s) { surface_draw_rect(s, 60, 0, 259, 199, 8); });
    compare(
        "fill_rect 200 x 200", [] { fill_rect(60, 0, 259, 199, 8); },
        [](surface *s) { surface_fill_rect(s, 60, 0, 259, 199, 8); });
    compare(
        "draw_circle r = 99", [] { draw_circle(160, 100, 99, 10); },
        [](surface *s) { surface_draw_circle(s, 160, 100, 99, 10); });
    compare(
        "fill_circle r = 99", [] { fill_circle(160, 100, 99, 11); },
        [](surface *s) { surface_fill_circle(s, 160, 100, 99, 11); });

    const uint32_t text_pixels = pixels_set([](surface *s) { surface_draw_text(s, 4, 96, sample_text, 12); });
    print_row("surface_draw_text", text_pixels, none,
              time_runs([] { surface_draw_text(back, 4, 96, sample_text, 12); }));
    const uint32_t sprite_pixels = 32 * 32;
    print_row("blit 32 x 32", sprite_pixels, none,
              time_runs([] { blit(sprite, 0, 0, back, 144, 84, 32, 32); }));
    print_row("blit_masked 32 x 32", sprite_pixels, none,
              time_runs([] { blit_masked(sprite, 0, 0, back, 144, 84, 32, 32, 0); }));
    // present is wait_retrace and then this copy; the screen's column holds
    // the reference copy of the same bytes.
    print_row("present's copy", FRAME_BYTES, time_runs([&] { reference_copy(copy_source); }),
              time_runs([] { blit(back, 0, 0, screen_surface(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }));
    print_row("present", FRAME_BYTES, none, time_runs([] { present(back); }));
    set_text_mode();
    return 0;
}
