// The Information list and the waveform draw what the presenter tells them
// (the rows themselves are the presenter's, tested in tests/presenter).
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/WaveformStrip.h"
#include "tests/app/SampleWindow.h"

namespace {

using Strings = std::vector<std::string>;

// Nineteen '=' signs: the underline row that follows the heading in both expected lists.
const std::string kRule(19, '=');

// One case per file shown. name labels the case in output and in the generated test name, row
// picks the file, and rows is the whole expected list, compared line for line.
struct InformationCase {
    const char* name;
    InfoRow row;
    Strings rows;
};

// gtest calls this to print a parameter in failure messages. It prints only the case name rather
// than the struct's bytes.
void PrintTo(const InformationCase& c, std::ostream* out)
{
    *out << c.name;
}

class InformationTest : public SampleWindowTest,
                        public testing::WithParamInterface<InformationCase> {};

TEST_P(InformationTest, ShowsTheRowsOfTheFile)
{
    // Both files lie on kInfoVolume, so the volume is chosen before either row is picked.
    ChooseVolume(kInfoVolume);
    ChooseFile(GetParam().row);
    // The whole list is compared, so order and padding count. Names fill 12 characters: "KICK"
    // plus 8 spaces.
    EXPECT_EQ(Rows(Information()), GetParam().rows);
    EXPECT_EQ(Message(), "Ok");
}

// The lambda makes each case's name its test name, for example
// Files/InformationTest.ShowsTheRowsOfTheFile/Kick.
INSTANTIATE_TEST_SUITE_P(
    Files, InformationTest,
    testing::Values(
        InformationCase{"Kick",
                        kKick,
                        {"Sample information", kRule, "Name: KICK        ", "Channel: mono",
                         "Freq: 44100 Hz", "Size: 172 KB", "Length: 2.000 s", "Pitch: C3   (60)",
                         "Tune: 0", "Number of loops: 0"}},
        InformationCase{"Program",
                        kDrumKitProgram,
                        {"Program information", kRule, "Name: DRUM KIT    ",
                         "MIDI program 9  keys C-2 to G8  4 keygroups", "keygroup 1  C1 to B1",
                         "  zone 1  velocity 0 to 127  \"KICK\"  pan 0  loop as the sample",
                         "keygroup 2  C2 to B2",
                         "  zone 1  velocity 0 to 127  \"PAD       -L\"  pan -50  loop as the "
                         "sample",
                         "  zone 2  velocity 0 to 127  \"PAD       -R\"  pan +50  loop as the "
                         "sample",
                         "keygroup 3  C3 to C4",
                         "  zone 1  velocity 0 to 63  \"LOOPED\"  pan 0  loop until release",
                         "  zone 2  velocity 64 to 127  \"SNARE\" (missing)  pan 0  loop as the "
                         "sample",
                         "keygroup 4  C#4 to C6  tune -12 semitones +25 cents",
                         "  zone 1  velocity 0 to 127  \"HIGH PITCH\"  pan 0  loop as the "
                         "sample"}}),
    [](const testing::TestParamInfo<InformationCase>& info) { return info.param.name; });

}  // namespace

// The strip draws the marks of each usable loop, and none for a sample
// without loops.
TEST_F(SampleWindowTest, TheWaveformMarksEachUsableLoop)
{
    ChooseVolume(kInfoVolume);
    // kLooped's usable loop gives two marks, 1000 and 1500.
    ChooseFile(kLooped);
    EXPECT_EQ(m_window.Waveform()->Marks(), (std::vector<uint32_t>{1000, 1500}));
    // The volume stays chosen, and only the file changes. The empty check proves the looped
    // sample's marks are cleared rather than kept.
    ChooseFile(kKick);
    EXPECT_TRUE(m_window.Waveform()->Marks().empty());
}
