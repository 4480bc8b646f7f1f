#!/usr/bin/env python3
"""Writes an empty, formatted 360 KB FAT12 floppy image (a boot sector with
its BIOS parameter block, two FATs, an empty root directory), for a test
that needs a disk that fills up.

usage: make_floppy.py IMAGE
"""
import struct
import sys

SECTOR = 512
SECTORS = 720            # 40 tracks x 2 heads x 9 sectors
SECTORS_PER_CLUSTER = 2
RESERVED = 1
FATS = 2
ROOT_ENTRIES = 112
SECTORS_PER_FAT = 2
MEDIA = 0xFD             # 360 KB, double-sided
SECTORS_PER_TRACK = 9
HEADS = 2


def boot_sector():
    sector = bytearray(SECTOR)
    sector[0:3] = b"\xEB\x3C\x90"  # JMP over the parameters, NOP
    sector[3:11] = b"GFX13   "
    struct.pack_into("<HBHBHHBHHHI", sector, 11, SECTOR, SECTORS_PER_CLUSTER, RESERVED, FATS,
                     ROOT_ENTRIES, SECTORS, MEDIA, SECTORS_PER_FAT, SECTORS_PER_TRACK, HEADS, 0)
    sector[0x3E] = 0xF4  # HLT: not a boot disk
    sector[510:512] = b"\x55\xAA"
    return sector


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    image = bytearray(SECTORS * SECTOR)
    image[0:SECTOR] = boot_sector()
    for fat in range(FATS):
        start = (RESERVED + fat * SECTORS_PER_FAT) * SECTOR
        image[start:start + 3] = bytes([MEDIA, 0xFF, 0xFF])  # clusters 0 and 1 reserved
    with open(sys.argv[1], "wb") as f:
        f.write(image)


main()
