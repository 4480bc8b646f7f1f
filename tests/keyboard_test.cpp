// The keyboard against the simulated PC's keyboard controller: what
// sequences of set-1 codes leave in key_down and keyboard_read, the
// handler's part at the controller and the PIC, and what installing and
// removing do to IRQ 1 and to the BIOS.
#include "sim_fixture.h"

#include <set>

namespace {

// Feeds set-1 bytes to the simulated keyboard controller and checks what the handler makes of
// them: keys held in key_down, presses queued for keyboard_read, port traffic, and the BIOS's
// state after removal. Each test starts from a fresh install; held() then looks without changing
// anything, while presses() empties the queue. The handler's state outlives a test, so it is
// removed both before and after each one.
class keyboard : public sim_test {
protected:
    void SetUp() override
    {
        // Must come first: installing over a handler still in place returns 0 and changes nothing,
        // so old keys and presses would stay.
        keyboard_remove();
        sim_test::SetUp();
        ASSERT_EQ(keyboard_install(), 0);
    }
    void TearDown() override { keyboard_remove(); }

    // Reads until keyboard_read returns 0, its answer for an empty queue. A press has the key in
    // the high byte and the character in the low one: 0x1E61 is key 0x1E with 'a'.
    static std::vector<uint16_t> presses()
    {
        std::vector<uint16_t> out;
        for (uint16_t key; (key = keyboard_read()) != 0;)
            out.push_back(key);
        return out;
    }

    static std::set<uint8_t> held()
    {
        std::set<uint8_t> out;
        for (unsigned i = 0; i < sizeof key_down; i++)
            if (key_down[i])
                out.insert(uint8_t(i));
        return out;
    }

    static uint8_t &bda(uint16_t offset) { return sim::memory()[BDA_SEGMENT * 16 + offset]; }
};

// codes only refers to its bytes, which live as long as the row initialised in place; a copy of a
// row must not outlive the table.
struct sequence_case {
    const char *what;
    std::initializer_list<uint8_t> codes;
    std::vector<uint16_t> presses;
    std::set<uint8_t> held;
};

TEST_F(keyboard, codes_give_held_keys_and_presses_with_us_characters)
{
    // A release is the press code plus 0x80 and queues nothing. In the shifted case 0x2A queues
    // 0x2A00, a press without a character; 0x1E then gives 'A' (0x41); 0xAA lets go of the left
    // shift; 0x36 and 0x02 give '!' (0x21), leaving 0x1E, 0x36 and 0x02 held.
    const sequence_case cases[] = {
        {"a letter pressed", {0x1E}, {0x1E61}, {0x1E}},
        {"and released", {0x1E, 0x9E}, {0x1E61}, {}},
        {"shifted by either shift",
         {0x2A, 0x1E, 0xAA, 0x36, 0x02},
         {0x2A00, 0x1E41, 0x3600, 0x0221},
         {0x1E, 0x36, 0x02}},
        {"a held key's repeats", {0x39, 0x39, 0x39, 0xB9}, {0x3920, 0x3920, 0x3920}, {}},
        {"Esc, Enter, Backspace, Tab",
         {0x01, 0x1C, 0x0E, 0x0F},
         {0x011B, 0x1C0D, 0x0E08, 0x0F09},
         {0x01, 0x1C, 0x0E, 0x0F}},
        {"keypad 8 without a character", {0x48, 0xC8}, {0x4800}, {}},
        {"the arrow apart from keypad 8", {0xE0, 0x48}, {KEY_UP << 8}, {KEY_UP}},
        {"arrows, their fake shifts ignored",
         {0xE0, 0x2A, 0xE0, 0x4B, 0xE0, 0xCB, 0xE0, 0xAA, 0xE0, 0x36, 0xE0, 0x4D},
         {KEY_LEFT << 8, KEY_RIGHT << 8},
         {KEY_RIGHT}},
        {"right Ctrl and Alt apart from the left ones",
         {0xE0, 0x1D, 0xE0, 0x38, 0x38},
         {KEY_RIGHT_CTRL << 8, KEY_RIGHT_ALT << 8, KEY_LEFT_ALT << 8},
         {KEY_RIGHT_CTRL, KEY_RIGHT_ALT, KEY_LEFT_ALT}},
        {"the keypad's Enter and slash",
         {0xE0, 0x1C, 0xE0, 0x35},
         {KEY_PAD_ENTER << 8 | '\r', KEY_PAD_SLASH << 8 | '/'},
         {KEY_PAD_ENTER, KEY_PAD_SLASH}},
        {"the keypad's operators", {0x37, 0x4A, 0x4E}, {0x372A, 0x4A2D, 0x4E2B}, {0x37, 0x4A, 0x4E}},
        {"Pause's six bytes, no Ctrl", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, {KEY_PAUSE << 8}, {}},
        {"Ctrl-Break", {0x1D, 0xE0, 0x46, 0xE0, 0xC6, 0x9D}, {KEY_LEFT_CTRL << 8, KEY_BREAK << 8}, {}},
        {"Print Screen", {0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA}, {KEY_PRINT_SCREEN << 8}, {}},
        {"the keyboard's answers and codes no US key has",
         {0xFA, 0xFE, 0xEE, 0x00, 0xFF, 0x70, 0xE0, 0x10, 0xE0, 0x90},
         {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases leave keys held. Installing again without the removal would carry them into
        // the next case.
        keyboard_remove();
        ASSERT_EQ(keyboard_install(), 0);
        sim::send_scan_codes(c.codes);
        EXPECT_EQ(sim::scan_codes_waiting(), 0u);
        EXPECT_EQ(held(), c.held);
        EXPECT_EQ(presses(), c.presses);
    }
}

TEST_F(keyboard, each_byte_is_read_once_then_the_pic_acknowledged)
{
    auto events = traced([] { sim::send_scan_codes({0xE0, 0x48}); });
    std::vector<std::pair<uint32_t, uint32_t>> ports;
    for (const auto &e : events)
        if (e.kind == sim::op::port_in || e.kind == sim::op::port_out)
            ports.push_back({e.address, e.value});
    // The 0xE0 prefix raises an interrupt of its own, so it gets its own end-of-interrupt before
    // 0x48 is read.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {KBC_DATA, 0xE0}, {PIC1_COMMAND, PIC_EOI}, {KBC_DATA, 0x48}, {PIC1_COMMAND, PIC_EOI}};
    EXPECT_EQ(ports, expected);
}

TEST_F(keyboard, the_queue_keeps_32_presses_and_drops_those_after)
{
    for (int i = 0; i < 40; i++)
        sim::send_scan_codes({uint8_t(0x10 + i % 10)});
    const auto got = presses();
    ASSERT_EQ(got.size(), 32u);
    EXPECT_EQ(got.front(), 0x1071);
    EXPECT_EQ(got.back(), 0x1177);  // the 32nd: 0x10 + 31 % 10, 'w'
    sim::send_scan_codes({0x1E});
    EXPECT_EQ(presses(), std::vector<uint16_t>{0x1E61});
}

TEST_F(keyboard, removed_it_gives_irq_1_back_to_the_bios_and_forgets_its_keys)
{
    sim::send_scan_codes({0x1E, 0x30});
    EXPECT_TRUE(sim::keyboard_irq_hooked());
    EXPECT_EQ(keyboard_install(), 0);  // installed already: nothing changes
    keyboard_remove();
    EXPECT_FALSE(sim::keyboard_irq_hooked());
    EXPECT_EQ(held(), std::set<uint8_t>{});
    EXPECT_EQ(keyboard_read(), 0);
    // Now the BIOS gets the bytes: key_down stays empty, and the read below returns 0x1F first,
    // not the 0x1E and 0x30 the handler took.
    sim::send_scan_codes({0x1F, 0x9F, 0xE0, 0x48});
    EXPECT_EQ(held(), std::set<uint8_t>{});
    interrupt_regs regs = {};
    regs.ax = KEYBOARD_READ << 8;
    call_real_interrupt(INT_KEYBOARD, &regs);
    EXPECT_EQ(regs.ax, 0x1F00);  // the BIOS's, through INT 16h
    keyboard_remove();           // removed already: nothing happens
    EXPECT_EQ(keyboard_install(), 0);
    sim::send_scan_codes({0x20});
    EXPECT_EQ(presses(), std::vector<uint16_t>{0x2064});
}

TEST_F(keyboard, removed_it_leaves_the_bios_flags_as_the_keys_are_held)
{
    bda(BDA_KEYBOARD_FLAGS_OFFSET) = KEYBOARD_FLAG_LEFT_SHIFT | 0x20;  // a stale shift; Num Lock on
    bda(BDA_KEYBOARD_FLAGS2_OFFSET) = KEYBOARD_FLAG2_LEFT_CTRL;
    bda(BDA_KEYBOARD_STATUS_OFFSET) = KEYBOARD_STATUS_E0 | 0x10;  // half a sequence; a 101-key keyboard
    sim::send_scan_codes({0x2A, 0x36, 0xAA, 0xE0, 0x1D, 0x38});
    keyboard_remove();
    // The Shift, Ctrl and Alt bits are rebuilt from the keys held at removal, so the stale left
    // Shift goes, while the Num Lock bit stays.
    EXPECT_EQ(bda(BDA_KEYBOARD_FLAGS_OFFSET),
              KEYBOARD_FLAG_RIGHT_SHIFT | KEYBOARD_FLAG_CTRL | KEYBOARD_FLAG_ALT | 0x20);
    EXPECT_EQ(bda(BDA_KEYBOARD_FLAGS2_OFFSET), KEYBOARD_FLAG2_LEFT_ALT);
    // The half-finished 0xE0 has to go, or the BIOS would take its next byte as an extended key.
    EXPECT_EQ(bda(BDA_KEYBOARD_STATUS_OFFSET), KEYBOARD_STATUS_RIGHT_CTRL | 0x10);
}

TEST_F(keyboard, ctrl_break_removes_it)
{
    sim::ctrl_break();
    EXPECT_FALSE(sim::keyboard_irq_hooked());
    // A handler still installed would also make this return 0, so the hook is checked before and
    // after.
    EXPECT_EQ(keyboard_install(), 0);
    EXPECT_TRUE(sim::keyboard_irq_hooked());
}

TEST_F(keyboard, install_fails_without_change_when_the_dpmi_host_refuses_in_the_32_bit_model)
{
    // With the fixture's handler still in place, install would return 0 without asking the host.
    keyboard_remove();
    sim::refuse_dpmi(0x8001);
    if (far_model) {
        // The real-mode build sets the vector itself.
        EXPECT_EQ(keyboard_install(), 0);
        return;
    }
    EXPECT_EQ(keyboard_install(), -1);
    EXPECT_FALSE(sim::keyboard_irq_hooked());
    sim::send_scan_codes({0x1E});
    EXPECT_EQ(keyboard_read(), 0);
    sim::accept_dpmi();
    EXPECT_EQ(keyboard_install(), 0);
    sim::send_scan_codes({0x1E});
    EXPECT_EQ(keyboard_read(), 0x1E61);
}

}  // namespace
