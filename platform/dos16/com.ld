/*
 * A DOS .COM image: one flat binary that DOS loads at offset 100h of one
 * segment, code, data, .bss and stack all inside the same 64 KB, addressed
 * by offsets from the segment base (so DS = ES = SS = CS serve everything).
 * The link makes an ELF file laid out as that segment; objcopy -O binary
 * then takes its loaded bytes, from 100h on, as the .COM file.
 *
 * Layout: com_entry first (DOS jumps to 100h), the rest of the code, read-
 * only data, data with the static constructors' table; then .bss, which is not in the file and which the
 * start-up zeroes; then at least STACK_BYTES of stack below the SP DOS
 * provides, or below the end of the program's memory block when that is
 * lower (the start-up refuses to run when they do not fit, stack_limit).
 * Every input section must be placed or discarded here: the build links
 * with --orphan-handling=error.
 */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(com_entry)
EXTERN(com_entry)
/* Vtables refer to these weakly, which does not take them from the
   runtime library: without this their slots would call address 0. */
EXTERN(__cxa_pure_virtual __cxa_deleted_virtual)

COM_ORIGIN = 0x100;        /* after the program segment prefix */
COM_INITIAL_SP = 0xFFFE;   /* where DOS puts SP when 64 KB or more are free */
STACK_BYTES = 0x1000;      /* the least stack the program is built for */

SECTIONS
{
    . = COM_ORIGIN;

    .text : {
        KEEP(*(.text.com_entry))
        *(.text .text.*)
    }

    .rodata : {
        *(.rodata .rodata.*)
    }

    .data : {
        *(.data .data.*)
        /* The constructors of static objects, which the start-up runs
           (run_static_constructors, in the runtime): those with an
           init_priority by priority, then the rest in link order. */
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        /* Tables the start-up does not run: g++ registers static
           destructors through __cxa_atexit, and emits no .ctors here. */
        unrun_tables_start = .;
        KEEP(*(.preinit_array .ctors .ctors.* .fini_array .fini_array.* .dtors .dtors.*))
        unrun_tables_end = .;
        /* Tables of dynamic linking, which the linker always creates and
           absolute (non-PIC) code leaves empty. */
        dynamic_start = .;
        *(.got .got.plt .igot.plt .iplt .rel.got .rel.iplt .rel.dyn)
        dynamic_end = .;
    }

    image_end = .;

    .bss (NOLOAD) : {
        bss_start = .;
        *(.bss .bss.* COMMON)
        bss_end = .;
    }

    stack_limit = bss_end + STACK_BYTES;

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
        *(.eh_frame .eh_frame_hdr)
        *(.group)
        /* Relocations of COMDAT group members (inline functions and
           templates the compiler kept out of line): ld applies them all the
           same, but the orphan check counts them as unplaced sections. */
        *(.rel.*)
    }
}

ASSERT(unrun_tables_end == unrun_tables_start,
       ".preinit_array, .ctors, .fini_array or .dtors found: the start-up runs only .init_array")
ASSERT(dynamic_end == dynamic_start,
       "GOT or PLT entries found: the program must be built without PIC")
ASSERT(DEFINED(com_entry),
       "no start-up: the program must link dos_startup (add_dos_program does)")
ASSERT(stack_limit <= COM_INITIAL_SP,
       "program, data and stack do not fit in one 64 KB segment")
