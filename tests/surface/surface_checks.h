// The surface checks that run alike on the simulated PC and, as
// SURFCK16.COM and SURFCK32.EXE, in DOSBox: every surface operation
// against a direct model of its unclipped shape, on surfaces of odd sizes.
#ifndef TESTS_SURFACE_SURFACE_CHECKS_H
#define TESTS_SURFACE_SURFACE_CHECKS_H

// Prints one line per check (../dos/check.h) and returns how many failed.
int run_surface_checks();

#endif
