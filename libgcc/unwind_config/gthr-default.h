/* One thread: the unwinder's locks are gthr-single.h's no-ops. */
#include "gthr-single.h"
