// SURFCK16.COM, SURFCK32.EXE and `surface_check` on the simulated PC: the
// surface checks, the failed count the exit status.
#include "surface_checks.h"

#include "../dos/check.h"

int main()
{
    run_surface_checks();
    return checks_done();
}
