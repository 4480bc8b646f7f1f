// The exit handler table: atexit and __cxa_atexit push onto it, exit()
// pops it (run_exit_handlers).
#include "exit_handlers.h"

namespace {

struct exit_handler {
    void (*function)(void *);
    void *argument;
};

exit_handler handlers[EXIT_HANDLER_ENTRIES];
unsigned registered;

// An atexit function is kept as the argument of this one, so that every
// entry is called the same way.
void call_without_argument(void *function) { reinterpret_cast<void (*)()>(function)(); }

}  // namespace

extern "C" {

// The module handle g++ passes to __cxa_atexit: its address is all that
// matters.
void *__dso_handle = &__dso_handle;

int __cxa_atexit(void (*function)(void *), void *argument, void *)
{
    if (registered == EXIT_HANDLER_ENTRIES)
        return -1;
    handlers[registered++] = {function, argument};
    return 0;
}

int atexit(void (*function)(void)) noexcept
{
    return __cxa_atexit(call_without_argument, reinterpret_cast<void *>(function), &__dso_handle);
}

void run_exit_handlers(void)
{
    // One at a time from the top: a handler may register another (a
    // function-local static first used by a destructor), which then runs
    // next.
    while (registered > 0) {
        const exit_handler handler = handlers[--registered];
        handler.function(handler.argument);
    }
}
}
