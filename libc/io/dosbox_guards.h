/*
 * Two faults of DOSBox's file functions the read and write paths (libc/io,
 * libc/stdio) step around, with one DOS call per handle each:
 *
 * On a disk with no free cluster, INT 21h 40h to a file of 0 bytes says it
 * took every byte and puts the first cluster's worth where cluster 0
 * points, in the root directory's last sectors.  So before a handle's first
 * write the drive's free clusters are asked for (INT 21h 36h, the drive
 * from the name at the open); with none, a disk file of 0 bytes is not
 * written at all: ENOSPC.
 *
 * INT 21h 3Fh from the NUL device gives as many zero bytes as asked, where
 * DOS gives 0, the end of the file.  So a handle's first read asks IOCTL
 * 4400h whether it is NUL, and every read from it then gives 0.
 */
#ifndef DOS_RUNTIME_IO_DOSBOX_GUARDS_H
#define DOS_RUNTIME_IO_DOSBOX_GUARDS_H

#include <stdint.h>

/* The drive a name is on, as INT 21h 36h counts: 1 for A:, 0 (the current
 * drive) for a name without one. */
uint8_t name_drive(const char *path);

/* Whether a write to `handle`, on `drive`, would find no room: no cluster
 * is free and the handle is a disk file of 0 bytes.  One DOS call when the
 * disk has room; an error in asking lets the write go on (DOS reports it). */
bool first_write_finds_no_cluster(uint16_t handle, uint8_t drive);

/* Whether the device information word (INT 21h 4400h, negative for an
 * error) says the NUL device. */
bool is_nul_device(int32_t device_information);

#endif
