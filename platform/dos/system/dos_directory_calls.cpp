// The low-level file functions' calls by name (os_calls.h): create-new,
// attributes, and the directories, the same registers in every DOS binding
// through its dos_int21_with_name (dos_int21.h).
#include "dos_int21.h"
#include "int21_regs.h"
#include "os_calls.h"

#include <platform/pc/dos.h>

namespace {

// Clears `regs` before filling it, so callers can pass an uninitialised block, and leaves in it
// the registers DOS returned. Unlike dos_int21_by_name, it lets the caller choose CX.
int32_t by_name(uint8_t function, uint8_t low, uint16_t cx, const char *path, interrupt_regs &regs)
{
    regs = {};
    regs.ax = dos_function(function, low);
    regs.cx = cx;
    return dos_int21_with_name(regs, path);
}

// For calls whose success carries no value: the AX that came back is dropped, so success is
// exactly 0 and errors stay negative.
int32_t zero_or_error(int32_t result) { return result < 0 ? result : 0; }

}  // namespace

extern "C" {

int32_t dos_create_with_attributes(const char *path, uint8_t attributes)
{
    interrupt_regs regs;
    return by_name(DOS_CREATE, 0, attributes, path, regs);
}

// Fails when the file already exists, where dos_create_with_attributes would truncate it; on
// success both return the new handle from AX.
int32_t dos_create_new(const char *path, uint8_t attributes)
{
    interrupt_regs regs;
    return by_name(DOS_CREATE_NEW, 0, attributes, path, regs);
}

int32_t dos_get_attributes(const char *path)
{
    interrupt_regs regs;
    const int32_t result = by_name(DOS_ATTRIBUTES, DOS_ATTRIBUTES_GET, 0, path, regs);
    // DOS answers in CX, not AX; widened from 16 unsigned bits, it cannot be mistaken for an
    // error.
    return result < 0 ? result : int32_t(regs.cx);
}

int32_t dos_set_attributes(const char *path, uint8_t attributes)
{
    interrupt_regs regs;
    return zero_or_error(by_name(DOS_ATTRIBUTES, DOS_ATTRIBUTES_SET, attributes, path, regs));
}

int32_t dos_make_directory(const char *path)
{
    interrupt_regs regs;
    return zero_or_error(by_name(DOS_MAKE_DIRECTORY, 0, 0, path, regs));
}

int32_t dos_remove_directory(const char *path)
{
    interrupt_regs regs;
    return zero_or_error(by_name(DOS_REMOVE_DIRECTORY, 0, 0, path, regs));
}

int32_t dos_change_directory(const char *path)
{
    interrupt_regs regs;
    return zero_or_error(by_name(DOS_CHANGE_DIRECTORY, 0, 0, path, regs));
}
}
