// errno (<errno.h>): one int for every part of the runtime and
// the math library, zeroed with the rest of static storage at start-up.
#include <errno.h>

extern "C" {
int errno;
}
