// The library's tour as a double-buffered animation: a background of every
// drawing operation, drawn once on a surface; then, each frame, the
// background copied to a second surface, sprites with a transparent colour
// bouncing over it (cut by the edges as they pass them), a player's sprite
// that the arrow keys move, the frame rate as text and a marker at the
// mouse, and the whole presented at vertical retrace, while a palette ramp
// cycles through the DAC.  Frames are paced by timer_ms, one every 20 ms at
// most; F12 saves the frame on screen as SHOTnn.PCX; Esc ends the demo.  A
// tune loops on the FM chip from the start and Space plays an effect from
// where the player is (demo_sound.h); without a card the demo is silent and
// its frames the same.  A build with DEMO_FRAMES set ends after that many
// frames, saves the last one as LASTFRAM.PCX and leaves it on screen in
// mode 13h; it presses the effect itself at frame DEMO_EFFECT_FRAME.
#include <gfx/gfx.h>
#include <platform/clock.h>
#include <stdio.h>

#include "demo_sound.h"

#ifndef DEMO_FRAMES
#define DEMO_FRAMES 0
#endif
#if DEMO_FRAMES && !defined(DEMO_EFFECT_FRAME)
#define DEMO_EFFECT_FRAME 10
#endif
#ifdef DEMO_SCRIPT
#include "scripted_keys.h"
#endif

namespace {

// Palette layout: 0-15 fixed colours for the shapes, 16-255 a cycled ramp.
const uint8_t background = 0, white = 15, ramp_first = 16;
const uint16_t ramp_length = PALETTE_SIZE - ramp_first;
const uint8_t transparent = 0;
const int16_t sprite_size = 24;
const uint32_t frame_ms = 20;
const int16_t player_step = 3;

// The BIOS clock: 18.2 ticks a second.
uint32_t bios_ticks()
{
#if PLATFORM_16BIT
    return peek32((uint32_t(BDA_SEGMENT) << 16) | BDA_TICK_COUNT_OFFSET);
#else
    return peek32(uint32_t(BDA_SEGMENT) * 16 + BDA_TICK_COUNT_OFFSET);
#endif
}

void load_colours()
{
    static const uint8_t fixed[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    for (uint16_t i = 0; i < 16; i++) {
        palette[i].red = fixed[i][0];
        palette[i].green = fixed[i][1];
        palette[i].blue = fixed[i][2];
    }
    // A ramp through red, green and blue, 80 entries each.
    for (uint16_t i = 0; i < ramp_length; i++) {
        uint16_t phase = uint16_t(i % 80), rise = uint16_t(phase * 63 / 79), fall = uint16_t(63 - rise);
        palette_entry &p = palette[ramp_first + i];
        p.red = uint8_t(i < 80 ? fall : i < 160 ? 0 : rise);
        p.green = uint8_t(i < 80 ? rise : i < 160 ? fall : 0);
        p.blue = uint8_t(i < 80 ? 0 : i < 160 ? rise : fall);
    }
    set_palette();
}

void cycle_ramp()
{
    palette_entry first = palette[ramp_first];
    for (uint16_t i = ramp_first; i < PALETTE_SIZE - 1; i++)
        palette[i] = palette[i + 1];
    palette[PALETTE_SIZE - 1] = first;
    set_palette();
}

void draw_tour(surface *s)
{
    surface_clear(s, background);

    // Lines in all eight octants, and the axes, from one centre.
    const int16_t cx = 55, cy = 55;
    const int16_t ends[][2] = {{40, 15},  {15, 40},  {-15, 40}, {-40, 15}, {-40, -15}, {-15, -40},
                               {15, -40}, {40, -15}, {45, 0},   {0, 45},   {-45, 0},   {0, -45}};
    for (uint16_t i = 0; i < sizeof ends / sizeof ends[0]; i++)
        surface_draw_line(s, cx, cy, int16_t(cx + ends[i][0]), int16_t(cy + ends[i][1]), uint8_t(9 + i % 6));

    // Rectangle outlines and fills.
    surface_fill_rect(s, 120, 10, 180, 50, 1);
    surface_draw_rect(s, 118, 8, 182, 52, 14);
    surface_fill_rect(s, 190, 10, 205, 50, 4);
    surface_draw_rect(s, 212, 10, 250, 50, 10);
    surface_draw_rect(s, 220, 18, 242, 42, 11);

    // Circles and discs, one cut by the right edge.
    for (int16_t r = 4; r <= 28; r = int16_t(r + 6))
        surface_draw_circle(s, 285, 32, uint16_t(r), uint8_t(8 + r / 6));
    surface_fill_circle(s, 150, 100, 30, 2);
    surface_draw_circle(s, 150, 100, 34, 10);
    surface_fill_circle(s, 215, 100, 18, 5);
    surface_fill_circle(s, 330, 100, 30, 12);

    // Spans: a grid of horizontal and vertical ones.
    for (int16_t y = 80; y <= 120; y = int16_t(y + 8))
        surface_draw_hline(s, y, 10, 90, 7);
    for (int16_t x = 10; x <= 90; x = int16_t(x + 8))
        surface_draw_vline(s, x, 80, 120, 8);

    // The ramp: one column per entry, cycled through the palette.
    for (uint16_t i = 0; i < ramp_length; i++)
        surface_draw_vline(s, int16_t(40 + i), 140, 190, uint8_t(ramp_first + i));
    surface_draw_rect(s, 39, 139, int16_t(40 + ramp_length), 191, white);
}

// A ball on the transparent colour: a disc, a ring and a highlight.
surface *make_sprite(uint8_t body, uint8_t ring)
{
    surface *s = surface_create(sprite_size, sprite_size);
    if (!s)
        return s;
    surface_fill_circle(s, 11, 11, 11, body);
    surface_draw_circle(s, 11, 11, 11, ring);
    surface_fill_circle(s, 8, 7, 2, white);
    return s;
}

struct ball {
    int16_t x, y, dx, dy;
    surface *sprite;
};

// Bounces off a little beyond the edges, so the sprites are cut by them.
void move(ball &b)
{
    const int16_t reach = sprite_size / 2;
    if (b.x + b.dx < -reach || b.x + b.dx > SCREEN_WIDTH - reach)
        b.dx = int16_t(-b.dx);
    if (b.y + b.dy < -reach || b.y + b.dy > SCREEN_HEIGHT - reach)
        b.dy = int16_t(-b.dy);
    b.x = int16_t(b.x + b.dx);
    b.y = int16_t(b.y + b.dy);
}

// A small cross at the pointer; the driver reports columns 0-639 in mode 13h.
void draw_marker(surface *s, uint16_t x, uint16_t y, uint8_t colour)
{
    const int16_t mx = int16_t(x / 2), my = int16_t(y);
    surface_draw_hline(s, my, int16_t(mx - 3), int16_t(mx + 3), colour);
    surface_draw_vline(s, mx, int16_t(my - 3), int16_t(my + 3), colour);
}

// The player's sprite: the arrow keys held move it, as far as the edges.
void steer(ball &player)
{
    const int16_t most_x = SCREEN_WIDTH - sprite_size, most_y = SCREEN_HEIGHT - sprite_size;
    int16_t x = int16_t(player.x + (key_down[KEY_RIGHT] - key_down[KEY_LEFT]) * player_step);
    int16_t y = int16_t(player.y + (key_down[KEY_DOWN] - key_down[KEY_UP]) * player_step);
    player.x = x < 0 ? 0 : x > most_x ? most_x : x;
    player.y = y < 0 ? 0 : y > most_y ? most_y : y;
}

// The frame and the palette it is shown with, as a PCX file; 0 or -1.
int save_frame(const char *name, const surface *frame) { return save_pcx(name, frame, palette); }

// SHOT00.PCX, SHOT01.PCX, ... in the order taken.
void shot_name(char (&out)[11], uint16_t n)
{
    const char pattern[] = "SHOT00.PCX";
    for (uint16_t i = 0; i < sizeof pattern; i++)
        out[i] = pattern[i];
    out[4] = char('0' + n / 10 % 10);
    out[5] = char('0' + n % 10);
}

// Waits until `due`, the time the next frame is due, and sets the one
// after; a frame that is late starts the count again from now rather than
// hurrying the frames after it.
void pace(uint32_t &due)
{
    uint32_t now = timer_ms();
    if (int32_t(due - now) > 0) {
        wait_ms(due - now);
        now = due;
    }
    due = now + frame_ms;
}

bool out_of_frames(uint32_t frames)
{
#if DEMO_FRAMES
    return frames >= uint32_t(DEMO_FRAMES);
#else
    (void)frames;
    return false;
#endif
}

// "NN FPS" from the frames over at least a quarter of a second of ticks.
struct frame_rate {
    uint32_t since_tick, frames, shown;
    bool measured;

    void count()
    {
        frames++;
        const uint32_t ticks = bios_ticks() - since_tick;
        if (ticks >= 4) {
            shown = frames * uint32_t(CLOCK_TICKS_PER_SECOND) / (ticks * 65536u);
            measured = true;
            frames = 0;
            since_tick += ticks;
        }
    }
};

// "gfx13 surfaces  NN FPS", or "--" before the first measurement.
void write_caption(char (&out)[24], const frame_rate &rate)
{
    if (!rate.measured)
        snprintf(out, sizeof out, "gfx13 surfaces  -- FPS");
    else
        snprintf(out, sizeof out, "gfx13 surfaces  %u FPS", unsigned(rate.shown > 999 ? 999 : rate.shown));
}

}  // namespace

int main()
{
    surface *tour = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    surface *back = surface_create(SCREEN_WIDTH, SCREEN_HEIGHT);
    ball balls[] = {{30, 20, 3, 2, make_sprite(12, 4)},
                    {200, 120, -2, 3, make_sprite(10, 2)},
                    {280, 60, -4, -1, make_sprite(9, 1)},
                    {100, 170, 2, -2, make_sprite(14, 6)}};
    const uint16_t ball_count = sizeof balls / sizeof balls[0];
    ball player = {148, 88, 0, 0, make_sprite(11, 3)};
    bool all_made = tour && back && player.sprite;
    for (uint16_t i = 0; i < ball_count; i++)
        all_made = all_made && balls[i].sprite;
    if (!all_made) {
        printf("DEMO: not enough memory for its surfaces\n");
        return 1;
    }
    if (keyboard_install() != 0) {
        printf("DEMO: cannot take over the keyboard\n");
        return 1;
    }

    set_mode_13h();
    load_colours();
    draw_tour(tour);
    mouse_init();
    const bool have_mouse = mouse_status == MOUSE_DRIVER_FOUND;
    // Last, so that the tune's clock starts with the first frame's.
    demo_sound_start();

    uint32_t frames = 0;
    uint16_t marker_x = 0, marker_y = 0, shots = 0, failed_shots = 0;
    frame_rate rate = {bios_ticks(), 0, 0, false};
    char caption[24];
    uint32_t due = timer_ms();
    bool quit = false;
    while (!quit && !out_of_frames(frames)) {
#ifdef DEMO_SCRIPT
        scripted_keys(frames);
#endif
        bool shot_wanted = false, effect_wanted = false;
        for (uint16_t press; (press = keyboard_read()) != 0;) {
            quit = quit || press >> 8 == KEY_ESC;
            shot_wanted = shot_wanted || press >> 8 == KEY_F12;
            effect_wanted = effect_wanted || press >> 8 == KEY_SPACE;
        }
#ifdef DEMO_EFFECT_FRAME
        effect_wanted = effect_wanted || frames == uint32_t(DEMO_EFFECT_FRAME);
#endif
        if (quit)
            break;
        // The next frame, wholly off screen: the driver's own pointer
        // would be overwritten at every present, so the marker is drawn
        // in the frame instead.
        blit(tour, 0, 0, back, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        for (uint16_t i = 0; i < ball_count; i++) {
            move(balls[i]);
            blit_masked(balls[i].sprite, 0, 0, back, balls[i].x, balls[i].y, sprite_size, sprite_size,
                        transparent);
        }
        steer(player);
        if (effect_wanted)
            demo_sound_effect(int16_t(player.x + sprite_size / 2));
        blit_masked(player.sprite, 0, 0, back, player.x, player.y, sprite_size, sprite_size, transparent);
        write_caption(caption, rate);
        surface_fill_rect(back, 118, 186, 319, 199, background);
        surface_draw_text(back, 122, 189, caption, white);
        if (have_mouse) {
            mouse_poll();
            marker_x = mouse_x;
            marker_y = mouse_y;
            draw_marker(back, marker_x, marker_y, white);
        }
        pace(due);
        present(back);
        if (shot_wanted) {
            char name[11];
            shot_name(name, shots);
            if (save_frame(name, back) == 0)
                shots++;
            else
                failed_shots++;
        }
        cycle_ramp();
        rate.count();
        frames++;
    }
#if DEMO_FRAMES
    // The frame left on screen, with the palette the DAC holds now.
    if (save_frame("LASTFRAM.PCX", back) == 0)
        shots++;
    else
        failed_shots++;
#endif
    demo_sound_end();
    keyboard_remove();

#if DEMO_FRAMES == 0
    set_text_mode();
#endif
    for (uint16_t i = 0; i < ball_count; i++)
        surface_destroy(balls[i].sprite);
    surface_destroy(player.sprite);
    surface_destroy(back);
    surface_destroy(tour);
    printf("demo: %lu frames; mouse %s at (%u, %u); player at (%d, %d); %u screenshots",
           (unsigned long)frames, have_mouse ? "found" : "not found", (unsigned)marker_x, (unsigned)marker_y,
           player.x, player.y, (unsigned)shots);
    if (failed_shots)
        printf(", %u not saved", (unsigned)failed_shots);
    printf("\n");
    return 0;
}
