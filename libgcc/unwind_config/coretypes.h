/* Asked for by libgcc's unwinder (unwinder.cmake); what it needs of the
 * target comes from -fbuilding-libgcc's __LIBGCC_ macros and tm.h. */
#ifndef DOS_UNWIND_CORETYPES_H
#define DOS_UNWIND_CORETYPES_H
#endif
