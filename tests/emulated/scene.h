// A scene that uses every drawing operation and a full palette, drawn the
// same way on the simulated PC and on a real (emulated) one, and the checks
// of the hardware behaviour that both must pass.
#ifndef TESTS_EMULATED_SCENE_H
#define TESTS_EMULATED_SCENE_H

#include <stdint.h>

// Draws the scene in mode 13h and loads its palette into the DAC.
void draw_scene();

// Runs the checks, printing one line per check ("ok - NAME" or "not ok -
// NAME", ../dos/check.h), and returns the number that failed.  Leaves mode 13h set with the
// scene on screen and its palette in the DAC.
int run_checks();

#endif
