// Circle outlines and discs.
#include "sim_fixture.h"

#include <set>
#include <utility>

namespace {

using circles = sim_test;
using pixels = std::vector<pixel>;

// (a, b) at the start of each pass, read off the first of its four writes.
std::vector<std::pair<int, int>> passes(const pixels &written, uint16_t cx, uint16_t cy)
{
    // A pass writes (cx + b, cy + a) first, so y gives a and x gives b. For radius 2 around (100,
    // 100), the fifth write (101, 102) yields (2, 1). The length must be a multiple of 4, which
    // the caller asserts first.
    std::vector<std::pair<int, int>> out;
    for (size_t i = 0; i < written.size(); i += 4)
        out.push_back({written[i].y - cy, written[i].x - cx});
    return out;
}

size_t distinct(const pixels &written)
{
    // The set collapses repeated coordinates, so comparing its size with the number of writes
    // shows how many pixels were written more than once.
    std::set<std::pair<int, int>> s;
    for (auto p : written)
        s.insert({p.x, p.y});
    return s.size();
}

// In the expected pairs a falls from r to 0 and b rises from 0, each by at most one a pass, which
// traces a quarter of the outline. The four mirrored writes of each pass supply the rest.
struct pass_case {
    uint16_t r;
    std::vector<std::pair<int, int>> expected;
};

TEST_F(circles, draw_circle_makes_the_passes_of_its_radius)
{
    const pass_case cases[] = {
        {0, {{0, 0}}},
        {1, {{1, 0}, {0, 0}}},
        {2, {{2, 0}, {2, 1}, {1, 2}, {0, 2}}},
        {3, {{3, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 3}}},
        {4, {{4, 0}, {4, 1}, {3, 2}, {3, 3}, {2, 4}, {1, 4}, {0, 4}}},
        {5, {{5, 0}, {5, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {1, 5}, {0, 5}}},
        {10,
         {{10, 0},
          {10, 1},
          {10, 2},
          {10, 3},
          {9, 4},
          {9, 5},
          {8, 6},
          {7, 7},
          {6, 8},
          {5, 9},
          {4, 9},
          {3, 10},
          {2, 10},
          {1, 10},
          {0, 10}}},
    };
    for (const auto &c : cases) {
        auto written = pixels_of([&] { draw_circle(100, 100, c.r, 6); });
        ASSERT_EQ(written.size() % 4, 0u);
        EXPECT_EQ(passes(written, 100, 100), c.expected) << "r = " << c.r;
        // The first pass has b = 0 and the last has a = 0, so each writes two pixels twice, four
        // repeats in all: radius 2 makes 16 writes to 12 pixels. Radii 0 and 1 are left out
        // because their final pass hits the centre four times.
        if (c.r >= 2)
            EXPECT_EQ(distinct(written), written.size() - 4) << "r = " << c.r;
    }
}

TEST_F(circles, draw_circle_writes_in_symmetric_order)
{
    // Within a pass the order is (+b, +a), (+b, -a), (-b, +a), (-b, -a) relative to the centre.
    // The repeated writes are part of the expected sequence.
    EXPECT_EQ(
        pixels_of([] { draw_circle(100, 100, 1, 6); }),
        (pixels{
            {100, 101}, {100, 99}, {100, 101}, {100, 99}, {100, 100}, {100, 100}, {100, 100}, {100, 100}}));
    EXPECT_EQ(pixels_of([] { draw_circle(100, 100, 2, 6); }),
              (pixels{{100, 102},
                      {100, 98},
                      {100, 102},
                      {100, 98},
                      {101, 102},
                      {101, 98},
                      {99, 102},
                      {99, 98},
                      {102, 101},
                      {102, 99},
                      {98, 101},
                      {98, 99},
                      {102, 100},
                      {102, 100},
                      {98, 100},
                      {98, 100}}));
}

TEST_F(circles, draw_circle_r4_has_flat_top_and_side)
{
    // draw_circle selects no window itself, so an operation that does must come first in the
    // builds that need one.
    draw_rect(0, 0, 0, 0, 0);  // select
    draw_circle(100, 100, 4, 9);
    // Row 96 is cy - 4, reached by the passes with a = 4, where b is 0 or 1: three pixels. Column
    // 96 is reached with b = 4, where a is 2, 1 or 0: five pixels. The outline is therefore not
    // the same when x and y are swapped.
    for (uint16_t x = 90; x <= 110; x++)
        EXPECT_EQ(get_pixel(x, 96) == 9, x >= 99 && x <= 101) << x;
    for (uint16_t y = 90; y <= 110; y++)
        EXPECT_EQ(get_pixel(96, y) == 9, y >= 98 && y <= 102) << y;
}

TEST_F(circles, draw_circle_does_not_select)
{
    // This selection is made outside the trace, so a count of 0 speaks for draw_circle alone.
    select_window();
    EXPECT_EQ(selections(traced([] { draw_circle(50, 50, 5, 1); })), 0u);
}

#if PLATFORM_16BIT
TEST_F(circles, without_a_window_draw_circle_may_come_first)
{
    draw_circle(50, 50, 3, 8);
    // The topmost pixel is (50, 50 - 3), at offset 47 * 320 + 50 = 15090 in the frame.
    EXPECT_EQ(sim::memory()[frame_linear + 47 * 320 + 50], 8);
}
#else
TEST_F(circles, draw_circle_as_first_operation_is_caught)
{
    // The death check runs the call in a child process, so the abort does not end the test
    // program.
    EXPECT_DEATH(draw_circle(50, 50, 3, 8), "before any select_window");
}
#endif

TEST_F(circles, fill_circle_pixel_counts)
{
    // These are the numbers of integer points with dx * dx + dy * dy <= r * r. The right count, no
    // repeats and every pixel within the radius together prove that exactly the disc is filled.
    const size_t expected[] = {1, 5, 13, 29, 49, 81, 113, 149, 197, 253, 317};
    for (uint16_t r = 0; r <= 10; r++) {
        auto events = traced([&] { fill_circle(100, 100, r, 2); });
        auto written = written_pixels(events);
        EXPECT_EQ(written.size(), expected[r]) << "r = " << r;
        EXPECT_EQ(distinct(written), written.size());
        // Outside the far model the whole disc costs a single selection, not one per row or pixel.
        EXPECT_EQ(selections(events), far_model ? 0u : 1u);
        for (auto p : written) {
            int dx = p.x - 100, dy = p.y - 100;
            EXPECT_LE(dx * dx + dy * dy, r * r);
        }
    }
    // The fill goes from the top row down, and from left to right within a row.
    EXPECT_EQ(pixels_of([] { fill_circle(20, 30, 1, 2); }),
              (pixels{{20, 29}, {19, 30}, {20, 30}, {21, 30}, {20, 31}}));
}

TEST_F(circles, fill_circle_r3_rows)
{
    auto written = pixels_of([] { fill_circle(50, 50, 3, 2); });
    // Index 0 is the top row, 50 - 3 = 47. A row at distance dy reaches the largest dx with dx *
    // dx <= 9 - dy * dy, so dy = 1 and dy = 2 both give dx = 2 and a width of 5.
    std::vector<int> per_row(7);
    for (auto p : written)
        per_row[p.y - 47]++;
    EXPECT_EQ(per_row, (std::vector<int>{1, 5, 5, 7, 5, 5, 1}));
}

TEST_F(circles, fill_circle_off_the_left_or_top_writes_nothing)
{
    // With the centre at 2 and radius 3 the disc would begin at -1, and it is dropped whole
    // instead of being clipped. A centre at 3 touches column 0 and gets all 29 pixels.
    EXPECT_TRUE(pixels_of([] { fill_circle(2, 50, 3, 2); }).empty());
    EXPECT_TRUE(pixels_of([] { fill_circle(50, 2, 3, 2); }).empty());
    auto at_edge = pixels_of([] { fill_circle(3, 50, 3, 2); });
    EXPECT_EQ(at_edge.size(), 29u);
    EXPECT_EQ(at_edge[11], (pixel{0, 50}));  // after rows 47 to 49: 1 + 5 + 5 pixels
}

#if PLATFORM_16BIT
TEST_F(circles, fill_circle_bounds_wrap_in_the_16_bit_model)
{
    // cx + r = 65536 wraps to 0, below the first column: no pixel at all.
    EXPECT_TRUE(pixels_of([] { fill_circle(65535, 100, 1, 2); }).empty());
}
#endif

}  // namespace
