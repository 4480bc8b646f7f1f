// The GDB Remote Serial Protocol as a DOS program's stub speaks it: packets
// ($data#checksum, acknowledged with + or -) on a serial line, the
// commands of one stopped i386 program, and the stop replies.  Pure C++
// over two small interfaces, so that the same code runs in both DOS
// builds and on Linux over a fake line (tests/gdb).
#ifndef DEBUG_GDB_STUB_REMOTE_PROTOCOL_H
#define DEBUG_GDB_STUB_REMOTE_PROTOCOL_H

#include <stdint.h>

namespace gdb_stub {

// The i386's registers in the order of gdb's 'g' packet, 32 bits each.
enum register_number {
    REG_EAX,
    REG_ECX,
    REG_EDX,
    REG_EBX,
    REG_ESP,
    REG_EBP,
    REG_ESI,
    REG_EDI,
    REG_EIP,
    REG_EFLAGS,
    REG_CS,
    REG_SS,
    REG_DS,
    REG_ES,
    REG_FS,
    REG_GS,
    REGISTER_COUNT
};

// The byte stream to gdb.  receive waits for a byte.
class serial_line {
public:
    virtual int receive() = 0;
    virtual void send(uint8_t byte) = 0;
};

// The stopped program: its registers, its memory (false for an address it
// cannot reach, which must not fault) and the debug registers.
class program_state {
public:
    uint32_t registers[REGISTER_COUNT];
    virtual bool read_memory(uint32_t address, uint8_t *bytes, uint32_t count) = 0;
    virtual bool write_memory(uint32_t address, const uint8_t *bytes, uint32_t count) = 0;
    virtual bool set_hardware_breakpoint(uint32_t address) = 0;    // false: none free
    virtual bool clear_hardware_breakpoint(uint32_t address) = 0;  // false: none there
};

// The signals gdb knows the stops by (its own numbering, as on Linux).
enum stop_signal : uint8_t {
    SIGNAL_NONE = 0,
    SIGNAL_INT = 2,
    SIGNAL_ILL = 4,
    SIGNAL_TRAP = 5,
    SIGNAL_FPE = 8,
    SIGNAL_SEGV = 11,
};

// What the program does when gdb lets it go.
enum class resumption {
    run,          // on from EIP
    step,         // one instruction (the trap flag)
    pass_signal,  // the stop's fault goes to the handler it had without gdb
    kill,         // ended at gdb's request
    detach,       // on from EIP, with gdb gone
};

// Why the program stopped, beyond the signal: a stop reply's reason.
enum class stop_kind { other, software_breakpoint, hardware_breakpoint };

constexpr unsigned PACKET_BYTES = 1024;  // the longest packet taken, as qSupported says
constexpr unsigned SOFTWARE_BREAKPOINTS = 32;

class session {
public:
    session(serial_line &line, program_state &program)
        : line_(line)
        , program_(program)
    { }

    // The program stopped with SIGNAL: the stop reply (none for the first
    // stop, which gdb asks about with '?'), then gdb's commands until one
    // lets the program go.
    resumption stopped(stop_signal signal, stop_kind kind = stop_kind::other);
    // The program ends with STATUS: its breakpoints out, gdb told.
    void exited(uint8_t status);
    // True when the INT 3 at ADDRESS is one of gdb's breakpoints.
    bool breakpoint_at(uint32_t address) const;
    // Every software breakpoint taken out of the code, the original bytes back.
    void remove_breakpoints();
    bool attached() const { return attached_; }

private:
    struct breakpoint {
        uint32_t address;
        uint8_t saved;
        bool used;
    };

    unsigned receive_packet();  // the data's length, in packet_
    void send_packet(const char *data, unsigned length);
    void send_packet(const char *text);
    void send_stop_reply();
    // One command in packet_ (LENGTH bytes): false when it lets the program go.
    bool serve(unsigned length, resumption &how);
    void read_registers();
    void write_registers(const char *hex, unsigned length);
    void read_register(const char *arguments);
    void write_register(const char *arguments);
    void read_memory(const char *arguments);
    void write_memory(const char *arguments, unsigned length, bool binary);
    void breakpoint_command(const char *arguments, bool insert);
    bool insert_software(uint32_t address);
    bool remove_software(uint32_t address);
    bool resume_command(char command, const char *arguments, resumption &how);
    bool vcont_command(const char *arguments, resumption &how);

    serial_line &line_;
    program_state &program_;
    breakpoint breakpoints_[SOFTWARE_BREAKPOINTS] = {};
    stop_signal signal_ = SIGNAL_TRAP;
    stop_kind kind_ = stop_kind::other;
    bool attached_ = false;
    char packet_[PACKET_BYTES + 1];
    char reply_[PACKET_BYTES + 1];
};

}  // namespace gdb_stub

#endif
