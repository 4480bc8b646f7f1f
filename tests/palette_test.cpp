// The shadow palette against the simulated DAC, and the port sequences of
// its transfers.
#include "sim_fixture.h"

namespace {

using palette_ops = sim_test;

// An event cut down to what a port sequence is judged by. The equality lets gtest compare single
// accesses and whole vectors.
struct port_access {
    sim::op kind;
    uint32_t port, value;
    bool operator==(const port_access &o) const
    {
        return kind == o.kind && port == o.port && value == o.value;
    }
};

// Keeps every event in order and filters nothing, so an index into the result is the same index
// into the trace.
std::vector<port_access> ports(const std::vector<sim::event> &events)
{
    std::vector<port_access> out;
    for (const auto &e : events)
        out.push_back({e.kind, e.address, e.value});
    return out;
}

// Every component stays within the DAC's 0 to 63, and neighbouring entries differ in red, so a
// shifted entry shows. Entry 100 becomes 36, 50, 27.
void fill_table()
{
    for (int i = 0; i < PALETTE_SIZE; i++)
        palette[i] = palette_entry{uint8_t(i & 63), uint8_t((i >> 1) & 63), uint8_t((255 - i) & 63)};
}

TEST_F(palette_ops, set_palette_streams_768_components_after_one_index)
{
    fill_table();
    auto events = traced([] { set_palette(); });
    // One mask write, one index write and 256 * 3 data writes. The assertion also guards the
    // indexing below.
    ASSERT_EQ(events.size(), 770u);
    auto seq = ports(events);
    EXPECT_EQ(seq[0], (port_access{sim::op::port_out, DAC_PIXEL_MASK, 0xFF}));
    EXPECT_EQ(seq[1], (port_access{sim::op::port_out, DAC_WRITE_INDEX, 0}));
    for (int i = 0; i < PALETTE_SIZE; i++) {
        const uint8_t rgb[] = {palette[i].red, palette[i].green, palette[i].blue};
        // Component k of entry i follows the two setup writes, at 2 + 3 * i + k. The blue of entry
        // 255 is access 769, the last.
        for (int k = 0; k < 3; k++)
            ASSERT_EQ(seq[2 + 3 * i + k], (port_access{sim::op::port_out, DAC_DATA, rgb[k]}));
        EXPECT_EQ(sim::dac(uint8_t(i)).red, palette[i].red);
        EXPECT_EQ(sim::dac(uint8_t(i)).blue, palette[i].blue);
    }
}

TEST_F(palette_ops, get_palette_reads_768_components_after_one_index)
{
    // Red holds the low six bits of the index and blue the high six, so no two entries are alike.
    // Entry 200 is 8, 55, 50.
    for (int i = 0; i < PALETTE_SIZE; i++)
        sim::set_dac(uint8_t(i), {uint8_t(i % 64), uint8_t(63 - i % 64), uint8_t(i / 4)});
    auto events = traced([] { get_palette(); });
    ASSERT_EQ(events.size(), 770u);
    // The two writes are the pixel mask and the read index; the index is not sent again between
    // entries.
    EXPECT_EQ(only(events, sim::op::port_out).size(), 2u);
    EXPECT_EQ(only(events, sim::op::port_in).size(), 768u);
    EXPECT_EQ(ports(events)[1], (port_access{sim::op::port_out, DAC_READ_INDEX, 0}));
    for (int i = 0; i < PALETTE_SIZE; i++) {
        EXPECT_EQ(palette[i].red, i % 64);
        EXPECT_EQ(palette[i].green, 63 - i % 64);
        EXPECT_EQ(palette[i].blue, i / 4);
    }
    // And back again: the DAC is unchanged entry for entry.
    set_palette();
    for (int i = 0; i < PALETTE_SIZE; i++)
        EXPECT_EQ(sim::dac(uint8_t(i)).green, 63 - i % 64);
}

TEST_F(palette_ops, single_entries_touch_only_their_index)
{
    palette[255] = {1, 2, 3};
    auto events = traced([] { set_palette_entry(255); });
    EXPECT_EQ(ports(events),
              (std::vector<port_access>{{sim::op::port_out, DAC_PIXEL_MASK, 0xFF},
                                        {sim::op::port_out, DAC_WRITE_INDEX, 255},
                                        {sim::op::port_out, DAC_DATA, 1},
                                        {sim::op::port_out, DAC_DATA, 2},
                                        {sim::op::port_out, DAC_DATA, 3}}));
    EXPECT_EQ(sim::dac(255).blue, 3);
    // Nothing here has loaded entry 254, so it must still be black.
    EXPECT_EQ(sim::dac(254).blue, 0);

    // The table gives entry 7 the values 7, 3, 56, so 40 and 42 can only have come from the DAC,
    // while entries 6 and 8 must keep the table's reds.
    fill_table();
    sim::set_dac(7, {40, 41, 42});
    events = traced([] { get_palette_entry(7); });
    EXPECT_EQ(only(events, sim::op::port_in).size(), 3u);
    EXPECT_EQ(ports(events)[1], (port_access{sim::op::port_out, DAC_READ_INDEX, 7}));
    EXPECT_EQ(palette[7].red, 40);
    EXPECT_EQ(palette[7].blue, 42);
    EXPECT_EQ(palette[6].red, 6);
    EXPECT_EQ(palette[8].red, 8);
}

TEST_F(palette_ops, every_operation_restores_the_pixel_mask)
{
    void (*const ops[])() = {[] { set_palette_entry(0); }, [] { get_palette_entry(0); },
                             [] { set_palette(); }, [] { get_palette(); }};
    for (auto op : ops) {
        // Spoiled before each operation, since the 0xFF left by the one before would otherwise let
        // the check pass.
        port_out8(DAC_PIXEL_MASK, 0x0F);
        op();
        EXPECT_EQ(sim::dac_pixel_mask(), 0xFF);
    }
}

TEST_F(palette_ops, an_empty_table_loads_black_and_values_pass_unscaled)
{
    // A nonzero start, so that the zeros found afterwards prove the load wrote them.
    for (int i = 0; i < PALETTE_SIZE; i++)
        sim::set_dac(uint8_t(i), {9, 9, 9});
    set_palette();
    for (int i = 0; i < PALETTE_SIZE; i++)
        ASSERT_EQ(sim::dac(uint8_t(i)).green, 0);

    palette[3] = {0x7F, 0x40, 0x3F};
    auto events = traced([] { set_palette_entry(3); });
    // Events 0 and 1 are the mask and the index, so event 2 carries red.
    EXPECT_EQ(events[2].value, 0x7Fu);  // the library sends the value as stored
    EXPECT_EQ(sim::dac(3).red, 0x3F);   // the DAC keeps its low 6 bits
    EXPECT_EQ(sim::dac(3).green, 0x00);
    EXPECT_EQ(palette[3].red, 0x7F);
    // Reading back replaces the stored 0x7F with the DAC's 0x3F: a round trip loses the bits above
    // the low six.
    get_palette_entry(3);
    EXPECT_EQ(palette[3].red, 0x3F);
}

}  // namespace
