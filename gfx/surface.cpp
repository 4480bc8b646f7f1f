// Surfaces made and given back, the screen's surface, their sizes and the
// clear (single pixels are inline, in gfx.h).  A surface's pixels are
// zeroed at creation: where the binding keeps them on the heap, by calloc,
// at the window address it gives for them (their linear address in the
// 32-bit build); otherwise in memory the binding takes for them (a DOS
// block of their own in the real-mode build).
#include "surface_targets.h"

#include <stdlib.h>

using namespace gfx;

namespace {

#if PLATFORM_16BIT
constexpr uint32_t largest_surface_bytes = 0x10000;  // one segment
#else
constexpr uint32_t largest_surface_bytes = 0x7FFFFFFF;  // offsets stay positive in 32 bits
#endif

surface screen = {SCREEN_WIDTH, SCREEN_HEIGHT, VIDEO_BASE, nullptr};

// gfx.h's inline single pixels reach every surface of the DOS builds
// through the window without selecting it: a surface is only had from
// here, which selects it first.
void select_window_for_pixels()
{
#if PLATFORM_SURFACES_IN_WINDOW
    select_window();
#endif
}

}  // namespace

extern "C" {

uint16_t surface_width(const surface *s) { return s ? uint16_t(s->width) : 0; }
uint16_t surface_height(const surface *s) { return s ? uint16_t(s->height) : 0; }

surface *screen_surface(void)
{
    select_window_for_pixels();
    return &screen;
}

surface *surface_create(uint16_t width, uint16_t height)
{
    const uint32_t bytes = uint32_t(width) * height;
    if (bytes == 0 || bytes > largest_surface_bytes)
        return nullptr;
    select_window_for_pixels();
    surface *s = static_cast<surface *>(malloc(sizeof(surface)));
    if (!s)
        return nullptr;
    s->width = width;
    s->height = height;
#if PLATFORM_SURFACES_ON_HEAP
    s->pixels = static_cast<uint8_t *>(calloc(bytes, 1));
    if (!s->pixels) {
        free(s);
        return nullptr;
    }
    s->window_base = surface_window_address(s->pixels);
#else
    s->pixels = nullptr;
    s->window_base = surface_memory_take(bytes);
    if (!s->window_base) {
        free(s);
        return nullptr;
    }
#endif
    return s;
}

void surface_destroy(surface *s)
{
    if (!s || s == &screen)
        return;
#if PLATFORM_SURFACES_ON_HEAP
    free(s->pixels);
#else
    surface_memory_give_back(s->window_base);
#endif
    free(s);
}

void surface_clear(surface *s, uint8_t colour)
{
    if (!s)
        return;
    with_pixels(s, [&](auto p) { p.fill(0, uint32_t(s->width) * s->height, colour); });
}
}
