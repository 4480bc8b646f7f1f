// An exception out of a global object's constructor: no handler can
// catch it, so the program ends in std::terminate before main.
#include <cstdio>
#include <stdexcept>

namespace {

struct Throws {
    Throws() { throw std::runtime_error("from a global's constructor"); }
};

Throws global;

}  // namespace

int main()
{
    std::printf("main reached\n");
    return 0;
}
