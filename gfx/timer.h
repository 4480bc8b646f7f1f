// For tests on a simulated PC they have just reset: the next timer_ms
// starts again as the first one does.
#ifndef GFX_TIMER_H
#define GFX_TIMER_H

namespace gfx {

void restart_timer();

}  // namespace gfx

#endif
