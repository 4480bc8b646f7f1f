// dos_fault_names_start: in a program with its functions' names (the link
// asks for it, cmake/symbol_table.cmake), a static constructor that hooks
// the CPU faults from the start, so that a divide error or an invalid
// opcode anywhere in the program ends in its report and the names
// (cpu_faults.h), not in the BIOS's loop.
#include "cpu_faults.h"

extern "C" __attribute__((constructor)) void dos_fault_names_start(void) { dos16_catch_cpu_faults(); }
