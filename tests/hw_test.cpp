// The hardware access layer on the simulated PC: peeks and pokes, the
// window, ports and the interrupt gateway.
#include "sim_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

using hw = sim_test;

// The pokes are checked in the raw simulated memory as well as through the peeks, since a poke and
// a peek sharing the same wrong byte order would agree with each other.
TEST_F(hw, pokes_store_little_endian_and_peeks_read_them_back)
{
    const uint32_t at = program_address(0x7000);
    const uint32_t odd = program_address(0x7101);  // not a multiple of 4
    poke16(at, 0x1234);
    poke32(odd, 0xA1B2C3D4);
    const uint8_t *m = sim::memory();
    EXPECT_EQ(m[0x7000], 0x34);
    EXPECT_EQ(m[0x7001], 0x12);
    EXPECT_EQ(peek8(at), 0x34);
    EXPECT_EQ(peek8(program_address(0x7001)), 0x12);
    EXPECT_EQ(peek16(at), 0x1234);
    EXPECT_EQ((std::vector<uint8_t>(m + 0x7101, m + 0x7105)), (std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1}));
    EXPECT_EQ(peek32(odd), 0xA1B2C3D4u);
    poke8(VIDEO_BASE, 0x5A);
    EXPECT_EQ(frame(0), 0x5A);
    EXPECT_EQ(peek8(VIDEO_BASE), 0x5A);
}

// traced gives back the accesses made while the lambda runs, in order. They are reduced to kind
// and width, a select having width 0, so that one comparison covers the whole sequence.
TEST_F(hw, each_peek_and_poke_selects_then_makes_its_accesses)
{
    auto events = traced([] {
        poke8(VIDEO_BASE, 1);
        poke16(VIDEO_BASE, 2);
        poke32(VIDEO_BASE, 0x00050004);
        peek32(VIDEO_BASE);
    });
    std::vector<std::pair<sim::op, uint8_t>> got;
    for (const auto &e : events)
        got.push_back({e.kind, e.width});
    using sim::op;
#if PLATFORM_16BIT
    {
        // No window to select, and a 32-bit poke is two 16-bit stores.
        EXPECT_EQ(
            got,
            (decltype(got){{op::write, 1}, {op::write, 2}, {op::write, 2}, {op::write, 2}, {op::read, 4}}));
        // Events 2 and 3 are the halves of poke32's 00050004h: the low word 4 at the address
        // itself, the high word 5 two bytes on.
        EXPECT_EQ(events[2].address, VIDEO_BASE);
        EXPECT_EQ(events[2].value, 0x0004u);
        EXPECT_EQ(events[3].address, VIDEO_BASE + 2);
        EXPECT_EQ(events[3].value, 0x0005u);
    }
#else
    {
        EXPECT_EQ(got,
                  (decltype(got){{op::select, 0},
                                 {op::write, 1},
                                 {op::select, 0},
                                 {op::write, 2},
                                 {op::select, 0},
                                 {op::write, 4},
                                 {op::select, 0},
                                 {op::read, 4}}));
        EXPECT_EQ(events[0].address, video_selector);
    }
#endif
}

TEST_F(hw, far_addresses_carry_into_the_segment)
{
    // Pixel (0, 205) lies 65,600 bytes on: linear A0000h + 65600 in the
    // 32-bit model, A001h:0040h (16 bytes past A000h:0040h) in the 16-bit one.
    put_pixel(0, 205, 9);
    // 205 * 320 = 65600 = 10040h, too large for a 16-bit offset. A0000h + 10040h is B0040h;
    // A001h:0040h is A0010h + 40h = A0050h.
    EXPECT_EQ(sim::memory()[far_model ? 0xA0050 : 0xB0040], 9);
}

#if !PLATFORM_16BIT
TEST_F(hw, window_access_before_any_selection_is_caught)
{
    EXPECT_DEATH(put_pixel_fast(1, 1, 1), "before any select_window");
    EXPECT_DEATH(get_pixel_fast(1, 1), "before any select_window");
}

TEST_F(hw, window_stays_selected_after_a_selecting_operation)
{
    // The value read does not matter: peek8 selects the window that the two fast accesses, which
    // make no selection of their own, then rely on.
    peek8(0);
    put_pixel_fast(3, 0, 7);
    EXPECT_EQ(get_pixel_fast(3, 0), 7);
}
#endif

#if !PLATFORM_16BIT
// Every far address lies inside the simulated memory (FFFFh:FFFFh is linear
// 10FFEFh); a linear one need not.
TEST_F(hw, access_outside_simulated_memory_is_caught)
{
    EXPECT_DEATH(poke8(0x00200000u, 1), "outside the simulated memory");
}
#endif

TEST_F(hw, ports_are_single_byte_transfers)
{
    auto events = traced([] {
        port_out8(DAC_WRITE_INDEX, 7);
        port_in8(DAC_WRITE_INDEX);
    });
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, sim::op::port_out);
    EXPECT_EQ(events[0].address, unsigned(DAC_WRITE_INDEX));
    EXPECT_EQ(events[0].value, 7u);
    EXPECT_EQ(events[1].kind, sim::op::port_in);
    EXPECT_EQ(events[1].value, 7u);
}

TEST_F(hw, dac_keeps_six_bits_and_advances_after_the_third_component)
{
    port_out8(DAC_WRITE_INDEX, 254);
    // Entry 254 takes 1, 2, 3; the index then moves on by itself, and 255 takes FFh, 41h and 80h
    // cut to their low six bits: 3Fh, 01h and 00h.
    for (uint8_t v : {1, 2, 3, 0xFF, 0x41, 0x80})
        port_out8(DAC_DATA, v);
    EXPECT_EQ(sim::dac(254).red, 1);
    EXPECT_EQ(sim::dac(254).blue, 3);
    EXPECT_EQ(sim::dac(255).red, 0x3F);
    EXPECT_EQ(sim::dac(255).green, 0x01);
    EXPECT_EQ(sim::dac(255).blue, 0x00);
    port_out8(DAC_READ_INDEX, 254);
    std::vector<uint8_t> read;
    for (int i = 0; i < 6; i++)
        read.push_back(port_in8(DAC_DATA));
    EXPECT_EQ(read, (std::vector<uint8_t>{1, 2, 3, 0x3F, 0x01, 0x00}));
    // A write to an index port restarts the sequence at red.
    port_out8(DAC_WRITE_INDEX, 9);
    port_out8(DAC_DATA, 5);
    port_out8(DAC_WRITE_INDEX, 9);
    for (uint8_t v : {10, 11, 12})
        port_out8(DAC_DATA, v);
    EXPECT_EQ(sim::dac(9).red, 10);
}

TEST_F(hw, gateway_runs_the_interrupt_and_fills_the_block)
{
    interrupt_regs regs = {};
    regs.ax = 0x0013;
    // The result differs by model: the 16-bit build expects 0013h, the value in AX, the 32-bit one
    // 0, with -1 kept for a refused call.
    auto events =
        traced([&] { EXPECT_EQ(call_real_interrupt(INT_VIDEO_BIOS, &regs), far_model ? 0x0013 : 0); });
    EXPECT_EQ(sim::video_mode(), 0x13);
    ASSERT_EQ(events.size(), 1u);
    const sim::event &e = events[0];
    EXPECT_EQ(e.kind, sim::op::interrupt);
    EXPECT_EQ(e.address, unsigned(INT_VIDEO_BIOS));
    EXPECT_EQ(e.before.ax, 0x0013);
#if PLATFORM_16BIT
    EXPECT_EQ(regs.carry, 0);
    EXPECT_EQ(regs.flags, FLAG_INTERRUPT);
#else
    EXPECT_FALSE(e.refused);
    EXPECT_EQ(e.before.flags, 0);
    EXPECT_EQ(e.before.sp, 0);
    EXPECT_EQ(e.before.ss, 0);
#endif
}

#if !PLATFORM_16BIT
TEST_F(hw, gateway_clears_flags_sp_ss_and_keeps_the_upper_halves)
{
    // SP and SS go in non-zero, so the zeroes afterwards come from the call. AX = 3 asks the mouse
    // for its position. The answer replaces only the low half of ECX, BEEF0000h becoming
    // BEEF0140h, so losing the upper 16 bits would be caught.
    interrupt_regs regs = {};
    regs.flags = 0xFFFF;
    regs.sp = 0x1234;
    regs.ss = 0x5678;
    regs.eax = 0xDEAD0003;
    regs.ecx = 0xBEEF0000;
    call_real_interrupt(INT_MOUSE, &regs);
    EXPECT_EQ(regs.sp, 0);
    EXPECT_EQ(regs.ss, 0);
    EXPECT_EQ(regs.eax, 0xDEAD0003u);
    EXPECT_EQ(regs.ecx, 0xBEEF0140u);  // CX = 320, the reset position
}

TEST_F(hw, refused_gateway_returns_minus_one_and_records_the_error)
{
    // The refusal lasts beyond one call: set_mode_13h at the end meets it too, and the text mode
    // stays.
    sim::refuse_dpmi(0x8015);
    interrupt_regs regs = {};
    regs.ax = 0x0013;
    auto events = traced([&] { EXPECT_EQ(call_real_interrupt(INT_VIDEO_BIOS, &regs), -1); });
    EXPECT_EQ(dpmi_last_error, 0x8015);
    EXPECT_EQ(sim::video_mode(), VIDEO_MODE_TEXT);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].refused);
    set_mode_13h();  // a refused switch goes unnoticed
    EXPECT_EQ(sim::video_mode(), VIDEO_MODE_TEXT);
}
#endif

TEST_F(hw, unsimulated_services_are_caught_by_name)
{
    // AH holds the function and AL its argument: 0E41h is function 0Eh, while 0012h is function
    // 00h, set mode, with mode 12h. The simulator has to stop with a message naming the request.
    interrupt_regs regs = {};
    regs.ax = 0x0E41;
    EXPECT_DEATH(call_real_interrupt(INT_VIDEO_BIOS, &regs), "INT 10h function 0Eh");
    regs.ax = 0x0012;
    EXPECT_DEATH(call_real_interrupt(INT_VIDEO_BIOS, &regs), "mode 12h is not simulated");
    EXPECT_DEATH(call_real_interrupt(0x21, &regs), "INT 21h has no handler");
}

}  // namespace

namespace {

TEST_F(hw, keyboard_bios_reports_and_hands_out_queued_keys)
{
    interrupt_regs regs = {};
    regs.ax = KEYBOARD_PEEK << 8;
    call_real_interrupt(INT_KEYBOARD, &regs);
    EXPECT_TRUE(regs.flags & FLAG_ZERO);
    // AX = 0 is the read, which on a real PC waits until a key comes. No key could arrive during
    // the test, so the simulator stops instead.
    EXPECT_DEATH(
        {
            interrupt_regs wait = {};
            call_real_interrupt(INT_KEYBOARD, &wait);
        },
        "none is queued");
    sim::press_key(0x1C0D);
    sim::press_key(0x011B);
    regs.ax = KEYBOARD_PEEK << 8;
    call_real_interrupt(INT_KEYBOARD, &regs);
    EXPECT_FALSE(regs.flags & FLAG_ZERO);
    EXPECT_EQ(regs.ax, 0x1C0D);
    // The peek left the key queued, so the read gets 1C0Dh again and removes it; the second read
    // then finds 011Bh, in the order pressed. AX is set before each call because the previous
    // result has overwritten it.
    regs.ax = KEYBOARD_READ << 8;
    call_real_interrupt(INT_KEYBOARD, &regs);
    EXPECT_EQ(regs.ax, 0x1C0D);
    regs.ax = KEYBOARD_READ << 8;
    call_real_interrupt(INT_KEYBOARD, &regs);
    EXPECT_EQ(regs.ax, 0x011B);
}

}  // namespace

// SIM_DUMP_DIR naming a folder not there yet: the program's exit makes it
// and leaves both dumps; one that cannot be made is said in one line.
TEST(sim_dump_dir, a_missing_folder_is_made_and_one_that_cannot_be_is_said)
{
    std::string base = testing::TempDir() + "dumps-XXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr);
    const std::string made = base + "/new";
    // setenv and exit run in a child process: the parent's environment stays as it was, and the
    // files looked for below are those the child left when it ended.
    EXPECT_EXIT((setenv("SIM_DUMP_DIR", made.c_str(), 1), std::exit(0)), testing::ExitedWithCode(0), "");
    struct stat frame {
    }, dac{};
    EXPECT_EQ(stat((made + "/FRAME.BIN").c_str(), &frame), 0);
    // 320 * 200 pixels of one byte; DAC.BIN below is 256 entries of three components.
    EXPECT_EQ(frame.st_size, 64000);
    EXPECT_EQ(stat((made + "/DAC.BIN").c_str(), &dac), 0);
    EXPECT_EQ(dac.st_size, 768);
    // The folders above the last one are missing too, and they are not made on the way. The
    // program still ends with status 0, so the message is the only sign of the failure.
    const std::string impossible = base + "/no/such/folder";
    EXPECT_EXIT((setenv("SIM_DUMP_DIR", impossible.c_str(), 1), std::exit(0)), testing::ExitedWithCode(0),
                "sim: cannot make SIM_DUMP_DIR .*/no/such/folder: No such file or directory");
    std::system(("rm -rf '" + base + "'").c_str());
}
