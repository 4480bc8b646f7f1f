// What the program's end undoes in real mode, beyond what DOS restores
// itself (INT 22h-24h from the PSP): each part of the binding that takes a
// vector, or keeps a check for the end, lists its step the first time it
// needs one, and dos_exit runs the steps, last listed first, each taken off
// the list before it runs (a part taken again lists its step again).  So
// dos_exit names none of them, and a program links only the steps of what
// it uses; a step that ends the program itself (a report) leaves the rest
// to the dos_exit it calls.
#ifndef PLATFORM_DOS16_EXIT_STEPS_H
#define PLATFORM_DOS16_EXIT_STEPS_H

namespace dos16 {

struct exit_step {
    void (*run)();
    exit_step *next;
    bool listed;
};

// Lists `step` unless it is listed already (dos.cpp).
void run_at_exit(exit_step &step);

// Runs the steps listed: dos_exit does, and so does a program's end that
// DOS makes itself (Ctrl-C's default).
void run_exit_steps();

}  // namespace dos16

#endif
