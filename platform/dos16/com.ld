/*
 * A DOS .COM image: one flat binary that DOS loads at offset 100h of one
 * segment, code, data, .bss and stack all inside the same 64 KB, addressed
 * by offsets from the segment base (so DS = ES = SS = CS serve everything).
 * The link makes an ELF file laid out as that segment; objcopy -O binary
 * then takes its loaded bytes, from 100h on, as the .COM file.
 *
 * Layout: com_entry first (DOS jumps to 100h), the rest of the code, read-
 * only data, data; then .bss, which is not in the file and which the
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
        /* Static constructors and destructors would need running; the
           program is written to have none. */
        ctors_start = .;
        KEEP(*(.preinit_array .init_array .init_array.* .ctors .ctors.*))
        KEEP(*(.fini_array .fini_array.* .dtors .dtors.*))
        ctors_end = .;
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

ASSERT(ctors_end == ctors_start,
       "static constructors or destructors found: the .COM start-up does not run them")
ASSERT(dynamic_end == dynamic_start,
       "GOT or PLT entries found: the program must be built without PIC")
ASSERT(stack_limit <= COM_INITIAL_SP,
       "program, data and stack do not fit in one 64 KB segment")
