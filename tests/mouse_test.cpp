// The mouse layer against the simulated INT 33h driver.
#include "sim_fixture.h"

namespace {

using mouse = sim_test;

TEST_F(mouse, each_operation_makes_one_driver_call_with_its_function)
{
    const struct {
        void (*op)();
        uint16_t function;
    } cases[] = {{mouse_init, 0}, {mouse_show, 1}, {mouse_hide, 2}, {mouse_poll, 3}};
    // The operations share one simulated driver and run in table order. A single event per
    // operation means no other interrupt or traced access goes with the call.
    for (const auto &c : cases) {
        auto events = traced(c.op);
        // An assertion that stops the test, because the lines below index the first event.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, sim::op::interrupt);
        EXPECT_EQ(events[0].address, unsigned(INT_MOUSE));
        EXPECT_EQ(events[0].before.ax, c.function);
    }
}

TEST_F(mouse, init_reports_a_driver_as_minus_two)
{
    mouse_init();
    EXPECT_EQ(mouse_status, -2);
    // The same 16 bits read unsigned: 65536 - 2 = 0xFFFE.
    EXPECT_EQ(uint16_t(mouse_status), 0xFFFE);
    // Removing and reinstalling the driver shows that each init writes the status afresh, so
    // neither 0 nor -2 sticks.
    sim::remove_mouse();
    mouse_init();
    EXPECT_EQ(mouse_status, 0);
    sim::install_mouse();
    mouse_init();
    EXPECT_EQ(mouse_status, -2);
}

TEST_F(mouse, poll_stores_the_position_and_buttons_unchanged_and_sets_the_flags)
{
    sim::move_mouse(639, 199, 5);
    mouse_poll();  // before any init
    EXPECT_EQ(mouse_x, 639);
    EXPECT_EQ(mouse_y, 199);
    EXPECT_EQ(mouse_buttons, 5);
    EXPECT_EQ(mouse_status, 0);
    for (uint8_t f : mouse_flags)
        EXPECT_EQ(f, 1);
    sim::remove_mouse();
    // The first poll left the flags at 1. Clearing them makes the second loop prove that a poll
    // without a driver sets them too.
    std::memset(mouse_flags, 0, sizeof mouse_flags);
    mouse_poll();
    for (uint8_t f : mouse_flags)
        EXPECT_EQ(f, 1);
    EXPECT_EQ(mouse_buttons, 0);  // BX as the call left it: no driver, no buttons
}

TEST_F(mouse, show_and_hide_drive_the_pointer_and_touch_no_global)
{
    mouse_init();
    EXPECT_FALSE(sim::mouse_pointer_visible());
    sim::move_mouse(10, 20);
    mouse_show();
    EXPECT_TRUE(sim::mouse_pointer_visible());
    mouse_poll();
    EXPECT_TRUE(sim::mouse_pointer_visible());
    mouse_hide();
    EXPECT_FALSE(sim::mouse_pointer_visible());
    // The status still comes from the init and the position from the poll; the hide after them
    // changed neither.
    EXPECT_EQ(mouse_status, -2);
    EXPECT_EQ(mouse_x, 10);
    EXPECT_EQ(mouse_y, 20);
    EXPECT_EQ(mouse_buttons, 0);
}

}  // namespace
