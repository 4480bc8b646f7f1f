// A scripted DOS in place of the calls the DOS runtime is built on (os_calls.h):
// writes are recorded, files live in memory (with handles, positions,
// read-only files, a disk that fills and an error to inject), the date and
// time calls answer from queues the test fills, the environment block is
// the bytes the test sets, and an exit fails the test.
#ifndef TESTS_RUNTIME_FAKE_DOS_H
#define TESTS_RUNTIME_FAKE_DOS_H

#include "os_calls.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fake_dos {

struct write_call {
    uint16_t handle;
    std::string bytes;
};

// Every dos_write since the last reset, in order.
extern std::vector<write_call> writes;

// When set, each write takes at most this many bytes (a full disk); a
// negative value refuses the call (carry set).
extern int32_t write_limit;
constexpr int32_t no_limit = INT32_MAX;

// Answers of dos_get_date and dos_get_time, taken from the front; a read
// past the end of a queue fails the test.
extern std::deque<dos_date> dates;
extern std::deque<dos_time> times;

// The environment block dos_environment_byte reads (0 past its end), and
// the highest offset read since the last reset (-1: none).
extern std::string environment;
extern int32_t environment_last_read;

// The files, by name as the program gives it.  A device's bytes are what
// its reads take, from the front; its position is always 0.
struct file {
    std::string bytes;
    bool read_only = false;
    uint8_t other_attributes = 0;  // hidden, system, archive
    uint16_t date = 0, time = 0;   // packed, as DTA_DATE and DTA_TIME
    bool device = false;
    bool nul = false;  // a device that is NUL, whose reads give zeros as DOSBox's do
};
extern std::map<std::string, file> files;

// The directories, by name as the program gives it, and the current one
// (as function 47h gives it: "" at the root); the current drive is C:.
extern std::set<std::string> directories;
extern std::string current_directory;

// Open handles (from 5 up): the file's name, DOS's position, the access.
// Handles 0 to 4 are the console's.
struct open_file {
    std::string name;
    uint32_t position;
    uint8_t access;
};
extern std::map<uint16_t, open_file> handles;
// Handles made by dup and dup2: the handle whose open file they share.
extern std::map<uint16_t, uint16_t> duplicates;

// The length of every dos_file_read and dos_file_write call on a file,
// in order.
extern std::vector<uint16_t> transfer_lengths;

// The bytes file writes may still add to the disk; past them a write
// takes what fits (a full disk).  dos_free_clusters counts them in
// clusters of 1 KB, and the drive of each call in free_space_drives (not
// in file_calls).
extern uint32_t disk_free;
extern std::vector<uint8_t> free_space_drives;

// When not 0, the next file call (open, create, read, write, seek, close,
// delete, rename, and the calls of the low-level functions) fails with
// this DOS error code and clears it.
extern uint8_t fail_next;

// Standard input (handle 0): what is left of its bytes, and whether it is
// the console, where a read gives one line at most, to its CR LF, as DOS's
// line editing does, or a redirected file.
extern std::string stdin_bytes;
extern bool stdin_is_console;

// Every file call's function (DOS_OPEN, DOS_READ, ...), in order.
extern std::vector<uint8_t> file_calls;

void reset();

// Everything written, concatenated.
std::string written();

}  // namespace fake_dos

#endif
