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

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fake_dos {

// Holds one in-memory DOS as global state, which a test fills, runs the code under test against,
// and then inspects. A typical file call first passes through injected(), which logs it and may
// make it fail, then resolves its handle with find() and works on the entry of `files` under that
// name. Failures come back as negated DOS error codes, successes as 0, a handle, a count or flags.
// Dates and times are consumed from queues, so their order in the script matters. Nothing is
// cleared between tests except by reset().
std::vector<write_call> writes;
int32_t write_limit = no_limit;
std::deque<dos_date> dates;
std::deque<dos_time> times;
std::string environment;
int32_t environment_last_read = -1;
std::map<std::string, file> files;
std::map<uint16_t, open_file> handles;
std::map<uint16_t, uint16_t> duplicates;
std::vector<uint16_t> transfer_lengths;
std::set<std::string> directories;
std::string current_directory;
// Effectively unlimited until a test lowers it; write_file takes off the bytes by which a file
// grows.
uint32_t disk_free = UINT32_MAX;
std::vector<uint8_t> free_space_drives;
uint8_t fail_next;
std::string stdin_bytes;
bool stdin_is_console;
std::vector<uint8_t> file_calls;

// Puts back the same starting values as the definitions above, so a test that calls it first sees
// nothing of the one before, not even a pending fail_next.
void reset()
{
    files.clear();
    handles.clear();
    duplicates.clear();
    transfer_lengths.clear();
    directories.clear();
    current_directory.clear();
    disk_free = UINT32_MAX;
    free_space_drives.clear();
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

// Joins console and file writes in call order, whatever their handles; a write cut short
// contributes just the bytes that were taken.
std::string written()
{
    std::string all;
    for (const write_call &w : writes)
        all += w.bytes;
    return all;
}

namespace {

// Handles 0 to 4 have no entry in `handles` to begin with, so the calls that accept them treat
// them separately.
constexpr uint16_t first_file_handle = 5;

// The injected failure, if any, of a call to `function`.
int32_t injected(uint8_t function)
{
    // Logged before the outcome is known, so file_calls also holds the calls that fail.
    file_calls.push_back(function);
    const int32_t error = fail_next;
    // Cleared on use, so one setting fails one call. With nothing pending the result is 0, which
    // callers read as "go on".
    fail_next = 0;
    return -error;
}

// One step through `duplicates` is enough, because the duplicating calls store the original handle
// and not another duplicate. The result points into the map entry, so a move of the position is
// shared by all handles of that open file.
open_file *find(uint16_t handle)
{
    auto duplicate = duplicates.find(handle);
    if (duplicate != duplicates.end())
        handle = duplicate->second;
    auto it = handles.find(handle);
    return it == handles.end() ? nullptr : &it->second;
}

bool handle_taken(uint16_t handle) { return handles.count(handle) || duplicates.count(handle); }

// Gives the lowest number from 5 up that is in neither map: with 5 and 7 taken the answer is 6,
// and a closed handle's number is used again.
uint16_t free_handle()
{
    uint16_t handle = first_file_handle;
    while (handle_taken(handle))
        handle++;
    return handle;
}

// The entry keeps the file's name, not its bytes: two opens of one file see the same contents but
// each has its own position, starting at 0.
int32_t new_handle(const std::string &name, uint8_t access)
{
    const uint16_t handle = free_handle();
    handles[handle] = {name, 0, access};
    return handle;
}

int32_t read_stdin(char *bytes, uint16_t length)
{
    size_t taken = std::min<size_t>(length, stdin_bytes.size());
    if (stdin_is_console) {
        const size_t line_end = stdin_bytes.find("\r\n");
        // The line's CR LF counts as part of it: "ab", CR, LF, "cd" read with length 128 gives 4
        // bytes and leaves "cd" for the next read. A shorter length still wins, and without a CR
        // LF all that is left may be taken.
        if (line_end != std::string::npos)
            taken = std::min(taken, line_end + 2);
    }
    stdin_bytes.copy(bytes, taken);
    // What was read is gone from the front, so stdin_bytes shows a test what the program has not
    // yet consumed.
    stdin_bytes.erase(0, taken);
    return int32_t(taken);
}

// Returns the number of bytes taken, which on a full disk is less than the length and is not an
// error. The position moves on by the same number.
int32_t write_file(open_file &f, const char *bytes, uint16_t length)
{
    if (f.access == DOS_OPEN_READ)
        return -DOS_ERR_ACCESS_DENIED;
    transfer_lengths.push_back(length);
    // A device accepts everything and stores nothing; its `bytes` are input for reads, so a write
    // must not add to them.
    if (files[f.name].device)
        return length;
    std::string &contents = files[f.name].bytes;
    // The file is made to end at the position, which lengthens it with zeros if the position lies
    // past the end. The position and disk_free stay as they are.
    if (length == 0) {
        contents.resize(f.position);
        return 0;
    }
    // A write after a seek past the end first fills the gap with zeros. This comes before the
    // growth is worked out, so the gap is not charged to disk_free.
    if (contents.size() < f.position)
        contents.resize(f.position, '\0');
    // Only bytes past the present end need space; overwriting is free. With 10 bytes in the file,
    // position 8 and length 6, growth is 4.
    const uint32_t growth =
        f.position + length > contents.size() ? uint32_t(f.position + length - contents.size()) : 0;
    uint16_t taken = length;
    // Drops the part of the growth that does not fit: in that example, with disk_free 1, taken is
    // 6 - (4 - 1) = 3 and the file ends at 11 bytes.
    if (growth > disk_free)
        taken = uint16_t(length - (growth - disk_free));
    disk_free -= growth > disk_free ? disk_free : growth;
    // The count of replaced bytes stops at the file's end, so the rest of the new bytes is
    // appended: 2 replaced by 3 in the example.
    contents.replace(f.position, std::min<size_t>(taken, contents.size() - f.position), bytes, taken);
    f.position += taken;
    return taken;
}

}  // namespace

}  // namespace fake_dos

extern "C" {

// This call does not touch file_calls or fail_next; write_limit is its own way to fail.
int32_t dos_write(uint16_t handle, const void *bytes, uint16_t length)
{
    using namespace fake_dos;
    if (write_limit < 0)
        return -1;
    // The limit holds for each call, not in total: with a limit of 3, two writes of 5 bytes take 3
    // each.
    const uint16_t taken = length < write_limit ? length : uint16_t(write_limit);
    writes.push_back({handle, std::string(static_cast<const char *>(bytes), taken)});
    return taken;
}

int32_t dos_file_write(uint16_t handle, const void *bytes, uint16_t length)
{
    using namespace fake_dos;
    // Console writes are handed over before injected(), so they are not in file_calls and a
    // pending fail_next waits for a later call. Here write_limit applies instead of disk_free.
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
    // Recorded under the handle the caller used, even if it is a duplicate. Truncating writes and
    // failures leave no entry.
    if (taken > 0)
        writes.push_back({handle, std::string(static_cast<const char *>(bytes), size_t(taken))});
    return taken;
}

int32_t dos_file_read(uint16_t handle, void *bytes, uint16_t length)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_READ))
        return error;
    // Standard input has no open_file, so it is served before find(), and its reads are not in
    // transfer_lengths.
    if (handle == DOS_STDIN)
        return read_stdin(static_cast<char *>(bytes), length);
    open_file *f = find(handle);
    if (f == nullptr)
        return -DOS_ERR_INVALID_HANDLE;
    if (f->access == DOS_OPEN_WRITE)
        return -DOS_ERR_ACCESS_DENIED;
    transfer_lengths.push_back(length);
    // Tested before `device`, since NUL fills the whole buffer and never runs out, while another
    // device gives just what is pending.
    if (files[f->name].nul) {
        std::fill_n(static_cast<char *>(bytes), length, '\0');
        return length;
    }
    if (files[f->name].device) {
        std::string &pending = files[f->name].bytes;
        const size_t taken = std::min<size_t>(length, pending.size());
        pending.copy(static_cast<char *>(bytes), taken);
        pending.erase(0, taken);
        return int32_t(taken);
    }
    const std::string &contents = files[f->name].bytes;
    // At or past the end a read gives 0 bytes, not an error; this also keeps the subtraction below
    // from wrapping after a seek beyond the end.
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
    // A missing file is reported ahead of a bad access code, and both ahead of the read-only
    // check.
    if (access > DOS_OPEN_READ_WRITE)
        return -DOS_ERR_INVALID_ACCESS;
    if (access != DOS_OPEN_READ && it->second.read_only)
        return -DOS_ERR_ACCESS_DENIED;
    return new_handle(path, access);
}

int32_t dos_create(const char *path) { return dos_create_with_attributes(path, 0); }

int32_t dos_create_with_attributes(const char *path, uint8_t attributes)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_CREATE))
        return error;
    auto it = files.find(path);
    if (it != files.end() && it->second.read_only)
        return -DOS_ERR_ACCESS_DENIED;
    if (directories.count(path))
        return -DOS_ERR_ACCESS_DENIED;
    // Attributes count only for a file that is new here, and just the read-only bit is kept. An
    // existing file is emptied but keeps its own attributes.
    if (it == files.end())
        files[path].read_only = attributes & DOS_ATTRIBUTE_READ_ONLY;
    files[path].bytes.clear();
    // The handle can write even if the file was just created read-only; that attribute is checked
    // on later opens, not on this handle.
    return new_handle(path, DOS_OPEN_READ_WRITE);
}

int32_t dos_create_new(const char *path, uint8_t attributes)
{
    using namespace fake_dos;
    if (files.count(path) || directories.count(path)) {
        // Logged by hand because this path does not reach injected(), so a pending fail_next is
        // left for the next call.
        file_calls.push_back(DOS_CREATE_NEW);
        return -DOS_ERR_FILE_EXISTS;
    }
    const int32_t handle = dos_create_with_attributes(path, attributes);
    // The shared code has just logged DOS_CREATE; replacing that entry keeps it one call in the
    // log, under the function actually asked for. The entry exists even if the creation failed.
    file_calls.back() = DOS_CREATE_NEW;
    return handle;
}

int32_t dos_close(uint16_t handle)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_CLOSE))
        return error;
    // Closing a duplicate removes just that number and leaves the open file in place for the
    // others.
    if (duplicates.erase(handle))
        return 0;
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
    if (files[f->name].device) {
        *position = 0;
        return 0;
    }
    const uint32_t base = origin == DOS_SEEK_START ? 0
        : origin == DOS_SEEK_CURRENT               ? f->position
                                                   : uint32_t(files[f->name].bytes.size());
    // A negative offset works through the wrap: from position 10, -4 gives 6. The result is not
    // limited to the file's size; reads there give 0 bytes and writes fill the gap.
    f->position = base + uint32_t(offset);  // DOS's arithmetic: modulo 2^32
    *position = f->position;
    return 0;
}

int32_t dos_device_info(uint16_t handle)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_IOCTL))
        return error;
    constexpr int32_t console =
        DOS_DEVICE_IS_DEVICE | DOS_DEVICE_IS_CONSOLE_INPUT | DOS_DEVICE_IS_CONSOLE_OUTPUT;
    if (handle == DOS_STDIN)
        return stdin_is_console ? console : 0;
    if (handle == DOS_STDOUT || handle == DOS_STDERR)
        return console;
    if (handle < first_file_handle)
        return DOS_DEVICE_IS_DEVICE;  // AUX, PRN
    open_file *f = find(handle);
    if (f == nullptr)
        return -DOS_ERR_INVALID_HANDLE;
    if (files[f->name].nul)
        return DOS_DEVICE_IS_DEVICE | DOS_DEVICE_IS_NUL;
    // For a file on disk the answer is the drive number with the device bit clear, which is how a
    // caller tells the two apart.
    return files[f->name].device ? console : dos_get_drive();
}

int32_t dos_free_clusters(uint8_t drive)
{
    using namespace fake_dos;
    free_space_drives.push_back(drive);
    if (drive > 26)
        return -DOS_ERR_INVALID_DRIVE;
    constexpr uint32_t cluster_bytes = 1024, most = 0xFFFF;
    // Rounded up, so any space left shows as at least one cluster: 1 byte gives 1, 1025 give 2.
    // Larger counts are capped at 0xFFFF, as the starting disk_free is.
    const uint32_t clusters = disk_free / cluster_bytes + (disk_free % cluster_bytes != 0);
    return int32_t(clusters < most ? clusters : most);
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
    // Also refuses a rename of a file to its own name, since that name exists.
    if (files.count(to))
        return -DOS_ERR_ACCESS_DENIED;
    // Adding to a std::map leaves `it` valid, so the entry can be copied before the old name is
    // erased.
    files[to] = it->second;
    files.erase(from);
    return 0;
}

namespace {

// Rebuilds the attribute byte from the two fields dos_set_attributes splits it into.
uint8_t attributes_of(const fake_dos::file &f)
{
    return uint8_t((f.read_only ? DOS_ATTRIBUTE_READ_ONLY : 0) | f.other_attributes);
}

}  // namespace

int32_t dos_get_attributes(const char *path)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_ATTRIBUTES))
        return error;
    if (directories.count(path))
        return DOS_ATTRIBUTE_DIRECTORY;
    auto it = files.find(path);
    return it == files.end() ? -DOS_ERR_FILE_NOT_FOUND : attributes_of(it->second);
}

int32_t dos_set_attributes(const char *path, uint8_t attributes)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_ATTRIBUTES))
        return error;
    auto it = files.find(path);
    // One test covers both refusals, and a missing file wins over forbidden bits. Directories are
    // not in `files`, so they count as not found here.
    if (it == files.end() || (attributes & (DOS_ATTRIBUTE_DIRECTORY | DOS_ATTRIBUTE_VOLUME)))
        return it == files.end() ? -DOS_ERR_FILE_NOT_FOUND : -DOS_ERR_ACCESS_DENIED;
    it->second.read_only = attributes & DOS_ATTRIBUTE_READ_ONLY;
    it->second.other_attributes = uint8_t(attributes & ~DOS_ATTRIBUTE_READ_ONLY);
    return 0;
}

int32_t dos_make_directory(const char *path)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_MAKE_DIRECTORY))
        return error;
    if (files.count(path) || directories.count(path))
        return -DOS_ERR_ACCESS_DENIED;
    directories.insert(path);
    return 0;
}

int32_t dos_remove_directory(const char *path)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_REMOVE_DIRECTORY))
        return error;
    return directories.erase(path) ? 0 : -DOS_ERR_PATH_NOT_FOUND;
}

int32_t dos_change_directory(const char *path)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_CHANGE_DIRECTORY))
        return error;
    if (!directories.count(path))
        return -DOS_ERR_PATH_NOT_FOUND;
    current_directory = path;
    return 0;
}

// Counts from 0 for A:, so 2 is C:. dos_current_directory counts from 1, with 0 for the current
// drive, and there C: is 3.
uint8_t dos_get_drive(void) { return 2; }

// Drive 0 (the current one) and C: have the current directory; A: to Z:
// are there, with their roots current; past Z: is "invalid drive".
int32_t dos_current_directory(uint8_t drive, char *path)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_GET_DIRECTORY))
        return error;
    if (drive > 26)
        return -DOS_ERR_INVALID_DRIVE;
    const std::string answer = drive == 0 || drive == 3 ? current_directory : "";
    snprintf(path, DOS_DIRECTORY_BYTES, "%s", answer.c_str());
    return 0;
}

// A file or directory by its exact name; hidden and system files only when
// asked for, as DOS finds them.
int32_t dos_find_first(const char *path, uint8_t attributes, dos_found_file *found)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_FIND_FIRST))
        return error;
    *found = {};
    const std::string name = path;
    // Keeps what follows the last backslash or colon: "C:\DIR\A.TXT" gives "A.TXT". With neither,
    // find_last_of gives npos, and npos + 1 is 0, so the whole name is used.
    snprintf(found->name, sizeof found->name, "%s", name.substr(name.find_last_of("\\:") + 1).c_str());
    if (directories.count(path) && (attributes & DOS_ATTRIBUTE_DIRECTORY)) {
        found->attributes = DOS_ATTRIBUTE_DIRECTORY;
        return 0;
    }
    auto it = files.find(path);
    const uint8_t hidden = DOS_ATTRIBUTE_HIDDEN | DOS_ATTRIBUTE_SYSTEM;
    // Each hidden or system bit the file has must also be in the request: a file with both is not
    // found if only hidden is asked for. Other attributes do not hinder a match.
    if (it == files.end() || it->second.device || (it->second.other_attributes & hidden & ~attributes))
        return -DOS_ERR_NO_MORE_FILES;
    found->attributes = attributes_of(it->second);
    found->size = uint32_t(it->second.bytes.size());
    found->date = it->second.date;
    found->time = it->second.time;
    return 0;
}

int32_t dos_duplicate(uint16_t handle)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_DUPLICATE))
        return error;
    auto duplicate = duplicates.find(handle);
    // Resolved to the original first, so a duplicate of a duplicate refers straight to the open
    // file, as find() needs.
    const uint16_t original = duplicate != duplicates.end() ? duplicate->second : handle;
    if (!handles.count(original))
        return -DOS_ERR_INVALID_HANDLE;
    const uint16_t made = free_handle();
    duplicates[made] = original;
    return made;
}

int32_t dos_force_duplicate(uint16_t handle, uint16_t to)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_FORCE_DUPLICATE))
        return error;
    auto duplicate = duplicates.find(handle);
    const uint16_t original = duplicate != duplicates.end() ? duplicate->second : handle;
    if (!handles.count(original))
        return -DOS_ERR_INVALID_HANDLE;
    // Whatever `to` had open itself is dropped, and from here on the number stands for the other
    // file. `to` may be below 5, unlike the numbers free_handle() gives.
    handles.erase(to);
    duplicates[to] = original;
    return 0;
}

int32_t dos_get_file_time(uint16_t handle, uint16_t *date, uint16_t *time)
{
    using namespace fake_dos;
    if (const int32_t error = injected(DOS_FILE_TIME))
        return error;
    open_file *f = find(handle);
    if (f == nullptr)
        return -DOS_ERR_INVALID_HANDLE;
    *date = files[f->name].date;
    *time = files[f->name].time;
    // The values are those the test set; writing to a file does not change them.
    return 0;
}

void dos_get_date(dos_date *date)
{
    if (fake_dos::dates.empty()) {
        // The failure does not stop the test, so a fixed valid date is filled in and the caller
        // does not go on with an unset one.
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
    // Noted before the bounds check, so reads past the end show too: in a block of 100 bytes,
    // reading the 0 that follows it records offset 100.
    if (offset > environment_last_read)
        environment_last_read = offset;
    return offset < environment.size() ? uint8_t(environment[offset]) : 0;
}

void dos_exit(uint8_t status)
{
    ADD_FAILURE() << "dos_exit(" << int(status) << ") reached in a host test";
    // The real call does not return, so neither may this one; the abort ends the whole test
    // program, after the failure has been reported.
    std::abort();
}
}
