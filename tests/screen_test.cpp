// Screen modes, pixels and the clear.
#include "sim_fixture.h"

namespace {

using screen = sim_test;

TEST_F(screen, mode_switches_call_the_video_bios)
{
    // The whole 64K window is filled with a non-zero byte first, so the zeros read back below can
    // only come from the mode switch.
    std::memset(sim::memory() + frame_linear, 0x77, 0x10000);
    auto events = traced([] { set_mode_13h(); });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, sim::op::interrupt);
    EXPECT_EQ(events[0].address, unsigned(INT_VIDEO_BIOS));
    // On entry to the video interrupt AH is 0 (set mode) and AL holds the mode number, 13h.
    EXPECT_EQ(events[0].before.ax, 0x0013);
    EXPECT_EQ(sim::video_mode(), 0x13);
    EXPECT_EQ(frame(0), 0);
    EXPECT_EQ(frame(63999), 0);

    events = traced([] { set_text_mode(); });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].before.ax, 0x0003);
    EXPECT_EQ(sim::video_mode(), 0x03);
}

struct address_case {
    uint16_t x, y;
    uint32_t offset;
};

TEST_F(screen, put_pixel_writes_row_major_bytes)
{
    // Each offset is y * 320 + x, so {17, 3} gives 3 * 320 + 17 = 977. {320, 0} lands on the same
    // byte as {0, 1}: x is not clipped to the row.
    const address_case cases[] = {{0, 0, 0}, {0, 1, 320}, {319, 199, 63999}, {320, 0, 320}, {17, 3, 977}};
    for (const auto &c : cases) {
        auto events = traced([&] { put_pixel(c.x, c.y, 0xC3); });
        auto writes = only(events, sim::op::write);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].linear, frame_linear + c.offset) << c.x << "," << c.y;
        // A000h:offset in the 16-bit model, A0000h + offset in the 32-bit one.
        EXPECT_EQ(writes[0].address, far_model ? 0xA0000000u + c.offset : 0xA0000u + c.offset);
        EXPECT_EQ(selections(events), far_model ? 0u : 1u);
        EXPECT_EQ(get_pixel(c.x, c.y), 0xC3);
        EXPECT_EQ(get_pixel_fast(c.x, c.y), 0xC3);
    }
}

TEST_F(screen, fast_pixels_do_not_select)
{
    // Selecting before the trace starts keeps this selection out of the count, and the fast calls
    // rely on it.
    select_window();
    auto events = traced([] {
        put_pixel_fast(5, 6, 1);
        get_pixel_fast(5, 6);
    });
    EXPECT_EQ(selections(events), 0u);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(screen, clear_fills_the_frame_in_ascending_stores)
{
    std::memset(sim::memory() + frame_linear, 0x11, 0x10000);
    auto events = traced([] { clear_screen(0xAB); });
    EXPECT_EQ(selections(events), far_model ? 0u : 1u);
    auto writes = only(events, sim::op::write);
    // In the 16-bit model two-byte stores advance by one byte, so 64000 of them overlap. In the
    // 32-bit model 16000 four-byte stores cover 64000 bytes exactly.
    const uint32_t step = far_model ? 1 : 4;
    ASSERT_EQ(writes.size(), far_model ? 64000u : 16000u);
    for (size_t i = 0; i < writes.size(); i++) {
        ASSERT_EQ(writes[i].width, far_model ? 2 : 4);
        ASSERT_EQ(writes[i].linear, frame_linear + i * step);
        ASSERT_EQ(writes[i].value, far_model ? 0xABABu : 0xABABABABu);
    }
    for (uint32_t o = 0; o < 64000; o++)
        ASSERT_EQ(frame(o), 0xAB) << o;
    // The overlapping 16-bit stores reach one byte past the frame.
    EXPECT_EQ(frame(64000), far_model ? 0xAB : 0x11);
    // From here up the 0x11 laid down earlier must survive in both models.
    EXPECT_EQ(frame(64001), 0x11);
    EXPECT_EQ(frame(65535), 0x11);
    EXPECT_EQ(get_pixel(160, 100), 0xAB);
}

}  // namespace
