// A freshly powered-on simulated PC, its retrace unpaced, and the library's
// globals back at zero for every test, with helpers that read pixels and
// counts off the trace.
#ifndef TESTS_SIM_FIXTURE_H
#define TESTS_SIM_FIXTURE_H

#include <gfx/gfx.h>
#include <sim/sim.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

constexpr bool far_model = PLATFORM_16BIT;

constexpr uint32_t frame_linear = LINEAR_GRAPHICS_SEGMENT;

struct pixel {
    uint16_t x, y;
    bool operator==(const pixel &o) const { return x == o.x && y == o.y; }
};

inline std::ostream &operator<<(std::ostream &os, const pixel &p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}

// The address a program passes for a linear address in the first megabyte:
// unchanged in the 32-bit model, segment:offset with offset < 16 in the
// 16-bit model.
inline uint32_t program_address(uint32_t linear)
{
    return far_model ? ((linear >> 4) << 16) | (linear & 0xF) : linear;
}

class sim_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::reset();
        sim::pace_retrace(false);  // a test's waits for retrace take no time
        std::memset(palette, 0, sizeof palette);
        mouse_status = 0;
        mouse_x = mouse_y = 0;
        std::memset(mouse_flags, 0, sizeof mouse_flags);
        mouse_buttons = 0;
    }

    // Runs f with the trace on and returns what it recorded.
    template <typename F> static std::vector<sim::event> traced(F f)
    {
        sim::clear_trace();
        sim::trace_on();
        f();
        sim::trace_off();
        return sim::trace();
    }

    static std::vector<sim::event> only(const std::vector<sim::event> &events, sim::op kind)
    {
        std::vector<sim::event> out;
        for (const auto &e : events)
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }

    // The pixels written by byte stores, in order.
    static std::vector<pixel> written_pixels(const std::vector<sim::event> &events)
    {
        std::vector<pixel> out;
        for (const auto &e : events)
            if (e.kind == sim::op::write && e.width == 1) {
                uint32_t offset = e.linear - frame_linear;
                out.push_back(pixel{uint16_t(offset % SCREEN_WIDTH), uint16_t(offset / SCREEN_WIDTH)});
            }
        return out;
    }

    template <typename F> static std::vector<pixel> pixels_of(F f)
    {
        select_window();
        return written_pixels(traced(f));
    }

    // Selections of the window: one per selecting call in the 32-bit model,
    // none in the 16-bit model.
    static size_t selections(const std::vector<sim::event> &events)
    {
        return only(events, sim::op::select).size();
    }

    static uint8_t frame(uint32_t offset) { return sim::memory()[frame_linear + offset]; }
};

#endif
