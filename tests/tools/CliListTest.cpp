// quillaxon-cli list and devices, run as the user runs them.
#include "tests/tools/CliFixture.h"

namespace {

using cli_test::CliTest;
using cli_test::Contains;
using cli_test::RunCli;

// MusicDisk is written to the scratch folder and listed, and the output is compared byte for byte,
// so any change of spacing or order fails.
TEST_F(CliTest, ListShowsTheWholeTree)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    const auto run = RunCli({"list", image});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Partition a\n"
              "  Volume \"SYNTHS\"       S3000\n"
              "    Program \"LEAD\"         MIDI program 0  keys C-2\u2013G8  1 keygroup\n"
              "      keygroup 1  C-2\u2013G8\n"
              "        zone 1  velocity 0\u2013127  \"TONE\"  pan 0  loop as the sample\n"
              "    Sample  \"TONE\"         22050 Hz    0.100 s  root C2  ( 48)  1 loop\n"
              "    Sample  \"PAD       -L\" 32000 Hz    0.009 s  root C3  ( 60)  2 loops"
              "  stereo left, right is \"PAD       -R\"\n"
              "    Sample  \"PAD       -R\" 16000 Hz    0.031 s  root C3  ( 60)  2 loops"
              "  stereo right, left is \"PAD       -L\"\n"
              "    Sample  \"HORN      XY\" 44100 Hz    0.001 s  root G3  ( 67)  0 loops"
              "  stereo left, right is \"HORN      -R\"\n"
              "    Sample  \"HORN      -R\" 44100 Hz    0.001 s  root G3  ( 67)  0 loops\n"
              "  Volume \"DRUMS\"        S3000\n"
              "    Sample  \"KICK\"         22050 Hz    0.045 s  root C1  ( 36)  0 loops\n"
              "Partition b\n"
              "  Volume \"B SIDE\"       S1000\n"
              "    Sample  \"ONE\"           8000 Hz    0.001 s  root C4  ( 72)  0 loops\n");
}

TEST_F(CliTest, ListOfTheDemoDiskNamesBothSamplerFamilies)
{
    // The demo image comes from a build-time path rather than the scratch folder, so only chosen
    // lines of its listing are checked.
    const auto run = RunCli({"list", cli_test::DemoImagePath()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Volume \"DEMO S3000\"   S3000"));
    EXPECT_TRUE(Contains(run.out, "Volume \"DEMO S1000\"   S1000"));
    EXPECT_TRUE(Contains(run.out, "\"TONE C3\"      44100 Hz    1.200 s  root C3  ( 60)"));
    EXPECT_TRUE(Contains(run.out, "stereo left, right is \"PAD       -R\""));
    // The sustained sounds loop: ten periods of C3, three of C1, two of the
    // pad's tremolo.
    EXPECT_TRUE(Contains(run.out, "( 60)  1 loop\n      loop 1: 22050\u201323735, hold\n"));
    // 9830 − 8820 = 1010 frames, three periods of about 337 each.
    EXPECT_TRUE(Contains(run.out, "( 36)  1 loop\n      loop 1: 8820\u20139830, 600 ms\n"));
    EXPECT_TRUE(
        Contains(run.out, "right is \"PAD       -R\"\n      loop 1: 19200\u201335199, hold\n"));
}

// Only the loops an export keeps are shown, by the words they span.
TEST_F(CliTest, ListShowsTheTuneAndTheUsableLoops)
{
    // The sample counts 4 loops but only loops 1 and 4 get a line, each keeping its number on the
    // disk.
    const auto run = RunCli({"list", Disk("tuned.img", cli_test::TunedDisk())});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Partition a\n"
              "  Volume \"TUNED\"        S3000\n"
              "    Sample  \"FLUTE\"        32000 Hz    0.094 s  root A3  ( 69)  4 loops"
              "  tune -1 semitone +25 cents\n"
              "      loop 1: 1000\u20131499, 250 ms\n"
              "      loop 4: 0\u20131999, hold\n"
              "    Sample  \"SHARP\"        44100 Hz    0.002 s  root C3  ( 60)  0 loops"
              "  tune +7 cents\n");
}

TEST_F(CliTest, ASourceMayBeADeviceNumber)
{
    const std::string first = Disk("first.img", cli_test::TrickyNamesDisk());
    const std::string second = Disk("second.img", cli_test::MusicDisk());
    // Devices count from 0 in WNASPI32_IMAGES order, so "1" selects second.img, whose B SIDE
    // volume appears in the music disk's listing above; false keeps standard error in a file.
    const auto run = RunCli({"list", "1"}, {{{"WNASPI32_IMAGES", first + ":" + second}}, false});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Volume \"B SIDE\""));
}

TEST_F(CliTest, DevicesListsTheImagesFirstWithTheirSizes)
{
    const std::string disk = Disk("music.img", cli_test::MusicDisk());
    const std::string cd = Disk("cd.iso", cli_test::MusicDisk());
    // The same disk is written twice; only the .iso name gives 2048-byte blocks in the output.
    const auto run = RunCli({"devices", disk, cd});
    // The expected text holds the first two output lines: the inner find gives the first newline,
    // the outer the second. The KB figure is blocks times block length over 1024: 209 × 512 =
    // 107008 gives 104.5, and 53 × 2048 = 108544 gives 106.0.
    EXPECT_EQ(run.status, 0) << run.err;
    // Every image has a target of its own on the first virtual adapter;
    // the machine's own SCSI devices may follow. The image of 107008 bytes
    // is 209 blocks of 512 bytes, and 53 of 2048 with the last one partial.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
              "0  0:0:0  IMAGE     music.img         512-byte blocks, 209 blocks, 104.5 KB\n"
              "1  0:1:0  IMAGE     cd.iso            2048-byte blocks, 53 blocks, 106.0 KB\n");
}

}  // namespace
