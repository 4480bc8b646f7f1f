// KEYFAULT.EXE: a fault with the keyboard installed (dos32).  The DPMI host
// reports it and ends the client; the session checks that IRQ 1's vector is
// the BIOS's again, and, on the resident host, that the next client's
// keyboard works.
#include <gfx/gfx.h>
#include <stdlib.h>

int main()
{
    if (keyboard_install() != 0)
        return 1;
    __builtin_trap();
}
