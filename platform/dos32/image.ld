/*
 * The flat image of a 32-bit DPMI program: one block whose offsets start at
 * 0, code and data alike (the loader gives the code and data selectors the
 * same base).  In order: the stack, which the file does not hold, then the
 * image header, code, read-only data, static constructors, data, and bss.
 * The stack comes first so that an overflow runs below offset 0: ESP wraps
 * to the top of the 4 GB offsets, past the selectors' limit, and the push
 * or store takes a stack fault (or general protection) where it happens,
 * which the DPMI host reports as a stack overflow; below the stack there is
 * nothing of the program's to overwrite.
 * Every input section must be placed here (the link uses
 * --orphan-handling=error).
 */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)
EXTERN(_start)
/* Vtables refer to these weakly, which does not take them from the
   runtime library: without this their slots would call address 0. */
EXTERN(__cxa_pure_virtual __cxa_deleted_virtual)

/* The stack: 64 KB, room for C++ with the standard library (unwinding,
   iostreams), or what the link sets with --defsym=STACK_BYTES=N
   (add_dos_program's STACK option), a multiple of 16. */
STACK_BYTES = DEFINED(STACK_BYTES) ? STACK_BYTES : 64K;

SECTIONS
{
    . = 0;
    .stack (NOLOAD) : {
        . += STACK_BYTES;
    }
    __stack_top = .;
    __image_file_start = .;
    .text : {
        KEEP(*(.image_header))
        *(.text._start)
        *(.text.unlikely .text.unlikely.*)
        *(.text.startup .text.startup.*)
        *(.text .text.*)
    }
    .rodata : ALIGN(4) {
        *(.rodata .rodata.*)
        /* The C++ exceptions' tables of each function's handlers. */
        *(.gcc_except_table .gcc_except_table.*)
    }
    /* The frame tables the unwinder reads (libgcc/frame_tables.c), from
       code built with exceptions, and the zero word that ends them; ld
       drops the entries of functions the link collected.  Empty, and so
       absent, in a program without exceptions. */
    .eh_frame : ALIGN(4) {
        __EH_FRAME_BEGIN__ = .;
        KEEP(*(.eh_frame))
        KEEP(*(.eh_frame_end))
    }
    /* The constructors of static objects, which the start-up runs
       (run_static_constructors, in the runtime): those with an
       init_priority by priority, then the rest in link order. */
    .init_array : ALIGN(4) {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        /* Tables the start-up does not run: g++ registers static
           destructors through __cxa_atexit, and emits no .ctors here. */
        __unrun_tables_start = .;
        KEEP(*(.preinit_array .ctors .ctors.* .fini_array .fini_array.* .dtors .dtors.*))
        __unrun_tables_end = .;
    }
    .data : ALIGN(4) {
        *(.data .data.*)
        /* Tables of dynamic linking, which the linker always creates and
           absolute (non-PIC) code leaves empty. */
        __dynamic_start = .;
        *(.got .got.plt .igot.plt .iplt .rel.got .rel.iplt .rel.dyn)
        __dynamic_end = .;
        . = ALIGN(16);
    }
    __image_file_end = .;
    .bss (NOLOAD) : ALIGN(16) {
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(16);
    }
    __image_end = .;

    /* DWARF, of code built with -g (add_dos_program's SYMBOLS), for
       tools/symbolize and gdb: in the ELF file only, never loaded. */
    .debug_info 0 : { *(.debug_info) }
    .debug_abbrev 0 : { *(.debug_abbrev) }
    .debug_aranges 0 : { *(.debug_aranges) }
    .debug_line 0 : { *(.debug_line) }
    .debug_line_str 0 : { *(.debug_line_str) }
    .debug_str 0 : { *(.debug_str) }
    .debug_rnglists 0 : { *(.debug_rnglists) }
    .debug_loclists 0 : { *(.debug_loclists) }
    .debug_ranges 0 : { *(.debug_ranges) }
    .debug_loc 0 : { *(.debug_loc) }
    .debug_frame 0 : { *(.debug_frame) }

    /DISCARD/ : {
        *(.comment)
        *(.note .note.*)
        *(.eh_frame_hdr)
        *(.group)
        /* Relocations of COMDAT group members and of the start-up's
           sections: ld applies them all the same, but the orphan check
           counts them as unplaced sections. */
        *(.rel.*)
    }
}

ASSERT(DEFINED(_start),
       "no start-up: the program must link dos_startup (add_dos_program does)")
ASSERT(STACK_BYTES % 16 == 0 && STACK_BYTES >= 4K,
       "STACK_BYTES must be a multiple of 16, at least 4 KB")
ASSERT(__unrun_tables_end == __unrun_tables_start,
       ".preinit_array, .ctors, .fini_array or .dtors found: the start-up runs only .init_array")
ASSERT(__dynamic_end == __dynamic_start,
       "GOT or PLT entries found: the program must be built without PIC")
