// The surface object behind gfx.h's opaque `surface`, and the one place
// that turns it into its pixels' kind for the drawing code.
#ifndef GFX_SURFACE_OBJECT_H
#define GFX_SURFACE_OBJECT_H

#include "surface_pixels.h"

struct surface {
    uint16_t width, height;
    uint32_t window_base;  // the frame's, and every surface's in the DOS builds
    uint8_t *pixels;       // on the heap (but the real-mode build's); null for the frame
};

namespace gfx {

// f(pixels) with the surface's pixels as window_pixels or memory_pixels;
// the window selected first when they are reached through it: every
// surface of the DOS builds, and on the simulated PC the frame, the one
// surface without heap pixels.
template <typename F> void with_pixels(const surface *s, F &&f)
{
#if PLATFORM_SURFACES_IN_WINDOW
    select_window();
    f(window_pixels{s->window_base});
#else
    if (!s->pixels) {
        select_window();
        f(window_pixels{s->window_base});
    } else {
        f(memory_pixels{s->pixels});
    }
#endif
}

}  // namespace gfx

#endif
