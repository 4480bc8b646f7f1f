// The surface object behind gfx.h's opaque `surface`, and the one place
// that turns it into its pixels' kind for the drawing code.
#ifndef GFX_SURFACE_OBJECT_H
#define GFX_SURFACE_OBJECT_H

#include "surface_pixels.h"

struct surface {
    uint16_t width, height;
    bool through_window;  // the frame, and every surface of the DOS builds
    uint32_t window_base;
    uint8_t *pixels;  // on the heap (but the real-mode build's)
};

namespace gfx {

// f(pixels) with the surface's pixels as window_pixels or memory_pixels;
// the window selected first when they are reached through it.
template <typename F> void with_pixels(const surface *s, F &&f)
{
#if GFX_WINDOW_SURFACES
    select_window();
    f(window_pixels{s->window_base});
#else
    if (s->through_window) {
        select_window();
        f(window_pixels{s->window_base});
    } else {
        f(memory_pixels{s->pixels});
    }
#endif
}

}  // namespace gfx

#endif
