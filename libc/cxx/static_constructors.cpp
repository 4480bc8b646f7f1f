// Running the constructors of static objects, for both DOS start-ups.
#include "static_constructors.h"

#include <stddef.h>

extern "C" {

typedef void (*static_constructor)(void);

// From the linker script (com.ld, image.ld).
extern static_constructor __init_array_start[];
extern static_constructor __init_array_end[];

void run_static_constructors(void)
{
    // A count rather than a comparison of the two symbols' addresses, which
    // the compiler may take to be distinct objects.
    const size_t count = static_cast<size_t>(__init_array_end - __init_array_start);
    for (size_t i = 0; i < count; i++)
        __init_array_start[i]();
}
}
