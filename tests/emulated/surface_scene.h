// A scene of every surface operation, drawn on a 320 x 200 surface and
// presented, the same way on the simulated PC and on an emulated one.
#ifndef TESTS_EMULATED_SURFACE_SCENE_H
#define TESTS_EMULATED_SURFACE_SCENE_H

// Sets mode 13h; checks that shapes wholly on the screen come out of the
// surface operations as the screen operations draw them; then draws the
// scene on a surface, presents it and loads the palette into the DAC.
// Prints one line per check (../dos/check.h) and returns how many failed.
int run_surface_scene();

#endif
