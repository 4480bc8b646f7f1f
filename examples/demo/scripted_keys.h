// For the demo's test on the simulated PC: keys pressed and released at
// given frames, as a player would (scripted_keys.cpp).
#ifndef EXAMPLES_DEMO_SCRIPTED_KEYS_H
#define EXAMPLES_DEMO_SCRIPTED_KEYS_H

#include <stdint.h>

// Sends the keyboard's codes for the frame about to be made.
void scripted_keys(uint32_t frame);

#endif
