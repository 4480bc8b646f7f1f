// tmpnam: a name in the current directory that no file has yet.
#include "temporary_names.h"

namespace {

char static_name[L_tmpnam];

}  // namespace

extern "C" char *tmpnam(char *name)
{
    char *into = name != nullptr ? name : static_name;
    uint16_t number;
    return unused_temporary_name(into, &number) ? into : nullptr;
}
