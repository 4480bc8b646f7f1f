// The gdb stub's protocol (debug/gdb_stub/remote_protocol.cpp, stops.cpp)
// over a fake serial line: gdb's side is a script of bytes, each packet of
// the stub's acknowledged at once, and the program is 256 bytes of memory
// at 1000h with nothing else mapped.
#include <debug/gdb_stub/remote_protocol.h>
#include <debug/gdb_stub/stops.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace gdb_stub;

namespace {

struct script_ended { };

class fake_line : public serial_line {
public:
    std::string input;
    std::string output;

    int receive() override
    {
        if (after_hash_ == 3) {  // a whole packet sent: gdb's '+'
            after_hash_ = 0;
            return '+';
        }
        if (at_ == input.size())
            throw script_ended{};
        return uint8_t(input[at_++]);
    }
    void send(uint8_t byte) override
    {
        output += char(byte);
        if (byte == '#' && after_hash_ == 0)
            after_hash_ = 1;
        else if (after_hash_ && after_hash_ < 3)
            after_hash_++;
    }

private:
    size_t at_ = 0;
    int after_hash_ = 0;  // 1 at '#', 3 once both checksum digits are out
};

constexpr uint32_t MEMORY_BASE = 0x1000;

class fake_program : public program_state {
public:
    uint8_t memory[256] = {};
    std::vector<uint32_t> hardware;

    bool read_memory(uint32_t address, uint8_t *bytes, uint32_t count) override
    {
        if (!mapped(address, count))
            return false;
        for (uint32_t i = 0; i < count; i++)
            bytes[i] = memory[address - MEMORY_BASE + i];
        return true;
    }
    bool write_memory(uint32_t address, const uint8_t *bytes, uint32_t count) override
    {
        if (!mapped(address, count))
            return false;
        for (uint32_t i = 0; i < count; i++)
            memory[address - MEMORY_BASE + i] = bytes[i];
        return true;
    }
    bool set_hardware_breakpoint(uint32_t address) override
    {
        if (hardware.size() == 4)
            return false;
        hardware.push_back(address);
        return true;
    }
    bool clear_hardware_breakpoint(uint32_t address) override
    {
        for (auto i = hardware.begin(); i != hardware.end(); ++i)
            if (*i == address) {
                hardware.erase(i);
                return true;
            }
        return false;
    }

private:
    static bool mapped(uint32_t address, uint32_t count)
    {
        return address >= MEMORY_BASE && address - MEMORY_BASE + count <= sizeof memory;
    }
};

std::string packet(const std::string &data)
{
    unsigned sum = 0;
    for (char c : data)
        sum += uint8_t(c);
    char tail[4];
    std::snprintf(tail, sizeof tail, "#%02x", sum & 0xFF);
    return "$" + data + tail;
}

// The data of every packet the stub sent, in order.
std::vector<std::string> replies(const std::string &output)
{
    std::vector<std::string> found;
    for (size_t at = 0; (at = output.find('$', at)) != std::string::npos;) {
        size_t end = output.find('#', at);
        found.push_back(output.substr(at + 1, end - at - 1));
        at = end + 3;
    }
    return found;
}

class protocol : public ::testing::Test {
protected:
    fake_line line;
    fake_program program;
    session gdb{line, program};

    protocol()
    {
        for (unsigned i = 0; i < sizeof program.memory; i++)
            program.memory[i] = uint8_t(i);
        for (unsigned r = 0; r < REGISTER_COUNT; r++)
            program.registers[r] = 0x100 * r;
    }

    // gdb sends PACKETS (data of each) to the stub stopped with SIGNAL;
    // returns the replies, and in HOW what let the program go (run when
    // the script ended first).
    std::vector<std::string> talk(const std::vector<std::string> &packets, resumption *how = nullptr,
                                  stop_signal signal = SIGNAL_TRAP)
    {
        for (const std::string &p : packets)
            line.input += packet(p);
        resumption result = resumption::run;
        try {
            result = gdb.stopped(signal);
        } catch (script_ended) { }
        if (how)
            *how = result;
        return replies(line.output);
    }
};

TEST_F(protocol, answers_each_command_as_gdb_expects)
{
    struct exchange {
        const char *request, *reply;
    };
    const exchange cases[] = {
        {"qSupported:multiprocess+;swbreak+;hwbreak+", "PacketSize=400;swbreak+;hwbreak+"},
        {"qAttached", "1"},
        {"vCont?", "vCont;c;C;s;S"},
        {"?", "T05"},
        {"Hg0", "OK"},
        // Unknown commands get the empty reply, which says "not supported".
        {"vMustReplyEmpty", ""},
        {"qTStatus", ""},
        {"Z2,1000,4", ""},  // watchpoints: not offered
        {"", ""},
        // Registers in gdb's order, little-endian.
        {"p8", "00080000"},
        {"p10", "E02"},
        {"pzz", "E01"},
        {"P0=78563412", "OK"},
        {"p0", "78563412"},  // the register 12345678h, in memory order
        {"P1=123", "E01"},
        {"P29=ffffffff", "OK"},  // orig_eax, which gdb writes at a jump
        // Memory, and what cannot be reached: an error, not a fault.
        {"m1000,4", "00010203"},
        {"m10fe,2", "feff"},
        {"m2000,4", "E14"},
        {"m0,1", "E14"},
        {"mffffffff,2", "E14"},
        {"m1000", "E01"},
        {"M1010,2:abcd", "OK"},
        {"m1010,2", "abcd"},
        {"M2000,1:00", "E14"},
        {"M1010,2:ab", "E01"},
        {"X1000,0:", "OK"},
        // Binary data: 7Dh escapes the next byte, XOR 20h.
        {"X1020,3:\x7d\x5d\x7d\x03z", "OK"},
        {"m1020,3", "7d237a"},
    };
    std::vector<std::string> requests;
    for (const exchange &c : cases)
        requests.push_back(c.request);
    std::vector<std::string> got = talk(requests);
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); i++)
        EXPECT_EQ(got[i], cases[i].reply) << "request " << cases[i].request;
}

TEST_F(protocol, g_and_G_carry_all_sixteen_registers)
{
    std::string all;
    for (unsigned r = 0; r < REGISTER_COUNT; r++) {
        char word[9];
        std::snprintf(word, sizeof word, "%02x%02x0000", (0x100 * r) & 0xFF, (0x100 * r) >> 8);
        all += word;
    }
    std::string changed = all;
    changed.replace(8 * REG_EIP, 8, "efbeadde");
    std::vector<std::string> got = talk({"g", "G" + changed, "G" + changed.substr(0, 13), "G12", "g"});
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], all);
    EXPECT_EQ(got[1], "OK");
    EXPECT_EQ(got[2], "E01");
    EXPECT_EQ(got[3], "E01");
    EXPECT_EQ(got[4], changed);
    EXPECT_EQ(program.registers[REG_EIP], 0xDEADBEEFu);
}

TEST_F(protocol, damaged_packets_are_refused_and_the_next_one_served)
{
    // A wrong checksum: '-', and gdb sends it again.  Bytes before a '$'
    // are noise.
    line.input = "$qAttached#00" + std::string("xx") + packet("qAttached");
    try {
        gdb.stopped(SIGNAL_TRAP);
    } catch (script_ended) { }
    EXPECT_EQ(line.output.substr(0, 2), "-+");
    EXPECT_EQ(replies(line.output), std::vector<std::string>{"1"});
}

TEST_F(protocol, an_overlong_packet_is_read_to_its_end_and_answered_with_an_error)
{
    std::string huge = "M1000,800:" + std::string(2 * 0x800, '0');
    std::vector<std::string> got = talk({huge, "m1000,1"});
    EXPECT_EQ(got, (std::vector<std::string>{"E01", "00"}));
    EXPECT_EQ(program.memory[0], 0) << "nothing of it written";
    EXPECT_EQ(program.memory[1], 1);
}

TEST_F(protocol, a_long_read_is_cut_to_what_a_packet_holds)
{
    std::vector<std::string> got = talk({"m1000,1000"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 2 * 256u) << "the mapped part, as a partial read";
}

TEST_F(protocol, software_breakpoints_set_twice_keep_the_program_s_byte)
{
    // gdb's Z packets are idempotent: the second Z0 must not keep the
    // first one's INT 3 as the program's byte, and one z0 takes it out.
    std::vector<std::string> got = talk({"Z0,1040,1", "Z0,1040,1", "m1040,1", "z0,1040,1", "z0,1040,1",
                                         "Z0,1041,1", "M1041,1:99", "z0,1041,1", "Z0,2000,1"});
    EXPECT_EQ(got, (std::vector<std::string>{"OK", "OK", "40", "OK", "OK", "OK", "OK", "OK", "E0c"}));
    EXPECT_EQ(program.memory[0x40], 0x40);
    EXPECT_FALSE(gdb.breakpoint_at(0x1040));
    // A write over a breakpoint went to the byte it keeps, put back at its removal.
    EXPECT_EQ(program.memory[0x41], 0x99);
}

TEST_F(protocol, breakpoints_are_int3_while_set_and_all_go_at_the_exit)
{
    talk({"Z0,1050,1", "Z0,1051,1"});
    EXPECT_EQ(program.memory[0x50], 0xCC);
    EXPECT_EQ(program.memory[0x51], 0xCC);
    line.output.clear();
    gdb.exited(3);
    EXPECT_EQ(replies(line.output), std::vector<std::string>{"W03"});
    EXPECT_EQ(program.memory[0x50], 0x50);
    EXPECT_EQ(program.memory[0x51], 0x51);
}

TEST_F(protocol, hardware_breakpoints_go_to_the_debug_registers_four_at_most)
{
    std::vector<std::string> got =
        talk({"Z1,1000,1", "Z1,1001,1", "Z1,1002,1", "Z1,1003,1", "Z1,1004,1", "z1,1000,1", "z1,1000,1"});
    EXPECT_EQ(got, (std::vector<std::string>{"OK", "OK", "OK", "OK", "E0c", "OK", "E0c"}));
    EXPECT_EQ(program.hardware, (std::vector<uint32_t>{0x1001, 0x1002, 0x1003}));
}

TEST_F(protocol, resume_commands_let_the_program_go_as_asked)
{
    struct resume {
        const char *command;
        stop_signal stop;
        resumption how;
        bool trap_flag;
        uint32_t eip;
    };
    const uint32_t eip = 0x800;  // the fixture's
    const resume cases[] = {
        {"c", SIGNAL_TRAP, resumption::run, false, eip},
        {"c1234", SIGNAL_TRAP, resumption::run, false, 0x1234},
        {"s", SIGNAL_TRAP, resumption::step, true, eip},
        {"vCont;s:1;c", SIGNAL_TRAP, resumption::step, true, eip},
        {"vCont;c", SIGNAL_TRAP, resumption::run, false, eip},
        // A fault passed back goes to the program's own handler; Ctrl-C's
        // SIGINT cannot be raised in a DOS program and is dropped.
        {"C08", SIGNAL_FPE, resumption::pass_signal, false, eip},
        {"vCont;C0b", SIGNAL_SEGV, resumption::pass_signal, false, eip},
        {"C02", SIGNAL_INT, resumption::run, false, eip},
        {"S05", SIGNAL_TRAP, resumption::step, true, eip},
        {"k", SIGNAL_TRAP, resumption::kill, false, eip},
        {"D", SIGNAL_TRAP, resumption::detach, false, eip},
    };
    for (const resume &c : cases) {
        fake_line each_line;
        fake_program each_program;
        each_program.registers[REG_EIP] = eip;
        each_program.registers[REG_EFLAGS] = 0x202;
        session each{each_line, each_program};
        each_line.input = packet(c.command);
        resumption how = each.stopped(c.stop);
        EXPECT_EQ(int(how), int(c.how)) << c.command;
        EXPECT_EQ((each_program.registers[REG_EFLAGS] & 0x100) != 0, c.trap_flag) << c.command;
        EXPECT_EQ(each_program.registers[REG_EIP], c.eip) << c.command;
    }
}

TEST_F(protocol, kill_and_detach_take_the_breakpoints_out)
{
    for (const char *end : {"k", "D"}) {
        fake_line each_line;
        fake_program each_program;
        session each{each_line, each_program};
        each_line.input = packet("Z0,1010,1") + packet(end);
        each.stopped(SIGNAL_TRAP);
        EXPECT_EQ(each_program.memory[0x10], 0) << end;
        EXPECT_FALSE(each.attached()) << end;
    }
}

// Stops as the bindings hand them over: the reply gdb gets first at the
// next stop, and the PC it sees.
TEST_F(protocol, each_stop_is_told_with_its_signal_and_reason)
{
    struct stop {
        trap what;
        uint32_t eip_before, eip_after;
        const char *reply;
    };
    const stop cases[] = {
        // A breakpoint's INT 3 has run: the PC goes back onto it.
        {{EXCEPTION_BREAKPOINT, 0, false, false}, 0x1061, 0x1060, "T05swbreak:;"},
        // The same INT 3 refused at level 3 by a host whose gate is level 0.
        {{EXCEPTION_GENERAL_PROTECTION, BLOCKED_INT3_ERROR, false, false}, 0x1060, 0x1060, "T05swbreak:;"},
        // An INT 3 of the program's own (the stub's wait): the PC past it.
        {{EXCEPTION_BREAKPOINT, 0, false, false}, 0x1071, 0x1071, "T05"},
        {{EXCEPTION_GENERAL_PROTECTION, BLOCKED_INT3_ERROR, false, false}, 0x1070, 0x1071, "T05"},
        {{EXCEPTION_DEBUG, 0, false, false}, 0x1080, 0x1080, "T05"},
        {{EXCEPTION_DEBUG, 0, true, false}, 0x1080, 0x1080, "T02"},
        {{EXCEPTION_DEBUG, 0, false, true}, 0x1080, 0x1080, "T05hwbreak:;"},
        {{EXCEPTION_DIVIDE_ERROR, 0, false, false}, 0x1090, 0x1090, "T08"},
        {{EXCEPTION_INVALID_OPCODE, 0, false, false}, 0x1090, 0x1090, "T04"},
        {{EXCEPTION_GENERAL_PROTECTION, 0, false, false}, 0x1090, 0x1090, "T0b"},
        {{EXCEPTION_STACK_FAULT, 0, false, false}, 0x1090, 0x1090, "T0b"},
        {{EXCEPTION_PAGE_FAULT, 4, false, false}, 0x1090, 0x1090, "T0b"},
    };
    for (const stop &c : cases) {
        fake_line each_line;
        fake_program each_program;
        session each{each_line, each_program};
        each_line.input = packet("Z0,1060,1") + packet("c");
        each.stopped(SIGNAL_TRAP);  // attached, the breakpoint set
        each_line.output.clear();
        each_program.registers[REG_EIP] = c.eip_before;
        each_program.registers[REG_EFLAGS] = 0x302;  // a step's trap flag, taken out
        each_line.input += packet("c");
        serve_stop(each, each_program, c.what);
        EXPECT_EQ(replies(each_line.output), std::vector<std::string>{c.reply}) << c.reply;
        EXPECT_EQ(each_program.registers[REG_EIP], c.eip_after) << c.reply;
        EXPECT_EQ(each_program.registers[REG_EFLAGS], 0x202u) << c.reply;
    }
}

TEST_F(protocol, no_exit_reply_without_gdb)
{
    gdb.exited(0);
    EXPECT_EQ(line.output, "");
}

}  // namespace
