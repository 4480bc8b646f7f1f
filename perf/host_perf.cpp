// Library operations on the simulated PC with tracing off, beside a plain
// memset of one frame: the simulator should cost a user's program little.
#include <gfx/gfx.h>
#include <sim/sim.h>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// The yardstick for clear: both count FRAME_BYTES an iteration, so their bytes per second compare
// directly.
void memset_frame(benchmark::State &state)
{
    static uint8_t frame[FRAME_BYTES];
    uint8_t colour = 0;
    for (auto _ : state) {
        std::memset(frame, colour++, sizeof frame);
        // Makes the compiler assume the frame is read; without it the memset could be dropped as a
        // dead store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * FRAME_BYTES);
}

void clear(benchmark::State &state)
{
    // Before the loop, so that its cost stays out of the timing.
    sim::reset();
    uint8_t colour = 0;
    for (auto _ : state) {
        clear_screen(colour++);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * FRAME_BYTES);
}

void line(benchmark::State &state)
{
    sim::reset();
    for (auto _ : state) {
        draw_line(0, 0, 319, 199, 1);
        draw_line(319, 0, 0, 199, 2);
        draw_line(0, 0, 20, 199, 3);
        benchmark::ClobberMemory();
    }
    // A line sets one pixel per step of its longer axis, ends included: 0 to 319 gives 320, 0 to
    // 199 gives 200, so 840 a pass.
    state.SetItemsProcessed(int64_t(state.iterations()) * (320 + 320 + 200));  // pixels
}

void disc(benchmark::State &state)
{
    sim::reset();
    for (auto _ : state) {
        fill_circle(160, 100, 99, 4);
        benchmark::ClobberMemory();
    }
    // The square around the disc, 2 * 99 + 1 = 199 a side: 39,601 a pass, more than the disc
    // itself covers.
    state.SetItemsProcessed(int64_t(state.iterations()) * 199 * 199);  // pixels tested
}

// Sets no bytes or items, so it reports time per iteration alone.
void palette_load(benchmark::State &state)
{
    sim::reset();
    for (auto _ : state) {
        set_palette();
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(memset_frame);
BENCHMARK(clear);
BENCHMARK(line);
BENCHMARK(disc);
BENCHMARK(palette_load);

BENCHMARK_MAIN();
