/*
 * The header of the flat image that the 32-bit loader starts: what the
 * image's start-up (start.asm) lays out at offset 0 and the loader reads.
 * Plain numeric #defines, so that the assembly gets them as image.inc
 * (cmake/nasm_includes.cmake).
 */
#ifndef PLATFORM_DOS32_IMAGE_H
#define PLATFORM_DOS32_IMAGE_H

#define IMAGE_MAGIC 0x49323344 /* "D32I" */
#define IMAGE_HDR_MAGIC 0
#define IMAGE_HDR_ENTRY 4         /* offset of the entry point */
#define IMAGE_HDR_FILE_END 8      /* offset where the file's bytes (code and data) end */
#define IMAGE_HDR_MEMORY_BYTES 12 /* bytes to reserve, with bss and stack; a multiple of 16 */
#define IMAGE_HDR_STACK_TOP 16    /* initial ESP */
#define IMAGE_HDR_FILE_START 20   /* offset where the file's first byte (this header) goes */
#define IMAGE_HDR_BYTES 24

#endif
