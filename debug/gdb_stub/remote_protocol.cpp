// The packets and commands of remote_protocol.h.  A packet that arrives
// damaged (its checksum wrong) is refused with '-', which makes gdb send it
// again; one longer than PACKET_BYTES is read to its end, acknowledged and
// answered with an error, since sending it again would not make it fit.
// A command the stub does not know gets the empty reply, which tells gdb
// so.  Nothing here touches the machine: memory and registers go through
// program_state, the bytes through serial_line.
#include "remote_protocol.h"

#include <platform/pc/cpu.h>

namespace gdb_stub {

namespace {

constexpr uint8_t INT3_OPCODE = 0xCC;
constexpr uint8_t ESCAPE = 0x7D;  // in binary data: the next byte XOR 20h
constexpr uint8_t ESCAPE_XOR = 0x20;
// "$" ... "#xx": the packet's framing around its data.
constexpr unsigned FRAMING_BYTES = 4;

const char hex_digits[] = "0123456789abcdef";

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A hex number at *TEXT, which moves past it; false when there is none or
// it has more than 8 digits.
bool parse_hex(const char *&text, uint32_t &value)
{
    value = 0;
    unsigned digits = 0;
    for (int d; (d = hex_value(*text)) >= 0; text++, digits++)
        value = value << 4 | uint32_t(d);
    return digits > 0 && digits <= 8;
}

bool expect(const char *&text, char c)
{
    if (*text != c)
        return false;
    text++;
    return true;
}

// VALUE's 4 bytes as 8 hex digits in memory order (little-endian), at OUT.
char *put_word(char *out, uint32_t value)
{
    for (int i = 0; i < 4; i++, value >>= 8) {
        *out++ = hex_digits[(value >> 4) & 0xF];
        *out++ = hex_digits[value & 0xF];
    }
    return out;
}

// 8 hex digits in memory order as a word; false when they are not hex.
bool get_word(const char *in, uint32_t &value)
{
    value = 0;
    for (int i = 0; i < 4; i++) {
        int high = hex_value(in[2 * i]), low = hex_value(in[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        value |= uint32_t(high << 4 | low) << (8 * i);
    }
    return true;
}

char *put_byte(char *out, uint8_t value)
{
    *out++ = hex_digits[value >> 4];
    *out++ = hex_digits[value & 0xF];
    return out;
}

bool starts_with(const char *text, unsigned length, const char *prefix)
{
    unsigned i = 0;
    for (; prefix[i]; i++)
        if (i >= length || text[i] != prefix[i])
            return false;
    return true;
}

unsigned text_length(const char *text)
{
    unsigned n = 0;
    while (text[n])
        n++;
    return n;
}

}  // namespace

unsigned session::receive_packet()
{
    for (;;) {
        int c;
        while ((c = line_.receive()) != '$') { }
        unsigned length = 0;
        bool overlong = false;
        uint8_t sum = 0;
        while ((c = line_.receive()) != '#') {
            if (c == '$') {  // a new start: the bytes before were noise
                length = 0, sum = 0, overlong = false;
                continue;
            }
            sum = uint8_t(sum + c);
            if (length < PACKET_BYTES)
                packet_[length++] = char(c);
            else
                overlong = true;
        }
        int high = hex_value(char(line_.receive()));
        int low = hex_value(char(line_.receive()));
        if (high < 0 || low < 0 || uint8_t(high << 4 | low) != sum) {
            line_.send('-');
            continue;
        }
        line_.send('+');
        if (overlong) {
            send_packet("E01");
            continue;
        }
        packet_[length] = 0;
        return length;
    }
}

void session::send_packet(const char *data, unsigned length)
{
    for (;;) {
        uint8_t sum = 0;
        line_.send('$');
        for (unsigned i = 0; i < length; i++) {
            line_.send(uint8_t(data[i]));
            sum = uint8_t(sum + uint8_t(data[i]));
        }
        line_.send('#');
        line_.send(uint8_t(hex_digits[sum >> 4]));
        line_.send(uint8_t(hex_digits[sum & 0xF]));
        // gdb's answer; a Ctrl-C or stray byte before it changes nothing.
        int c;
        while ((c = line_.receive()) != '+' && c != '-') { }
        if (c == '+')
            return;
    }
}

void session::send_packet(const char *text) { send_packet(text, text_length(text)); }

void session::send_stop_reply()
{
    char *out = reply_;
    *out++ = 'T';
    out = put_byte(out, signal_);
    const char *reason = kind_ == stop_kind::software_breakpoint ? "swbreak:;"
        : kind_ == stop_kind::hardware_breakpoint                ? "hwbreak:;"
                                                                 : "";
    while (*reason)
        *out++ = *reason++;
    *out = 0;
    send_packet(reply_);
}

resumption session::stopped(stop_signal signal, stop_kind kind)
{
    signal_ = signal;
    kind_ = kind;
    if (attached_)
        send_stop_reply();
    attached_ = true;
    resumption how = resumption::run;
    for (;;) {
        unsigned length = receive_packet();
        if (!serve(length, how))
            return how;
    }
}

void session::exited(uint8_t status)
{
    remove_breakpoints();
    if (!attached_)
        return;
    char text[4] = {'W'};
    put_byte(text + 1, status);
    text[3] = 0;
    send_packet(text);
    attached_ = false;
}

bool session::serve(unsigned length, resumption &how)
{
    const char *arguments = packet_ + 1;
    switch (length ? packet_[0] : 0) {
    case '?': send_stop_reply(); return true;
    case 'g': read_registers(); return true;
    case 'G': write_registers(arguments, length - 1); return true;
    case 'p': read_register(arguments); return true;
    case 'P': write_register(arguments); return true;
    case 'm': read_memory(arguments); return true;
    case 'M': write_memory(arguments, length - 1, false); return true;
    case 'X': write_memory(arguments, length - 1, true); return true;
    case 'Z':
    case 'z': breakpoint_command(arguments, packet_[0] == 'Z'); return true;
    case 'c':
    case 's':
    case 'C':
    case 'S': return resume_command(packet_[0], arguments, how);
    case 'k':
        remove_breakpoints();
        attached_ = false;  // gdb waits for no reply
        how = resumption::kill;
        return false;
    case 'D':
        remove_breakpoints();
        send_packet("OK");
        attached_ = false;
        how = resumption::detach;
        return false;
    case 'H':  // one thread: any is it, and it is alive (T)
    case 'T': send_packet("OK"); return true;
    case 'q':
        if (starts_with(packet_, length, "qSupported")) {
            send_packet("PacketSize=400;swbreak+;hwbreak+");
            return true;
        }
        if (starts_with(packet_, length, "qAttached")) {
            send_packet("1");  // gdb leaves the program running when it goes
            return true;
        }
        if (starts_with(packet_, length, "qC")) {
            send_packet("QC1");
            return true;
        }
        break;
    case 'v':
        if (starts_with(packet_, length, "vCont?")) {
            send_packet("vCont;c;C;s;S");
            return true;
        }
        if (starts_with(packet_, length, "vCont;"))
            return vcont_command(packet_ + 6, how);
        break;
    }
    send_packet("");
    return true;
}

void session::read_registers()
{
    char *out = reply_;
    for (uint32_t value : program_.registers)
        out = put_word(out, value);
    send_packet(reply_, unsigned(out - reply_));
}

void session::write_registers(const char *hex, unsigned length)
{
    if (length % 8 != 0 || length > 8 * REGISTER_COUNT) {
        send_packet("E01");
        return;
    }
    uint32_t values[REGISTER_COUNT];
    for (unsigned i = 0; i < length / 8; i++)
        if (!get_word(hex + 8 * i, values[i])) {
            send_packet("E01");
            return;
        }
    for (unsigned i = 0; i < length / 8; i++)
        program_.registers[i] = values[i];
    send_packet("OK");
}

void session::read_register(const char *arguments)
{
    uint32_t n;
    if (!parse_hex(arguments, n) || *arguments) {
        send_packet("E01");
        return;
    }
    if (n >= REGISTER_COUNT) {  // the x87's and SSE's: not kept
        send_packet("E02");
        return;
    }
    *put_word(reply_, program_.registers[n]) = 0;
    send_packet(reply_);
}

void session::write_register(const char *arguments)
{
    uint32_t n, value;
    if (!parse_hex(arguments, n) || !expect(arguments, '=') || text_length(arguments) != 8 ||
        !get_word(arguments, value)) {
        send_packet("E01");
        return;
    }
    // gdb's Linux register set has more (orig_eax, which `jump` writes):
    // the stub keeps none of them, and takes their writes as done.
    if (n < REGISTER_COUNT)
        program_.registers[n] = value;
    send_packet("OK");
}

void session::read_memory(const char *arguments)
{
    uint32_t address, count;
    if (!parse_hex(arguments, address) || !expect(arguments, ',') || !parse_hex(arguments, count) ||
        *arguments) {
        send_packet("E01");
        return;
    }
    if (count > PACKET_BYTES / 2)  // a shorter answer is a partial read
        count = PACKET_BYTES / 2;
    // Read through a small buffer so that the reply needs no second one.
    char *out = reply_;
    for (uint32_t done = 0; done < count;) {
        uint8_t bytes[64];
        uint32_t n = count - done < sizeof bytes ? count - done : uint32_t(sizeof bytes);
        if (address + done < address || !program_.read_memory(address + done, bytes, n)) {
            if (done == 0) {
                send_packet("E14");  // EFAULT
                return;
            }
            break;
        }
        for (uint32_t i = 0; i < n; i++) {
            // gdb sees the program's own bytes where a breakpoint sits.
            uint32_t at = address + done + i;
            for (const breakpoint &b : breakpoints_)
                if (b.used && b.address == at)
                    bytes[i] = b.saved;
            out = put_byte(out, bytes[i]);
        }
        done += n;
    }
    send_packet(reply_, unsigned(out - reply_));
}

void session::write_memory(const char *arguments, unsigned length, bool binary)
{
    const char *start = arguments;
    uint32_t address, count;
    if (!parse_hex(arguments, address) || !expect(arguments, ',') || !parse_hex(arguments, count) ||
        !expect(arguments, ':')) {
        send_packet("E01");
        return;
    }
    const char *data = arguments;
    const char *end = start + length;
    // Decoded in place: the data never grows.
    uint8_t *bytes = reinterpret_cast<uint8_t *>(packet_);
    uint32_t n = 0;
    if (binary) {
        while (data < end) {
            uint8_t b = uint8_t(*data++);
            if (b == ESCAPE) {
                if (data == end)
                    break;
                b = uint8_t(*data++) ^ ESCAPE_XOR;
            }
            bytes[n++] = b;
        }
    } else {
        while (data + 1 < end) {
            int high = hex_value(data[0]), low = hex_value(data[1]);
            if (high < 0 || low < 0)
                break;
            bytes[n++] = uint8_t(high << 4 | low);
            data += 2;
        }
    }
    if (n != count || address + count < address) {
        send_packet("E01");
        return;
    }
    // A write over a breakpoint changes the byte it keeps, not the INT 3.
    for (uint32_t i = 0; i < count; i++)
        for (breakpoint &b : breakpoints_)
            if (b.used && b.address == address + i) {
                b.saved = bytes[i];
                bytes[i] = INT3_OPCODE;
            }
    send_packet(count == 0 || program_.write_memory(address, bytes, count) ? "OK" : "E14");
}

bool session::breakpoint_at(uint32_t address) const
{
    for (const breakpoint &b : breakpoints_)
        if (b.used && b.address == address)
            return true;
    return false;
}

bool session::insert_software(uint32_t address)
{
    // Inserting is idempotent, as gdb asks: a second Z0 at the same place
    // must not keep the INT 3 as the program's byte.
    if (breakpoint_at(address))
        return true;
    for (breakpoint &b : breakpoints_) {
        if (b.used)
            continue;
        const uint8_t int3 = INT3_OPCODE;
        uint8_t saved;
        if (!program_.read_memory(address, &saved, 1) || !program_.write_memory(address, &int3, 1))
            return false;
        b = {address, saved, true};
        return true;
    }
    return false;
}

bool session::remove_software(uint32_t address)
{
    for (breakpoint &b : breakpoints_)
        if (b.used && b.address == address) {
            b.used = false;
            return program_.write_memory(address, &b.saved, 1);
        }
    return true;  // none there: removed already
}

void session::remove_breakpoints()
{
    for (breakpoint &b : breakpoints_)
        if (b.used)
            remove_software(b.address);
}

void session::breakpoint_command(const char *arguments, bool insert)
{
    uint32_t type, address, kind;
    if (!parse_hex(arguments, type) || !expect(arguments, ',') || !parse_hex(arguments, address) ||
        !expect(arguments, ',') || !parse_hex(arguments, kind)) {
        send_packet("E01");
        return;
    }
    bool done;
    if (type == 0)
        done = insert ? insert_software(address) : remove_software(address);
    else if (type == 1)
        done =
            insert ? program_.set_hardware_breakpoint(address) : program_.clear_hardware_breakpoint(address);
    else {
        send_packet("");  // watchpoints: not offered
        return;
    }
    send_packet(done ? "OK" : "E0c");
}

bool session::resume_command(char command, const char *arguments, resumption &how)
{
    // C and S carry a signal; an address may follow (after ';' for them).
    bool with_signal = command == 'C' || command == 'S';
    uint32_t signal = 0, address;
    if (with_signal) {
        if (!parse_hex(arguments, signal)) {
            send_packet("E01");
            return true;
        }
        if (*arguments == ';')
            arguments++;
    }
    if (*arguments) {
        if (!parse_hex(arguments, address) || *arguments) {
            send_packet("E01");
            return true;
        }
        program_.registers[REG_EIP] = address;
    }
    bool step = command == 's' || command == 'S';
    // gdb passes the stop's own fault back to the program: it goes to the
    // handler it would have met without gdb.  Another signal cannot be
    // raised in a DOS program; it is dropped.
    if (with_signal && signal != SIGNAL_NONE && signal == signal_ && signal_ != SIGNAL_TRAP &&
        signal_ != SIGNAL_INT)
        how = resumption::pass_signal;
    else
        how = step ? resumption::step : resumption::run;
    if (how == resumption::step)
        program_.registers[REG_EFLAGS] |= FLAG_TRAP;
    return false;
}

bool session::vcont_command(const char *arguments, resumption &how)
{
    // One thread: the first action is the one for it ("s:1;c" steps it).
    char command = arguments[0];
    if (command != 'c' && command != 's' && command != 'C' && command != 'S') {
        send_packet("E01");
        return true;
    }
    char signal_text[3] = {};
    if (command == 'C' || command == 'S') {
        if (hex_value(arguments[1]) < 0 || hex_value(arguments[2]) < 0) {
            send_packet("E01");
            return true;
        }
        signal_text[0] = arguments[1];
        signal_text[1] = arguments[2];
    }
    return resume_command(command, signal_text, how);
}

}  // namespace gdb_stub
