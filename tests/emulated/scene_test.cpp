// The scene and the hardware checks on the simulated PC, and — when runs
// on the emulated PCs (DOSBox, Bochs) have left their dumps — each compared
// with it byte for byte; the same for the surface scene and DOSBox.  The
// frames are written as PNG files beside the test for anyone to look at.
#include "scene.h"
#include "surface_scene.h"

#include "../sim_fixture.h"

#include <frame_png.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<uint8_t> read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string without_cr(const std::vector<uint8_t> &bytes)
{
    std::string s;
    for (uint8_t b : bytes)
        if (b != '\r')
            s += char(b);
    return s;
}

class scene : public sim_test {
protected:
    // Runs the checks (or another program of checks) on a fresh simulated
    // PC; returns their output.  As many as `failing` of them fail (the
    // mouse driver's, when a test has removed it).
    std::string run_on_sim(int failing = 0, int (*program)() = run_checks)
    {
        testing::internal::CaptureStdout();
        int failures = program();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(failures, failing) << out;
        sim_frame.assign(sim::memory() + frame_linear, sim::memory() + frame_linear + FRAME_BYTES);
        sim_dac.clear();
        for (int i = 0; i < PALETTE_SIZE; i++) {
            sim::rgb c = sim::dac(uint8_t(i));
            sim_dac.insert(sim_dac.end(), {c.red, c.green, c.blue});
        }
        EXPECT_EQ(write_frame_png(png_name("sim"), sim_frame.data(), sim_dac.data()), "");
        return out;
    }

    // Compares the run that left OUTPUT.TXT, FRAME.BIN and DAC.BIN in `dir`
    // (named `which` in its picture's name) with the simulated PC's, whose
    // output is `sim_out`.
    void expect_run_matches(const std::string &dir, const char *which, const std::string &sim_out)
    {
        auto dos_out = read_file(dir + "/OUTPUT.TXT");
        auto dos_frame = read_file(dir + "/FRAME.BIN");
        auto dos_dac = read_file(dir + "/DAC.BIN");
        ASSERT_EQ(dos_frame.size(), size_t(FRAME_BYTES));
        ASSERT_EQ(dos_dac.size(), size_t(dac_bytes));
        EXPECT_EQ(write_frame_png(png_name(which), dos_frame.data(), dos_dac.data()), "");

        EXPECT_EQ(without_cr(dos_out), sim_out);
        size_t differing = 0, first = FRAME_BYTES;
        for (size_t i = 0; i < FRAME_BYTES; i++)
            if (dos_frame[i] != sim_frame[i]) {
                differing++;
                first = std::min(first, i);
            }
        EXPECT_EQ(differing, 0u) << "first at (" << first % 320 << ", " << first / 320 << "): emulated "
                                 << int(dos_frame[first]) << ", simulated " << int(sim_frame[first]);
        EXPECT_EQ(dos_dac, sim_dac);
    }

    std::string png_name(const char *which) const
    {
        return std::string(picture) + which + (far_model ? "16" : "32") + ".png";
    }

    std::vector<uint8_t> sim_frame, sim_dac;
    const char *picture = "scene-";
};

class surface_scene : public scene {
protected:
    surface_scene() { picture = "surface-scene-"; }
};

TEST_F(scene, passes_its_checks_on_the_simulated_pc)
{
    std::string out = run_on_sim();
    EXPECT_EQ(out.find("not ok"), std::string::npos) << out;
    EXPECT_EQ(sim::video_mode(), VIDEO_MODE_13H);
    // Every primitive left something: the ramp palette is not black, and
    // the frame holds more than the background.
    size_t background = 0;
    for (uint8_t b : sim_frame)
        background += b == 1;
    EXPECT_GT(background, 30000u);
    EXPECT_LT(background, FRAME_BYTES - 5000);
}

// SCENE_DOS_DIR names the directory where the DOSBox run (tools/dosrun)
// left OUTPUT.TXT, FRAME.BIN and DAC.BIN.
TEST_F(scene, matches_the_emulated_pc_byte_for_byte)
{
    const char *dir = std::getenv("SCENE_DOS_DIR");
    if (!dir)
        GTEST_SKIP() << "SCENE_DOS_DIR not set: no emulated-PC run to compare with";
    std::string out = run_on_sim();
    expect_run_matches(dir, "dos", out);
}

// SCENE_BOCHS_DIR names the directory where the Bochs run (tools/bochsrun)
// left the same and STATUS.TXT.  Under the mini DOS there is no mouse
// driver, so the simulated PC runs without one; and Bochs's DAC keeps all 8
// bits of a component where a VGA keeps 6, so "DAC keeps 6 bits" fails
// there, and nothing else differs: the scene writes components of 0-63
// only, so the DACs it leaves agree.
TEST_F(scene, matches_bochs_byte_for_byte_but_for_its_8_bit_dac)
{
    const char *dir = std::getenv("SCENE_BOCHS_DIR");
    if (!dir)
        GTEST_SKIP() << "SCENE_BOCHS_DIR not set: no Bochs run to compare with";
    sim::remove_mouse();
    std::string out = run_on_sim(1);
    const std::string six_bits = "ok - DAC keeps 6 bits\n";
    const size_t at = out.find(six_bits);
    ASSERT_NE(at, std::string::npos) << out;
    out.replace(at, six_bits.size(), "not " + six_bits);
    expect_run_matches(dir, "bochs", out);
    auto status = read_file(std::string(dir) + "/STATUS.TXT");
    EXPECT_EQ(std::string(status.begin(), status.end()), "2\n")
        << "the failed checks: mouse driver, 6-bit DAC";
}

TEST_F(surface_scene, passes_its_checks_on_the_simulated_pc)
{
    std::string out = run_on_sim(0, run_surface_scene);
    EXPECT_EQ(out.find("not ok"), std::string::npos) << out;
    size_t background = 0;
    for (uint8_t b : sim_frame)
        background += b == 1;
    EXPECT_GT(background, 20000u);
    EXPECT_LT(background, FRAME_BYTES - 5000);
}

// SURFACE_SCENE_DOS_DIR names the directory where the DOSBox run left its
// OUTPUT.TXT, FRAME.BIN and DAC.BIN.
TEST_F(surface_scene, matches_the_emulated_pc_byte_for_byte)
{
    const char *dir = std::getenv("SURFACE_SCENE_DOS_DIR");
    if (!dir)
        GTEST_SKIP() << "SURFACE_SCENE_DOS_DIR not set: no emulated-PC run to compare with";
    std::string out = run_on_sim(0, run_surface_scene);
    expect_run_matches(dir, "dos", out);
}

}  // namespace
