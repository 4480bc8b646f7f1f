// SIGINT from Ctrl-C and Ctrl-Break under DPMI (ctrl_c.cpp), for
// signal_catch.cpp's dos_catch_signal.
#ifndef PLATFORM_DOS32_CTRL_C_H
#define PLATFORM_DOS32_CTRL_C_H

#include <machine_signals.h>

extern "C" {

// DOS's INT 23h pointed at a flag of ours, and SIGINT given to `deliver`
// after the real-mode call during which DOS saw Ctrl-C.  0, or -1 when the
// host gave no DOS memory or refused the vector.
int dos32_catch_ctrl_c(signal_delivery deliver);
}

#endif
