// The second unit of the C++ start-up checks: a global constructed after
// those of the first unit (link order), and one constructed before every
// other (init_priority).
#include "tracked.h"

tracked beta("beta (second unit)");
__attribute__((init_priority(1000))) tracked early("early (second unit, init_priority 1000)");
