// Draws the surface scene and leaves it on screen, in mode 13h, for
// whoever looks at (or dumps) the frame and the DAC afterwards.
#include "surface_scene.h"

int main() { return run_surface_scene(); }
