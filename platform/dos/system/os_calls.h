/*
 * The operating-system calls the DOS runtime is built on: standard output,
 * the files, the clock and exit use only these.
 *
 * dos_write and dos_exit are each DOS binding's (its dos.cpp), the file
 * handle calls dos_file_write, dos_file_read and dos_rename its
 * dos_files.cpp, dos_environment_byte and dos_psp_byte its
 * environment.cpp, dos_exec its exec.cpp; dos_open, dos_create,
 * dos_delete, dos_close, dos_seek and dos_device_info are the runtime's own
 * (dos_handle_calls.cpp), over the binding's INT 21h (dos_int21.h).  In real
 * mode they are INT 21h through the binding's gateway, and a buffer's or
 * name's address is its offset in DS.  A DPMI client calls through the
 * real-mode gateway too (DPMI function 0300h): dos_write's buffer, in the
 * program's static memory, lies in the image in conventional memory and
 * goes to DOS by its real-mode address; so does a file call's buffer that
 * lies below 1 MB, and anything else (the heap in extended memory, every
 * name) passes through a transfer buffer in conventional memory.  It exits
 * with INT 21h 4Ch in protected mode, which the DPMI host serves.
 *
 * The file calls return a count, a handle or 0, or a negative number: minus
 * the DOS error code (DOS_ERR_*, <platform/pc/dos.h>); a call the gateway
 * could not make is -DOS_ERR_GENERAL_FAILURE, and in the DPMI build one with
 * no transfer buffer to be had is -DOS_ERR_NO_MEMORY.  Lengths go up to 65535 bytes, as one DOS
 * call's do, and the result is what DOS did: a read or write may take fewer
 * bytes (at the end of the file, on a full disk).
 *
 * dos_get_date and dos_get_time are the runtime's own (dos_date_time.cpp),
 * the same in both builds: INT 21h through the binding's gateway
 * (call_real_interrupt, platform/hw.h).
 *
 * The host tests put a scripted DOS, with files in memory, in place of all
 * of them (tests/runtime/fake_dos.cpp).
 */
#ifndef DOS_RUNTIME_OS_CALLS_H
#define DOS_RUNTIME_OS_CALLS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* INT 21h 2Ah: year 1980-2099 (2107 on some versions), month 1-12, day 1-31. */
typedef struct dos_date {
    uint16_t year;
    uint8_t month;
    uint8_t day;
} dos_date;

/* INT 21h 2Ch: hour 0-23, minute 0-59, second 0-59, hundredths 0-99. */
typedef struct dos_time {
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t hundredths;
} dos_time;

/* INT 21h 40h for standard output's buffer: writes `length` bytes of the
 * program's static memory to `handle`.  Returns the number of bytes
 * written (less than `length` when the disk is full), or -1 when DOS
 * refused the call. */
int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length);

/* INT 21h 40h from any of the program's memory (the heap too): the number
 * of bytes written (less than `length` when the disk is full). */
int32_t dos_file_write(uint16_t handle, const void *bytes, uint16_t length);

/* INT 21h 3Fh: reads up to `length` bytes; 0 at the end of the file. */
int32_t dos_file_read(uint16_t handle, void *bytes, uint16_t length);

/* INT 21h 3Dh with DOS_OPEN_READ, _WRITE or _READ_WRITE: the handle. */
int32_t dos_open(const char *path, uint8_t access);

/* INT 21h 3Ch, no attributes: a new file, or the old one cut to 0 bytes,
 * open for reading and writing; the handle. */
int32_t dos_create(const char *path);

/* INT 21h 3Eh. */
int32_t dos_close(uint16_t handle);

/* INT 21h 42h from DOS_SEEK_START, _CURRENT or _END; the new position is
 * stored in *position. */
int32_t dos_seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t *position);

/* INT 21h 4400h: the handle's device information word (DOS_DEVICE_IS_*). */
int32_t dos_device_info(uint16_t handle);

/* INT 21h 41h and 56h. */
int32_t dos_delete(const char *path);
int32_t dos_rename(const char *from, const char *to);

/* The calls of the low-level file functions (libc/io): the ones by name or
 * handle are the runtime's own (dos_directory_calls.cpp,
 * dos_handle_info.cpp), dos_current_directory and dos_find_first, which
 * DOS answers into the program's memory, each binding's dos_files.cpp. */

/* INT 21h 3Ch as dos_create, but with `attributes` (DOS_ATTRIBUTE_*) for a
 * file it makes; 5Bh the same, but DOS_ERR_FILE_EXISTS when the name is
 * taken.  The handle is open for reading and writing, even when the file
 * is made read-only. */
int32_t dos_create_with_attributes(const char *path, uint8_t attributes);
int32_t dos_create_new(const char *path, uint8_t attributes);

/* INT 21h 43h: the name's attributes (DOS_ATTRIBUTE_*), or set them. */
int32_t dos_get_attributes(const char *path);
int32_t dos_set_attributes(const char *path, uint8_t attributes);

/* INT 21h 39h, 3Ah and 3Bh. */
int32_t dos_make_directory(const char *path);
int32_t dos_remove_directory(const char *path);
int32_t dos_change_directory(const char *path);

/* INT 21h 19h: the current drive, 0 for A:. */
uint8_t dos_get_drive(void);

/* INT 21h 36h: the number of free clusters on `drive` (0 the current one,
 * 1 for A:), or -DOS_ERR_INVALID_DRIVE when there is no such drive. */
int32_t dos_free_clusters(uint8_t drive);

/* INT 21h 47h: the current directory of `drive` (0 the current one, 1 for
 * A:) without drive and leading backslash ("" at the root), into
 * DOS_DIRECTORY_BYTES bytes at `path`. */
int32_t dos_current_directory(uint8_t drive, char *path);

/* INT 21h 4Eh into a DTA of the call's own (the program's DTA is put back):
 * the first entry matching `path` among the files and those of the
 * DOS_ATTRIBUTE_* `attributes` (hidden, system, directory) asked for. */
typedef struct dos_found_file {
    uint8_t attributes;
    uint16_t time; /* packed, as DTA_TIME */
    uint16_t date; /* packed, as DTA_DATE */
    uint32_t size;
    char name[13];
} dos_found_file;
int32_t dos_find_first(const char *path, uint8_t attributes, dos_found_file *found);

/* INT 21h 45h: a new handle for `handle`'s file; 46h: `to` made to refer
 * to it (closed first when open); 0. */
int32_t dos_duplicate(uint16_t handle);
int32_t dos_force_duplicate(uint16_t handle, uint16_t to);

/* INT 21h 5700h: the file's last write, packed as DTA_DATE and DTA_TIME. */
int32_t dos_get_file_time(uint16_t handle, uint16_t *date, uint16_t *time);

void dos_get_date(dos_date *date);
void dos_get_time(dos_time *time);

/* The byte at `offset` of the program's environment block (the PSP's word
 * 2Ch), or 0 past the block's end or when there is no block. */
uint8_t dos_environment_byte(uint16_t offset);

/* The real-mode segment of the program's data: the .COM's segment (DS),
 * or the image's segment in the DPMI build. */
uint16_t dos_data_segment(void);

/* The byte at `offset` of the program segment prefix (the command tail
 * at PSP_TAIL_LENGTH and PSP_TAIL). */
uint8_t dos_psp_byte(uint16_t offset);

/* INT 21h 4B00h, then 4Dh: runs the program `path` with the command tail
 * `tail` (at most DOS_TAIL_CHARACTERS characters, no CR) and the
 * program's environment, and returns its exit status (0-255), or minus the
 * DOS error code (file not found, not enough memory, ...).  The real-mode
 * build first shrinks its memory block to its 64 KB segment. */
int32_t dos_exec(const char *path, const char *tail);

/* INT 21h 4Ch: ends the program with `status`. */
__attribute__((noreturn)) void dos_exit(uint8_t status);

#ifdef __cplusplus
}
#endif

#endif
