// Waiting for vertical retrace, and presenting a surface in it: the only
// operations of the library that wait.
#include "gfx.h"

extern "C" {

// The end of a retrace under way, then the start of the next.
void wait_retrace(void)
{
    while (port_in8(VGA_INPUT_STATUS) & VGA_IN_RETRACE) { }
    while (!(port_in8(VGA_INPUT_STATUS) & VGA_IN_RETRACE)) { }
}

// A 320-pixel-wide surface goes to the frame as one block.
void present(const surface *s)
{
    wait_retrace();
    blit(s, 0, 0, screen_surface(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}
}
