// The one place that turns a surface (its object is gfx.h's) into its
// pixels' kind for the drawing code.
#ifndef GFX_SURFACE_OBJECT_H
#define GFX_SURFACE_OBJECT_H

#include "surface_pixels.h"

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
