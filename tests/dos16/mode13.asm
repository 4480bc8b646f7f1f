; MODE13.COM - sets video mode 13h and exits with status 0: a program that
; leaves the display in graphics, against which MODECHK.COM is checked.

        cpu     8086
        org     100h

%include "bios.inc"
%include "dos.inc"

        mov     ax, (VIDEO_SET_MODE << 8) | VIDEO_MODE_13H
        int     INT_VIDEO_BIOS
        mov     ax, DOS_EXIT << 8
        int     INT_DOS
