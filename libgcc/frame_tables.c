/* The program's frame tables for the unwinder: the .eh_frame sections
 * image.ld gathers from __EH_FRAME_BEGIN__, ended by the zero word below
 * (the terminator crtend.o gives a Linux program).  They are registered
 * with __register_frame_info at the unwinder's first look-up of a frame
 * rather than by the start-up: a program that never throws runs no
 * registration and links none of this.  unwind-dw2-fde.c is included
 * under a second name for its look-up, as libgcc's unwind-dw2-fde-dip.c
 * includes it for Linux's. */
#include "coretypes.h"
#include "dwarf2.h"
#include "libgcc_tm.h"
#include "tconfig.h"
#include "tm.h"
#include "tsystem.h"
#include "unwind.h"
#define NO_BASE_OF_ENCODED_VALUE
#include "gthr.h"
#include "unwind-dw2-fde.h"
#include "unwind-pe.h"

static const fde *find_registered_fde(void *pc, struct dwarf_eh_bases *bases);
#define _Unwind_Find_FDE find_registered_fde
#include "unwind-dw2-fde.c"
#undef _Unwind_Find_FDE

/* From image.ld. */
extern const char __EH_FRAME_BEGIN__[];

/* image.ld places this section after every .eh_frame. */
__attribute__((section(".eh_frame_end"), used)) static const unsigned int frame_tables_end = 0;

static struct object program_frames;
static int registered;

const fde *_Unwind_Find_FDE(void *pc, struct dwarf_eh_bases *bases)
{
    if (!registered) {
        __register_frame_info(__EH_FRAME_BEGIN__, &program_frames);
        registered = 1;
    }
    return find_registered_fde(pc, bases);
}
