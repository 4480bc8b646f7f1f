// dos_environment_has: the environment's strings read in order through the
// binding's dos_environment_byte, which gives 0 past the block's end, so
// that a block without its final empty string still ends the search.  It
// serves the float unit's choice (NO87), made before the static
// constructors run, and so before the environment is copied; the block
// stays where it is after the copy, so it is always the one read here.
#include "environment.h"

#include "environment_lookup.h"
#include "os_calls.h"

namespace {

// DOS keeps an environment within 32 KB.
constexpr uint32_t environment_max_bytes = 0x8000;

}  // namespace

extern "C" {

int dos_environment_has(const char *name)
{
    uint32_t at = 0;
    while (at < environment_max_bytes && dos_environment_byte(uint16_t(at)) != 0) {
        if (environment_value_offset(name, at,
                                     [](uint32_t i) { return dos_environment_byte(uint16_t(i)); }) != 0)
            return 1;
        while (at < environment_max_bytes && dos_environment_byte(uint16_t(at)) != 0)
            at++;
        at++;  // past the string's zero
    }
    return 0;
}
}
