// Surfaces on the simulated PC: the shared checks (surface_checks.cpp),
// and what only the simulated PC shows: shapes wholly on a 320 x 200
// surface against the screen operations' frame, the screen's surface
// writing inside the frame only, present's retrace wait and copy, and the
// heap after many surfaces.
#include "surface_checks.h"

#include "../sim_fixture.h"

#include <gfx/font8x8.h>

#include <malloc.h>

#include <functional>
#include <random>

namespace {

using surfaces = sim_test;

TEST_F(surfaces, pass_their_checks_on_the_simulated_pc)
{
    testing::internal::CaptureStdout();
    const int failed = run_surface_checks();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failed, 0) << out;
    EXPECT_EQ(out.find("not ok"), std::string::npos) << out;
}

std::vector<uint8_t> frame_bytes()
{
    return std::vector<uint8_t>(sim::memory() + frame_linear, sim::memory() + frame_linear + FRAME_BYTES);
}

std::vector<uint8_t> surface_bytes(const surface *s)
{
    std::vector<uint8_t> out;
    for (int16_t y = 0; y < int16_t(surface_height(s)); y++)
        for (int16_t x = 0; x < int16_t(surface_width(s)); x++)
            out.push_back(surface_get_pixel(s, x, y));
    return out;
}

// One shape wholly on the screen: drawn by the screen operation and by the
// surface operation of the same name with the same arguments.
struct on_screen_shape {
    const char *name;
    std::function<void(uint16_t, uint16_t, uint16_t, uint16_t, uint8_t)> screen;
    std::function<void(surface *, int16_t, int16_t, int16_t, int16_t, uint8_t)> on_surface;
    bool round;  // (x1, y1) a centre, x2 a radius that keeps it on screen
};

TEST_F(surfaces, shapes_wholly_on_a_320_x_200_surface_have_the_screen_operations_pixels)
{
    const on_screen_shape shapes[] = {
        {"pixel", [](uint16_t x, uint16_t y, uint16_t, uint16_t, uint8_t c) { put_pixel(x, y, c); },
         [](surface *s, int16_t x, int16_t y, int16_t, int16_t, uint8_t c) {
             surface_put_pixel(s, x, y, c);
         }},
        {"line", draw_line, surface_draw_line},
        {"hline", [](uint16_t x1, uint16_t y, uint16_t x2, uint16_t, uint8_t c) { draw_hline(y, x1, x2, c); },
         [](surface *s, int16_t x1, int16_t y, int16_t x2, int16_t, uint8_t c) {
             surface_draw_hline(s, y, x1, x2, c);
         }},
        {"vline", [](uint16_t x, uint16_t y1, uint16_t, uint16_t y2, uint8_t c) { draw_vline(x, y1, y2, c); },
         [](surface *s, int16_t x, int16_t y1, int16_t, int16_t y2, uint8_t c) {
             surface_draw_vline(s, x, y1, y2, c);
         }},
        {"rect", draw_rect, surface_draw_rect},
        {"fill", fill_rect, surface_fill_rect},
        {"circle", [](uint16_t x, uint16_t y, uint16_t r, uint16_t, uint8_t c) { draw_circle(x, y, r, c); },
         [](surface *s, int16_t x, int16_t y, int16_t r, int16_t, uint8_t c) {
             surface_draw_circle(s, x, y, uint16_t(r), c);
         },
         true},
        {"disc", [](uint16_t x, uint16_t y, uint16_t r, uint16_t, uint8_t c) { fill_circle(x, y, r, c); },
         [](surface *s, int16_t x, int16_t y, int16_t r, int16_t, uint8_t c) {
             surface_fill_circle(s, x, y, uint16_t(r), c);
         },
         true},
    };
    std::mt19937 random(7);
    auto between = [&](int low, int high) {
        return uint16_t(std::uniform_int_distribution<int>(low, high)(random));
    };
    surface *memory = surface_create(320, 200);
    ASSERT_NE(memory, nullptr);
    for (const auto &shape : shapes)
        for (int i = 0; i < 40; i++) {
            uint16_t x1 = between(0, 319), y1 = between(0, 199), x2 = between(0, 319), y2 = between(0, 199);
            if (shape.round) {  // a radius from 0 to the nearest edge
                const int room = std::min({int(x1), int(y1), 319 - x1, 199 - y1});
                x2 = between(0, room);
            }
            const uint8_t c = uint8_t(between(1, 255));
            clear_screen(0);
            select_window();
            shape.screen(x1, y1, x2, y2, c);
            const auto expected = frame_bytes();
            surface_clear(memory, 0);
            shape.on_surface(memory, int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), c);
            ASSERT_EQ(surface_bytes(memory), expected)
                << shape.name << " " << x1 << " " << y1 << " " << x2 << " " << y2;
            clear_screen(0);
            shape.on_surface(screen_surface(), int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), c);
            ASSERT_EQ(frame_bytes(), expected) << "screen_surface " << shape.name;
        }
    surface_destroy(memory);
}

// Shapes far over every edge of the screen's surface: every store goes
// into the frame, after a selection of the window in the 32-bit model.
TEST_F(surfaces, the_screens_surface_stores_inside_the_frame_only)
{
    surface *screen = screen_surface();
    const std::function<void()> draws[] = {
        [&] { surface_draw_line(screen, -1000, 5, 1000, 150, 1); },
        [&] { surface_draw_line(screen, 160, -30000, 161, 30000, 2); },
        [&] { surface_draw_circle(screen, 0, 0, 150, 3); },
        [&] { surface_fill_circle(screen, 319, 199, 40, 4); },
        [&] { surface_fill_rect(screen, -5, 190, 400, 300, 5); },
        [&] { surface_draw_rect(screen, -1, -1, 319, 199, 6); },
        [&] { surface_draw_text(screen, 316, 196, "AB\nCD", 7); },
        [&] { blit(screen, -10, -10, screen, 300, 180, 100, 100); },
        [&] { blit_masked(screen, 250, 150, screen, -20, -20, 100, 100, 0); },
    };
    for (size_t i = 0; i < sizeof draws / sizeof draws[0]; i++) {
        clear_screen(8);
        const auto events = traced(draws[i]);
        const auto writes = only(events, sim::op::write);
        ASSERT_FALSE(writes.empty()) << i;
        if (!far_model) {
            ASSERT_EQ(events.front().kind, sim::op::select);
        }
        for (const auto &w : writes)
            ASSERT_TRUE(w.linear >= frame_linear && w.linear + w.width <= frame_linear + FRAME_BYTES)
                << std::hex << w.linear;
    }
}

TEST_F(surfaces, a_line_from_far_off_the_left_steps_as_the_unclipped_line)
{
    // The part of (-1000, 5)-(1000, 150) on the frame, against the screen's
    // own line from its first on-screen pixel: that pixel lies on the
    // unclipped line, and the error stepping from it on must agree.
    surface_draw_line(screen_surface(), -1000, 5, 1000, 150, 9);
    std::vector<pixel> set;
    for (uint16_t x = 0; x < 320; x++)
        for (uint16_t y = 0; y < 200; y++)
            if (frame(uint32_t(y) * 320 + x) == 9)
                set.push_back({x, y});
    ASSERT_EQ(set.size(), 320u);  // one per column: the line is shallow
    for (size_t i = 0; i < set.size(); i++) {
        // y = 5 + round(145 (x + 1000) / 2000), a tie rounding up.
        const int k = set[i].x + 1000;
        EXPECT_EQ(set[i].y, 5 + (2 * 145 * k + 2000) / 4000) << set[i].x;
    }
}

TEST_F(surfaces, a_disc_centred_near_the_top_left_corner_is_drawn_whole)
{
    // The screen's fill_circle draws nothing here; the surface's draws the
    // part of the disc on the surface.
    surface *s = surface_create(12, 12);
    surface_fill_circle(s, 2, 1, 5, 3);
    for (int16_t y = 0; y < 12; y++)
        for (int16_t x = 0; x < 12; x++)
            EXPECT_EQ(surface_get_pixel(s, x, y), (x - 2) * (x - 2) + (y - 1) * (y - 1) <= 25 ? 3 : 0)
                << x << "," << y;
    surface_destroy(s);
}

TEST_F(surfaces, text_sets_the_glyph_bits_and_starts_a_line_8_rows_lower_at_x)
{
    surface *s = surface_create(40, 30);
    surface_clear(s, 1);
    surface_draw_text(s, 3, 2, "A\n\xDB!", 5);
    for (int16_t y = 0; y < 30; y++)
        for (int16_t x = 0; x < 40; x++) {
            auto bit = [&](uint8_t code, int gx, int gy) {
                return gx >= 0 && gx < 8 && gy >= 0 && gy < 8 && (font8x8[code][gy] & (0x80 >> gx));
            };
            const bool set = bit('A', x - 3, y - 2) || bit(0xDB, x - 3, y - 10) || bit('!', x - 11, y - 10);
            EXPECT_EQ(surface_get_pixel(s, x, y), set ? 5 : 1) << x << "," << y;
        }
    surface_destroy(s);
}

TEST_F(surfaces, present_waits_for_the_retrace_then_copies_the_surface)
{
    surface *s = surface_create(320, 200);
    for (int16_t y = 0; y < 200; y++)
        surface_draw_hline(s, y, 0, 319, uint8_t(y));
    const auto events = traced([&] { present(s); });
    // Three reads of the status register (in retrace, out of it, in it
    // again on the simulated PC, whose bit flips at every read), all before
    // the first store.
    size_t reads = 0;
    for (const auto &e : events) {
        if (e.kind == sim::op::write)
            break;
        if (e.kind == sim::op::port_in) {
            EXPECT_EQ(e.address, VGA_INPUT_STATUS);
            reads++;
        }
    }
    EXPECT_EQ(reads, 3u);
    EXPECT_EQ(frame_bytes(), surface_bytes(s));
    surface_destroy(s);

    // A smaller surface covers its own part of the frame only.
    clear_screen(7);
    surface *small = surface_create(10, 4);
    surface_clear(small, 2);
    present(small);
    EXPECT_EQ(frame(3 * 320 + 9), 2);
    EXPECT_EQ(frame(3 * 320 + 10), 7);
    EXPECT_EQ(frame(4 * 320), 7);
    surface_destroy(small);
}

TEST_F(surfaces, a_thousand_made_and_destroyed_leave_the_heap_as_it_was)
{
    // Twice beforehand, so that the allocator's caches of freed blocks
    // (counted as in use) have settled; a leak would grow the figure at
    // every round.
    auto thousand = [] {
        for (int i = 0; i < 1000; i++)
            surface_destroy(surface_create(uint16_t(1 + i % 320), 200));
    };
    thousand();
    thousand();
    const size_t in_use = mallinfo2().uordblks;
    thousand();
    EXPECT_EQ(mallinfo2().uordblks, in_use);
}

}  // namespace
