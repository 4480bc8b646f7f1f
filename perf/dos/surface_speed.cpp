// SPEED16.COM and SPEED32.EXE: the surface operations for the speed
// harness (scripts/speed), on 320 x 200 surfaces.
//
// Without arguments (DOSBox, at fixed cycles) each operation runs over and
// over from the start of a BIOS clock tick (18.2 a second, 0040h:006Ch)
// until half a second of ticks has gone, and the program prints, per line:
//   screen  name pixels  runs ticks (screen op)  runs ticks (surface op)
// for every surface operation beside the screen operation of the same name,
// then
//   limit   name pixels  runs ticks (surface op)  runs ticks (limit)  same
// for every surface operation beside its limit (reference_surface.h): the
// fewest instructions that make the same stores.
//
// With /count (Bochs, where the time-stamp counter counts instructions) it
// prints the counter's check, then the limit lines with the fewest
// instructions of five runs of each in place of runs and ticks.
//
// `same` is 1 when the operation and its limit leave the same pixels on a
// cleared surface (the same sum for get_pixel).  A line's pixels are those
// it sets on a cleared surface (the points, for put and get pixel).
#include "bios_clock.h"
#include "reference_surface.h"

#include <gfx/gfx.h>
#include <gfx/surface_object.h>
#include <stdio.h>
#include <string.h>

namespace {

constexpr uint32_t measured_ticks = 9;
constexpr int16_t sprite_x = 144, sprite_y = 84;
constexpr uint32_t point_count = 1000;

struct timing {
    uint32_t runs, ticks;
};

const timing none = {0, 0};

// An operation called through a pointer, so that the loops that run it
// (timing, counting) are compiled once, not once for each operation: the
// real-mode program's 64 KB hold them only so.
struct operation {
    void (*call)(const void *);
    const void *op;
};

template <typename F> operation operation_of(const F &op)
{
    return {[](const void *o) { (*static_cast<const F *>(o))(); }, &op};
}

// How many times op() ran, in how many ticks.
[[gnu::noinline]] timing time_operation(operation op)
{
    const uint32_t before = bios_ticks();
    while (bios_ticks() == before) { }
    const uint32_t start = bios_ticks();
    uint32_t runs = 0, now;
    do {
        op.call(op.op);
        runs++;
        now = bios_ticks();
    } while (now - start < measured_ticks);
    return {runs, now - start};
}

template <typename F> timing time_runs(const F &op) { return time_operation(operation_of(op)); }

bool counting_mode;
uint32_t empty_count;

// The fewest time-stamp ticks of five runs of op(), less those of nothing
// (the empty operation's, its call included): on Bochs at a fixed rate,
// its instructions.  The fewest, because a clock interrupt may land in a
// run.
[[gnu::noinline]] uint32_t count_operation(operation op)
{
    uint32_t fewest = UINT32_MAX;
    for (int run = 0; run < 5; run++) {
        const uint32_t start = time_stamp();
        op.call(op.op);
        const uint32_t ticks = time_stamp() - start;
        if (ticks < fewest)
            fewest = ticks;
    }
    return fewest - empty_count;
}

template <typename F> uint32_t instructions(const F &op) { return count_operation(operation_of(op)); }

surface *back, *sprite, *counting, *check;

uint32_t at(const surface *s, int16_t x, int16_t y) { return s->window_base + uint32_t(y) * s->width + x; }

// The pixels op(counting) sets on a cleared surface.
[[gnu::noinline]] uint32_t count_pixels_set(operation op)
{
    surface_clear(counting, 0);
    op.call(op.op);
    uint32_t n = 0;
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++)
        for (int16_t x = 0; x < SCREEN_WIDTH; x++)
            n += surface_get_pixel(counting, x, y) != 0;
    return n;
}

template <typename F> uint32_t pixels_set(const F &op)
{
    const auto on_counting = [&] { op(counting); };
    return count_pixels_set(operation_of(on_counting));
}

// Whether counting and check hold the same pixels.
bool same_pixels()
{
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++)
        for (int16_t x = 0; x < SCREEN_WIDTH; x++)
            if (surface_get_pixel(counting, x, y) != surface_get_pixel(check, x, y))
                return false;
    return true;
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
    printf("screen\t%s\t%lu", name, (unsigned long)pixels);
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

// The line of a surface operation beside its limit, both on `back` in the
// measured runs; the limit has left its pixels on `check`.
[[gnu::noinline]] void print_against_limit(const char *name, uint32_t pixels, operation library,
                                           operation limit)
{
    const bool same = same_pixels();
    printf("limit\t%s\t%lu", name, (unsigned long)pixels);
    if (counting_mode) {
        const uint32_t library_count = count_operation(library);
        printf("\t%lu\t%lu", (unsigned long)library_count, (unsigned long)count_operation(limit));
    } else {
        print_timing(time_operation(library));
        print_timing(time_operation(limit));
    }
    printf("\t%d\n", same ? 1 : 0);
}

// A surface operation on(surface) beside its limit limit(surface), both
// on `back` in the measured runs.  pixels 0: those on() sets.
template <typename F, typename L> void against_limit(const char *name, F on, L limit, uint32_t pixels = 0)
{
    const uint32_t set = pixels_set(on);
    surface_clear(check, 0);
    limit(check);
    const auto library_on_back = [&] { on(back); };
    const auto limit_on_back = [&] { limit(back); };
    print_against_limit(name, pixels ? pixels : set, operation_of(library_on_back),
                        operation_of(limit_on_back));
}

// The precomputed lists of the shapes' limits, a doubleword each entry:
// on a surface of their own, which holds 16,000 (the real-mode program's
// own 64 KB have no room for them).
surface *lists;

void put_list_entry(uint32_t index, uint32_t value) { window_put32(lists->window_base + 4 * index, value); }

// A shape beside its set pixels stored from a precomputed list of their
// offsets.
template <typename F> void against_list(const char *name, F on, uint8_t colour)
{
    pixels_set(on);
    uint32_t n = 0;
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++)
        for (int16_t x = 0; x < SCREEN_WIDTH; x++)
            if (surface_get_pixel(counting, x, y))
                put_list_entry(n++, uint32_t(y) * SCREEN_WIDTH + x);
    against_limit(name, on,
                  [&](surface *s) { reference_store_list(s->window_base, lists->window_base, n, colour); });
}

// A disc beside its rows filled from a precomputed list of spans: each
// row's head bytes up to a doubleword boundary, its doublewords, its tail.
template <typename F> void against_spans(const char *name, F on, uint8_t colour)
{
    pixels_set(on);
    uint32_t n = 0;
    for (int16_t y = 0; y < SCREEN_HEIGHT; y++) {
        int16_t left = 0, right = SCREEN_WIDTH - 1;
        while (left < SCREEN_WIDTH && !surface_get_pixel(counting, left, y))
            left++;
        if (left == SCREEN_WIDTH)
            continue;
        while (!surface_get_pixel(counting, right, y))
            right--;
        const uint32_t offset = uint32_t(y) * SCREEN_WIDTH + left, length = uint32_t(right - left) + 1;
        uint32_t head = (4 - (counting->window_base + offset) % 4) % 4;
        if (head > length)
            head = length;
        const uint32_t span[4] = {offset, head, (length - head) / 4, (length - head) % 4};
        for (uint32_t part = 0; part < 4; part++)
            put_list_entry(4 * n + part, span[part]);
        n++;
    }
    against_limit(name, on,
                  [&](surface *s) { reference_fill_spans(s->window_base, lists->window_base, n, colour); });
}

const char sample_text[] = "The quick brown fox jumps over the lazy";

void draw_lines(void (*line)(surface *, int16_t, int16_t, int16_t, int16_t, uint8_t), surface *s)
{
    line(s, 0, 0, 319, 199, 1);
    line(s, 319, 0, 0, 199, 2);
    line(s, 0, 0, 20, 199, 3);
}

struct point {
    int16_t x, y;
};
point points[point_count];
volatile uint8_t pixel_sum;

// The single pixels' loops as a program's own function has them: out of
// line, with the registers to themselves, the points counted down (the
// loop's test is the count's own step, as the limit's LOOP is).
[[gnu::noinline]] void put_points(surface *s)
{
    for (int32_t i = int32_t(point_count) - 1; i >= 0; i--)
        surface_put_pixel(s, points[i].x, points[i].y, 6);
}

[[gnu::noinline]] uint8_t sum_points(const surface *s)
{
    uint8_t sum = 0;
    for (int32_t i = int32_t(point_count) - 1; i >= 0; i--)
        sum = uint8_t(sum + surface_get_pixel(s, points[i].x, points[i].y));
    return sum;
}

// The counter's check: DEC, JNZ passes and a REP STOSD's iterations, each
// the difference of two runs so that the call's cost drops out.
void print_counter_check()
{
    const uint32_t passes =
        instructions([] { reference_count_loop(11000); }) - instructions([] { reference_count_loop(1000); });
    printf("check\tDEC, JNZ: 10000 passes\t20000\t%lu\n", (unsigned long)passes);
    const uint32_t base = back->window_base;
    const uint32_t stores = instructions([&] { reference_fill_rows(base, 12000, 1, 0, 0); }) -
        instructions([&] { reference_fill_rows(base, 2000, 1, 0, 0); });
    printf("check\tREP STOSD: 10000 doublewords\t10000\t%lu\n", (unsigned long)stores);
}

void print_screen_table()
{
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
              time_runs([] { blit(sprite, 0, 0, back, sprite_x, sprite_y, 32, 32); }));
    print_row("blit_masked 32 x 32", sprite_pixels, none,
              time_runs([] { blit_masked(sprite, 0, 0, back, sprite_x, sprite_y, 32, 32, 0); }));
    // present is wait_retrace and then this copy; the screen's column holds
    // the limit's copy of the same bytes, one REP MOVSD.
    print_row("present's copy", FRAME_BYTES,
              time_runs([] { reference_copy_rows(VIDEO_BASE, back->window_base, FRAME_BYTES / 4, 1, 0, 0); }),
              time_runs([] { blit(back, 0, 0, screen_surface(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }));
    print_row("present", FRAME_BYTES, none, time_runs([] { present(back); }));
}

// A rectangle's fill beside its rows' REP STOSD (REP STOSB for a width
// that is no multiple of 4), at sprite_x, a multiple of 4.
// The rectangle's numbers are constants, as a program's own calls mostly
// have them.
template <int16_t x, int16_t y, uint16_t width, uint16_t height> void fill_against_limit(const char *name)
{
    against_limit(
        name,
        [](surface *s) { surface_fill_rect(s, x, y, int16_t(x + width - 1), int16_t(y + height - 1), 8); },
        [](surface *s) {
            if (width % 4 == 0)
                reference_fill_rows(at(s, x, y), width / 4u, height, s->width, 8);
            else
                reference_fill_row_bytes(at(s, x, y), width, height, s->width, 8);
        });
}

template <uint16_t size> void blit_against_limit(const char *name)
{
    against_limit(
        name, [](surface *s) { blit(sprite, 0, 0, s, sprite_x, sprite_y, size, size); },
        [](surface *s) {
            if (size % 4 == 0)
                reference_copy_rows(at(s, sprite_x, sprite_y), sprite->window_base, size / 4u, size, s->width,
                                    sprite->width);
            else
                reference_copy_row_bytes(at(s, sprite_x, sprite_y), sprite->window_base, size, size, s->width,
                                         sprite->width);
        },
        uint32_t(size) * size);
}

void print_limit_table()
{
    against_limit(
        "surface_clear", [](surface *s) { surface_clear(s, 5); },
        [](surface *s) { reference_fill_rows(s->window_base, FRAME_BYTES / 4, 1, 0, 5); });
    fill_against_limit<60, 0, 200, 200>("fill_rect 200 x 200");
    fill_against_limit<sprite_x, sprite_y, 32, 32>("fill_rect 32 x 32");
    fill_against_limit<sprite_x, sprite_y, 8, 8>("fill_rect 8 x 8");
    fill_against_limit<sprite_x, sprite_y, 1, 1>("fill_rect 1 x 1");
    against_limit(
        "draw_hline 25 x 320",
        [](surface *s) {
            for (int16_t y = 0; y < SCREEN_HEIGHT; y = int16_t(y + 8))
                surface_draw_hline(s, y, 0, 319, 4);
        },
        [](surface *s) { reference_fill_rows(s->window_base, SCREEN_WIDTH / 4, 25, 8 * SCREEN_WIDTH, 4); });
    against_limit(
        "draw_vline 40 x 200",
        [](surface *s) {
            for (int16_t x = 0; x < SCREEN_WIDTH; x = int16_t(x + 8))
                surface_draw_vline(s, x, 0, 199, 4);
        },
        [](surface *s) {
            for (int16_t x = 0; x < SCREEN_WIDTH; x = int16_t(x + 8))
                reference_vline(at(s, x, 0), SCREEN_HEIGHT, s->width, 4);
        });
    against_limit(
        "draw_rect 200 x 200", [](surface *s) { surface_draw_rect(s, 60, 0, 259, 199, 8); },
        [](surface *s) {
            reference_fill_rows(at(s, 60, 0), 50, 2, 199u * s->width, 8);
            reference_vline(at(s, 60, 1), 198, s->width, 8);
            reference_vline(at(s, 259, 1), 198, s->width, 8);
        });
    against_list(
        "draw_line (3 lines)",
        [](surface *s) {
            surface_draw_line(s, 0, 0, 319, 199, 1);
            surface_draw_line(s, 319, 0, 0, 199, 1);
            surface_draw_line(s, 0, 0, 20, 199, 1);
        },
        1);
    against_list(
        "draw_circle r = 99", [](surface *s) { surface_draw_circle(s, 160, 100, 99, 10); }, 10);
    against_spans(
        "fill_circle r = 99", [](surface *s) { surface_fill_circle(s, 160, 100, 99, 11); }, 11);
    against_list(
        "surface_draw_text", [](surface *s) { surface_draw_text(s, 4, 96, sample_text, 12); }, 12);
    against_limit(
        "put_pixel 1000 random", put_points,
        [](surface *s) {
            reference_put_points(s->window_base, reinterpret_cast<const uint32_t *>(points), point_count,
                                 s->width, 6);
        },
        point_count);
    // get_pixel reads `back`, covered with a disc: same is whether the sums agree.
    surface_fill_circle(back, 160, 100, 99, 11);
    const bool sums_agree = sum_points(back) ==
        reference_get_points(back->window_base, reinterpret_cast<const uint32_t *>(points), point_count,
                             back->width);
    against_limit(
        "get_pixel 1000 random", [](surface *) { pixel_sum = sum_points(back); },
        [&](surface *s) {
            if (sums_agree)  // nothing drawn, so the check's surface stays cleared
                pixel_sum = reference_get_points(
                    back->window_base, reinterpret_cast<const uint32_t *>(points), point_count, back->width);
            else
                surface_put_pixel(s, 0, 0, 1);
        },
        point_count);
    blit_against_limit<32>("blit 32 x 32");
    blit_against_limit<8>("blit 8 x 8");
    blit_against_limit<1>("blit 1 x 1");
    against_limit(
        "blit_masked 32 x 32",
        [](surface *s) { blit_masked(sprite, 0, 0, s, sprite_x, sprite_y, 32, 32, 0); },
        [](surface *s) {
            reference_copy_masked(at(s, sprite_x, sprite_y), sprite->window_base, 32, 32, s->width,
                                  sprite->width, 0);
        },
        32 * 32);
    against_limit(
        "present's copy",
        [](surface *) { blit(back, 0, 0, screen_surface(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); },
        [](surface *) { reference_copy_rows(VIDEO_BASE, back->window_base, FRAME_BYTES / 4, 1, 0, 0); },
        FRAME_BYTES);
}

}  // namespace

int main(int argc, char **argv)
{
    back = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    counting = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    check = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    sprite = surface_create(32, 32);
    lists = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!back || !counting || !check || !sprite || !lists) {
        printf("SPEED: not enough memory for five surfaces\n");
        return 1;
    }
    counting_mode = argc > 1 && strcmp(argv[1], "/count") == 0;
    if (counting_mode && !time_stamp_available()) {
        printf("SPEED: no time-stamp counter (RDTSC) to count instructions with; timing instead\n");
        counting_mode = false;
    }
    // The sprite: a disc and a cross on the transparent colour 0.
    surface_fill_circle(sprite, 15, 15, 14, 7);
    surface_draw_line(sprite, 0, 0, 31, 31, 9);
    surface_draw_line(sprite, 31, 0, 0, 31, 9);
    // The same random points every run.
    uint32_t seed = 12345;
    for (point &p : points) {
        seed = seed * 1103515245u + 12345u;
        p.x = int16_t((seed >> 16) % SCREEN_WIDTH);
        seed = seed * 1103515245u + 12345u;
        p.y = int16_t((seed >> 16) % SCREEN_HEIGHT);
    }

    set_mode_13h();
    if (counting_mode) {
        empty_count = 0;
        empty_count = instructions([] {});
        print_counter_check();
    } else {
        print_screen_table();
    }
    print_limit_table();
    set_text_mode();
    return 0;
}
