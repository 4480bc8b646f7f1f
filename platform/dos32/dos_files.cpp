// The runtime's DOS file calls in a DPMI client: INT 21h through the
// real-mode gateway (function 0300h; dos_int21.h's three, for the calls of
// dos_handle_calls.cpp and the rest of the system layer as well), the
// reads, writes, rename, the current directory and find-first.  A buffer that lies in conventional
// memory (the image: static data, the stack) goes to DOS by its real-mode
// address; any other (the heap in extended memory) passes through the
// transfer buffer, a buffer's worth at a time, and so do the names.
// Critical errors fail the call: the DPMI host answers INT 24h so while a
// client runs.
#include "dos_found_file.h"
#include "dos_int21.h"
#include "int21_regs.h"
#include "os_calls.h"
#include "transfer_buffer.h"

#include <platform/hw.h>
#include <platform/pc/cpu.h>
#include <platform/pc/dos.h>

namespace {

constexpr uint32_t real_mode_limit = 0x100000;  // the first megabyte
constexpr uint32_t paragraph_offset_mask = (1u << PARAGRAPH_SHIFT) - 1;
constexpr uint16_t rename_second_name = DOS_PATH_BYTES;  // offset in the transfer buffer
constexpr uint16_t find_first_dta = DOS_PATH_BYTES;      // after the name, within the least buffer
static_assert(DOS_PATH_BYTES + DTA_BYTES <= transfer_buffer_least_bytes, "find-first's DTA fits");

// Whether DOS can reach the bytes where they are; DS:DX for them if so.
bool reachable(const void *bytes, uint16_t length, interrupt_regs &regs)
{
    const uint32_t linear = window_address_of(bytes);
    if (linear >= real_mode_limit || real_mode_limit - linear < length)
        return false;
    regs.ds = uint16_t(linear >> PARAGRAPH_SHIFT);
    regs.dx = uint16_t(linear & paragraph_offset_mask);
    return true;
}

// A name into the transfer buffer at `offset`, its NUL included (the
// runtime has checked that it is shorter than DOS_PATH_BYTES).  A byte at a
// time, as it is measured: the binding calls nothing of the C library.
void copy_name(const transfer_buffer &buffer, uint16_t offset, const char *path)
{
    select_window();
    uint32_t to = buffer.linear + offset;
    do
        window_put8(to++, uint8_t(*path));
    while (*path++ != 0);
}

int32_t handle_call(uint8_t function, uint16_t handle, uint16_t length, interrupt_regs &regs)
{
    regs.ax = dos_function(function);
    regs.bx = handle;
    regs.cx = length;
    return dos_int21(regs);
}

}  // namespace

int32_t dos_int21(interrupt_regs &regs)
{
    if (call_real_interrupt(INT_DOS, &regs) != 0)
        return -DOS_ERR_GENERAL_FAILURE;
    return (regs.flags & FLAG_CARRY) ? -int32_t(regs.ax) : int32_t(regs.ax);
}

// The name at the transfer buffer's start.
int32_t dos_int21_with_name(interrupt_regs &regs, const char *path)
{
    const transfer_buffer *buffer = get_transfer_buffer();
    if (buffer == nullptr)
        return -DOS_ERR_NO_MEMORY;
    copy_name(*buffer, 0, path);
    regs.ds = buffer->segment;
    regs.dx = 0;
    return dos_int21(regs);
}

int32_t dos_int21_by_name(uint8_t function, uint8_t low, const char *path)
{
    interrupt_regs regs = {};
    regs.ax = dos_function(function, low);
    return dos_int21_with_name(regs, path);
}

extern "C" {

int32_t dos_file_write(uint16_t handle, const void *bytes, uint16_t length)
{
    interrupt_regs regs = {};
    if (reachable(bytes, length, regs))
        return handle_call(DOS_WRITE, handle, length, regs);
    const transfer_buffer *buffer = get_transfer_buffer();
    if (buffer == nullptr)
        return -DOS_ERR_NO_MEMORY;
    const char *from = static_cast<const char *>(bytes);
    select_window();
    uint32_t done = 0;
    while (done < length) {
        const uint16_t part = uint16_t(length - done < buffer->bytes ? length - done : buffer->bytes);
        window_copy_in(buffer->linear, from + done, part);
        regs = {};
        regs.ds = buffer->segment;
        const int32_t written = handle_call(DOS_WRITE, handle, part, regs);
        if (written < 0)
            return done > 0 ? int32_t(done) : written;
        done += uint32_t(written);
        if (written < part)
            break;
    }
    return int32_t(done);
}

int32_t dos_file_read(uint16_t handle, void *bytes, uint16_t length)
{
    interrupt_regs regs = {};
    if (reachable(bytes, length, regs))
        return handle_call(DOS_READ, handle, length, regs);
    const transfer_buffer *buffer = get_transfer_buffer();
    if (buffer == nullptr)
        return -DOS_ERR_NO_MEMORY;
    char *to = static_cast<char *>(bytes);
    select_window();
    uint32_t done = 0;
    while (done < length) {
        const uint16_t part = uint16_t(length - done < buffer->bytes ? length - done : buffer->bytes);
        regs = {};
        regs.ds = buffer->segment;
        const int32_t got = handle_call(DOS_READ, handle, part, regs);
        if (got < 0)
            return done > 0 ? int32_t(done) : got;
        window_copy_out(to + done, buffer->linear, uint32_t(got));
        done += uint32_t(got);
        if (got < part)
            break;
    }
    return int32_t(done);
}

// DOS writes the directory at the transfer buffer's start.
int32_t dos_current_directory(uint8_t drive, char *path)
{
    const transfer_buffer *buffer = get_transfer_buffer();
    if (buffer == nullptr)
        return -DOS_ERR_NO_MEMORY;
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_DIRECTORY);
    regs.dx = drive;
    regs.ds = buffer->segment;
    const int32_t result = dos_int21(regs);
    if (result < 0)
        return result;
    select_window();
    window_copy_out(path, buffer->linear, DOS_DIRECTORY_BYTES);
    path[DOS_DIRECTORY_BYTES - 1] = '\0';
    return 0;
}

// The DTA for the call is the transfer buffer's second name slot (the name
// is at its start); the program's real-mode DTA is put back after.
int32_t dos_find_first(const char *path, uint8_t attributes, dos_found_file *found)
{
    const transfer_buffer *buffer = get_transfer_buffer();
    if (buffer == nullptr)
        return -DOS_ERR_NO_MEMORY;
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_GET_DTA);
    dos_int21(regs);
    const uint16_t program_dta_segment = regs.es;
    const uint16_t program_dta_offset = regs.bx;
    regs = {};
    regs.ax = dos_function(DOS_SET_DTA);
    regs.ds = buffer->segment;
    regs.dx = find_first_dta;
    dos_int21(regs);
    regs = {};
    regs.ax = dos_function(DOS_FIND_FIRST);
    regs.cx = attributes;
    const int32_t result = dos_int21_with_name(regs, path);
    regs = {};
    regs.ax = dos_function(DOS_SET_DTA);
    regs.ds = program_dta_segment;
    regs.dx = program_dta_offset;
    dos_int21(regs);
    if (result < 0)
        return result;
    uint8_t dta[DTA_BYTES];
    select_window();
    window_copy_out(dta, buffer->linear + find_first_dta, DTA_BYTES);
    dos_found_file_from_dta(dta, found);
    return 0;
}

int32_t dos_rename(const char *from, const char *to)
{
    const transfer_buffer *buffer = get_transfer_buffer();
    if (buffer == nullptr)
        return -DOS_ERR_NO_MEMORY;
    copy_name(*buffer, 0, from);
    copy_name(*buffer, rename_second_name, to);
    interrupt_regs regs = {};
    regs.ax = dos_function(DOS_RENAME);
    regs.ds = regs.es = buffer->segment;
    regs.di = rename_second_name;
    const int32_t result = dos_int21(regs);
    return result < 0 ? result : 0;
}
}
