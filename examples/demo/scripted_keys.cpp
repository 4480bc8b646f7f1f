// The demo's test script on the simulated PC: Right held for frames 1-10,
// Up for 11-15 (so the player goes 30 pixels right and 15 up), Space (the
// effect) at frame 3, F12 at frame 16, Esc at frame 18.
#include "scripted_keys.h"

#include <sim/sim.h>

void scripted_keys(uint32_t frame)
{
    switch (frame) {
    case 1:
        sim::send_scan_codes({0xE0, 0x4D});  // Right down
        break;
    case 3:
        sim::send_scan_codes({0x39, 0xB9});  // Space pressed
        break;
    case 11:
        sim::send_scan_codes({0xE0, 0xCD, 0xE0, 0x48});  // Right up, Up down
        break;
    case 16:
        sim::send_scan_codes({0xE0, 0xC8, 0x58, 0xD8});  // Up up, F12 pressed
        break;
    case 18:
        sim::send_scan_codes({0x01, 0x81});  // Esc pressed
        break;
    }
}
