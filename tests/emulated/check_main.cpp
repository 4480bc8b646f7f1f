// Runs the hardware checks and leaves the scene on screen, in mode 13h,
// for whoever looks at (or dumps) the frame and the DAC afterwards.
#include "scene.h"

int main() { return run_checks(); }
