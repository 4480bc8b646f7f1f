// Lines, spans and rectangles: which pixels, in which order, with one
// selection of the window per call.
#include "sim_fixture.h"

namespace {

using lines = sim_test;
using pixels = std::vector<pixel>;

// Records what each drawing call does to the frame and compares the pixels, in the order written,
// with an expected list. Comparing whole vectors makes a missing, repeated or misplaced pixel fail
// alike. Where the frame is reached through a selected window (far_model false), the two table
// tests also check that a call selects it just once, however many pixels or sides it draws.
struct line_case {
    const char *name;
    uint16_t x1, y1, x2, y2;
    pixels expected;
};

TEST_F(lines, draw_line_writes_each_pixel_once_from_start_to_end)
{
    // A tie goes towards the end point, so direction matters: from (0, 0) to (2, 1) the middle
    // column lies at y = 0.5 and gets 1, but from (2, 1) to (0, 0) it gets 0. A line redrawn
    // backwards may thus miss pixels of the first.
    const line_case cases[] = {
        {"point", 5, 5, 5, 5, {{5, 5}}},
        {"right", 2, 3, 8, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}},
        {"left", 8, 3, 2, 3, {{8, 3}, {7, 3}, {6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 3}}},
        {"down", 4, 1, 4, 6, {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}}},
        {"up", 4, 6, 4, 1, {{4, 6}, {4, 5}, {4, 4}, {4, 3}, {4, 2}, {4, 1}}},
        {"diagonal", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"antidiagonal", 0, 4, 4, 0, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
        {"shallow", 0, 0, 7, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}}},
        {"steep", 0, 0, 2, 7, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}, {2, 7}}},
        {"steep up", 0, 7, 2, 0, {{0, 7}, {0, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}},
        {"mixed", 0, 2, 5, 0, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}},
        {"tie forward", 0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
        {"tie backward", 2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},
        {"ties forward", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"ties backward", 4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {"steep ties", 0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
    };
    for (const auto &c : cases) {
        auto events = traced([&] { draw_line(c.x1, c.y1, c.x2, c.y2, 4); });
        EXPECT_EQ(written_pixels(events), c.expected) << c.name;
        if (!far_model) {
            // Guards events[0] below; the selection has to come before the first write.
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events[0].kind, sim::op::select) << c.name;
            EXPECT_EQ(selections(events), 1u) << c.name;
        }
    }
}

TEST_F(lines, full_screen_diagonal_has_one_pixel_per_column)
{
    auto got = pixels_of([] { draw_line(0, 0, 319, 199, 15); });
    ASSERT_EQ(got.size(), 320u);
    for (uint16_t i = 0; i < 320; i++)
        EXPECT_EQ(got[i].x, i);
    EXPECT_EQ(got.back(), (pixel{319, 199}));
}

TEST_F(lines, differences_beyond_16_bits_wrap_only_in_the_16_bit_model)
{
    // Along row 0 past the frame: 40,000 is -25,536 as a 16-bit difference,
    // so the 16-bit model takes 25,536 passes and then writes the end point.
    auto got = pixels_of([] { draw_line(0, 0, 40000, 0, 1); });
    EXPECT_EQ(got.size(), far_model ? 25537u : 40001u);
    // Offset 40,000 is 125 rows of 320, so both models end at (0, 125).
    EXPECT_EQ(got.back(), (pixel{uint16_t(40000 % 320), uint16_t(40000 / 320)}));
}

// draw is a plain function pointer, so the lambdas in the table cannot capture anything and carry
// their coordinates themselves.
struct shape_case {
    const char *name;
    void (*draw)();
    pixels expected;
};

TEST_F(lines, spans_and_rectangles_write_in_their_order)
{
    // Unlike draw_line, spans with reversed ends are written from the lower to the higher.
    // draw_rect goes through the columns writing top and bottom, then through the rows writing
    // left and right, so corners repeat: (2, 3) to (5, 5) takes 4 * 2 + 3 * 2 = 14 writes, and a
    // single point 4.
    const shape_case cases[] = {
        {"vline reversed", [] { draw_vline(10, 7, 3, 2); }, {{10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}}},
        {"vline single", [] { draw_vline(10, 5, 5, 2); }, {{10, 5}}},
        {"hline reversed", [] { draw_hline(7, 12, 9, 2); }, {{9, 7}, {10, 7}, {11, 7}, {12, 7}}},
        {"rect",
         [] { draw_rect(2, 3, 5, 5, 2); },
         {{2, 3},
          {2, 5},
          {3, 3},
          {3, 5},
          {4, 3},
          {4, 5},
          {5, 3},
          {5, 5},
          {2, 3},
          {5, 3},
          {2, 4},
          {5, 4},
          {2, 5},
          {5, 5}}},
        {"rect reversed",
         [] { draw_rect(5, 5, 2, 3, 2); },
         {{2, 3},
          {2, 5},
          {3, 3},
          {3, 5},
          {4, 3},
          {4, 5},
          {5, 3},
          {5, 5},
          {2, 3},
          {5, 3},
          {2, 4},
          {5, 4},
          {2, 5},
          {5, 5}}},
        {"rect point", [] { draw_rect(4, 4, 4, 4, 2); }, {{4, 4}, {4, 4}, {4, 4}, {4, 4}}},
        {"fill reversed", [] { fill_rect(3, 2, 1, 1, 2); }, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
    };
    for (const auto &c : cases) {
        auto events = traced(c.draw);
        EXPECT_EQ(written_pixels(events), c.expected) << c.name;
        EXPECT_EQ(selections(events), far_model ? 0u : 1u) << c.name;
    }
}

TEST_F(lines, spans_reach_the_frame_edges)
{
    fill_rect(0, 0, 319, 199, 3);
    for (uint32_t o = 0; o < FRAME_BYTES; o++)
        ASSERT_EQ(frame(o), 3);
    // Both lines cover (319, 199); the vertical one comes later, so the corner must be 5.
    draw_hline(199, 319, 0, 4);
    draw_vline(319, 199, 0, 5);
    EXPECT_EQ(get_pixel(0, 199), 4);
    EXPECT_EQ(get_pixel(319, 0), 5);
    EXPECT_EQ(get_pixel(319, 199), 5);
}

}  // namespace
