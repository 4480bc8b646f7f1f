// The scripted DOS of fake_dos.h: the file handle calls, dos_get_date,
// dos_get_time, dos_environment_byte and dos_exit for the runtime's host
// tests, in place of the bindings' dos.cpp, dos_files.cpp and
// environment.cpp and the runtime's dos_date_time.cpp.  The files behave as
// DOS's do: a write of 0 bytes cuts the file at the position, a read-only
// file refuses write access with "access denied", and so does a rename
// onto an existing name.
#include "fake_dos.h"

#include <platform/pc/dos.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace fake_dos {

std::vector<write_call> writes;
int32_t write_limit = no_limit;
std::deque<dos_date> dates;
std::deque<dos_time> times;
std::string environment;
int32_t environment_last_read = -1;
std::map<std::string, file> files;
std::map<uint16_t, open_file> handles;
uint32_t disk_free = UINT32_MAX;
uint8_t fail_next;
std::string stdin_bytes;
bool stdin_is_console;
std::vector<uint8_t> file_calls;

void reset()
{
    files.clear();
    handles.clear();
    disk_free = UINT32_MAX;
    fail_next = 0;
    file_calls.clear();
    stdin_bytes.clear();
    stdin_is_console = false;
    writes.clear();
    write_limit = no_limit;
    dates.clear();
    times.clear();
    environment.clear();
    environment_last_read = -1;
}

std::string written()
{
    std::string all;
    for (const write_call &w : writes)
        all += w.bytes;
    return all;
}

namespace {

constexpr uint16_t first_file_handle = 5;

// The injected failure, if any, of a call to `function`.
int32_t injected(uint8_t function)
{
    file_calls.push_back(function);
    const int32_t error = fail_next;
    fail_next = 0;
    return -error;
}

open_file *find(uint16_t handle)
{
    auto it = handles.find(handle);
    return it == handles.end() ? nullptr : &it->second;
}

int32_t new_handle(const std::string &name, uint8_t access)
{
    uint16_t handle = first_file_handle;
    while (handles.count(handle))
        handle++;
    handles[handle] = {name, 0, access};
    return handle;
}

int32_t read_stdin(char *bytes, uint16_t length)
{
    size_t taken = std::min<size_t>(length, stdin_bytes.size());
    if (stdin_is_console) {
        const size_t line_end = stdin_bytes.find("\r\n");
        if (line_end != std::string::npos)
            taken = std::min(taken, line_end + 2);
    }
    stdin_bytes.copy(bytes, taken);
    stdin_bytes.erase(0, taken);
    return int32_t(taken);
}

int32_t write_file(open_file &f, const char *bytes, uint16_t length)
{
    if (f.access == DOS_OPEN_READ)
        return -DOS_ERR_ACCESS_DENIED;
    std::string &contents = files[f.name].bytes;
    if (length == 0) {
        contents.resize(f.position);
        return 0;
    }
    if (contents.size() < f.position)
        contents.resize(f.position, '\0');
    const uint32_t growth =
        f.position + length > contents.size() ? uint32_t(f.position + length - contents.size()) : 0;
    uint16_t taken = length;
    if (growth > disk_free)
        taken = uint16_t(length - (growth - disk_free));
    disk_free -= growth > disk_free ? disk_free : growth;
    contents.replace(f.position, std::min<size_t>(taken, contents.size() - f.position), bytes, taken);
    f.position += taken;
    return taken;
}

}  // namespace

}  // namespace fake_dos

extern "C" {

int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length)
{
    using namespace fake_dos;
    if (write_limit < 0)
        return -1;
    const uint16_t taken = length < write_limit ? length : uint16_t(write_limit);
    writes.push_back({handle, std::string(static_cast<const char *>(bytes), taken)});
    return taken;
}

int32_t dos_file_write(uint16_t handle, const void *bytes, uint16_t length)
{
    using namespace fake_dos;
    if (handle < first_file_handle) {
        const int32_t taken = dos_write(handle, bytes, length);
        return taken < 0 ? -DOS_ERR_INVALID_HANDLE : taken;
    }
    if (const int32_t error = injected(DOS_WRITE))
        return error;
    open_file *f = find(handle);
    if (f == nullptr)
        return -DOS_ERR_INVALID_HANDLE;
    const int32_t taken = write_file(*f, static_cast<const char *>(bytes), length);
    if (taken > 0)
        writes.push_back({handle, std::string(static_cast<const char *>(bytes), size_t(taken))});
    return taken;
}

int32_t dos_file_read(uint16_t handle, void *bytes, uint16_t length)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_READ))
        return error;
    if (handle == DOS_STDIN)
        return read_stdin(static_cast<char *>(bytes), length);
    open_file *f = find(handle);
    if (f == nullptr)
        return -DOS_ERR_INVALID_HANDLE;
    if (f->access == DOS_OPEN_WRITE)
        return -DOS_ERR_ACCESS_DENIED;
    const std::string &contents = files[f->name].bytes;
    if (f->position >= contents.size())
        return 0;
    const size_t taken = std::min<size_t>(length, contents.size() - f->position);
    contents.copy(static_cast<char *>(bytes), taken, f->position);
    f->position += uint32_t(taken);
    return int32_t(taken);
}

int32_t dos_open(const char *path, uint8_t access)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_OPEN))
        return error;
    auto it = files.find(path);
    if (it == files.end())
        return -DOS_ERR_FILE_NOT_FOUND;
    if (access > DOS_OPEN_READ_WRITE)
        return -DOS_ERR_INVALID_ACCESS;
    if (access != DOS_OPEN_READ && it->second.read_only)
        return -DOS_ERR_ACCESS_DENIED;
    return new_handle(path, access);
}

int32_t dos_create(const char *path)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_CREATE))
        return error;
    auto it = files.find(path);
    if (it != files.end() && it->second.read_only)
        return -DOS_ERR_ACCESS_DENIED;
    files[path].bytes.clear();
    return new_handle(path, DOS_OPEN_READ_WRITE);
}

int32_t dos_close(uint16_t handle)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_CLOSE))
        return error;
    return handles.erase(handle) ? 0 : -DOS_ERR_INVALID_HANDLE;
}

int32_t dos_seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t *position)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_SEEK))
        return error;
    open_file *f = find(handle);
    if (f == nullptr)
        return -DOS_ERR_INVALID_HANDLE;
    const uint32_t base = origin == DOS_SEEK_START ? 0
        : origin == DOS_SEEK_CURRENT               ? f->position
                                                   : uint32_t(files[f->name].bytes.size());
    f->position = base + uint32_t(offset);  // DOS's arithmetic: modulo 2^32
    *position = f->position;
    return 0;
}

int32_t dos_device_info(uint16_t handle)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_IOCTL))
        return error;
    if (handle == DOS_STDIN)
        return stdin_is_console ? DOS_DEVICE_IS_DEVICE | DOS_DEVICE_IS_CONSOLE_INPUT : 0;
    if (handle < first_file_handle)
        return DOS_DEVICE_IS_DEVICE;
    return find(handle) ? 0 : -DOS_ERR_INVALID_HANDLE;
}

int32_t dos_delete(const char *path)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_DELETE))
        return error;
    auto it = files.find(path);
    if (it == files.end())
        return -DOS_ERR_FILE_NOT_FOUND;
    if (it->second.read_only)
        return -DOS_ERR_ACCESS_DENIED;
    files.erase(it);
    return 0;
}

int32_t dos_rename(const char *from, const char *to)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_RENAME))
        return error;
    auto it = files.find(from);
    if (it == files.end())
        return -DOS_ERR_FILE_NOT_FOUND;
    if (files.count(to))
        return -DOS_ERR_ACCESS_DENIED;
    files[to] = it->second;
    files.erase(from);
    return 0;
}

void dos_get_date(dos_date *date)
{
    if (fake_dos::dates.empty()) {
        ADD_FAILURE() << "dos_get_date called more often than scripted";
        *date = dos_date{1980, 1, 1};
        return;
    }
    *date = fake_dos::dates.front();
    fake_dos::dates.pop_front();
}

void dos_get_time(dos_time *time)
{
    if (fake_dos::times.empty()) {
        ADD_FAILURE() << "dos_get_time called more often than scripted";
        *time = dos_time{0, 0, 0, 0};
        return;
    }
    *time = fake_dos::times.front();
    fake_dos::times.pop_front();
}

uint8_t dos_environment_byte(uint16_t offset)
{
    using namespace fake_dos;
    if (offset > environment_last_read)
        environment_last_read = offset;
    return offset < environment.size() ? uint8_t(environment[offset]) : 0;
}

void dos_exit(uint8_t status)
{
    ADD_FAILURE() << "dos_exit(" << int(status) << ") reached in a host test";
    std::abort();
}
}
