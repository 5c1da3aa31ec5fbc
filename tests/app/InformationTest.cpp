// The Information list: the rows a sample's header gives, the stereo name and
// channel rows, the three rows of a program, and the note-name table.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/WaveformStrip.h"
#include "disk/NoteNames.h"
#include "tests/app/SampleWindow.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kRule(19, '=');

std::string Cell(int note)
{
    return std::string(NoteNames + note * kNoteNameWidth, kNoteNameWidth);
}

TEST(NoteNamesTest, NamesTheCellsAsTheSamplerDoes)
{
    EXPECT_EQ(Cell(0), "C-2 ");
    EXPECT_EQ(Cell(1), "C#-2");
    EXPECT_EQ(Cell(12), "C-1 ");
    EXPECT_EQ(Cell(24), "C-0 ");
    EXPECT_EQ(Cell(25), "C#0 ");
    EXPECT_EQ(Cell(60), "C3  ");
    EXPECT_EQ(Cell(127), "G8  ");
    EXPECT_EQ(std::string(NoteNames).size(), 512u);
}

TEST(NoteNamesTest, EveryCellIsItsNoteAndOctavePadded)
{
    static const char* const kNotes[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                           "F#", "G",  "G#", "A",  "A#", "B"};
    for (int note = 0; note < kNoteCount; ++note) {
        std::string expected = kNotes[note % 12] + std::to_string(note / 12 - 2);
        if (note == 24)
            expected = "C-0";
        expected.resize(kNoteNameWidth, ' ');
        EXPECT_EQ(Cell(note), expected) << "note " << note;
    }
}

struct InformationCase {
    const char* name;
    InfoRow row;
    Strings rows;
};

void PrintTo(const InformationCase& c, std::ostream* out)
{
    *out << c.name;
}

class InformationTest : public SampleWindowTest,
                        public testing::WithParamInterface<InformationCase> {};

TEST_P(InformationTest, ShowsTheRowsOfTheFile)
{
    ChooseVolume(kInfoVolume);
    ChooseFile(GetParam().row);
    EXPECT_EQ(Rows(Information()), GetParam().rows);
    EXPECT_EQ(Message(), "Ok");
}

INSTANTIATE_TEST_SUITE_P(
    Files, InformationTest,
    testing::Values(InformationCase{"Kick",
                                    kKick,
                                    {"Sample information", kRule, "Name: KICK        ",
                                     "Channel: mono", "Freq: 44100 Hz", "Size: 172 KB",
                                     "Length: 2.000 s", "Pitch: C3   (60)", "Number of loops: 0"}},
                    // The note comes from the low seven bits, the number from the whole byte.
                    InformationCase{"PitchByte188",
                                    kHighPitch,
                                    {"Sample information", kRule, "Name: HIGH PITCH  ",
                                     "Channel: mono", "Freq: 32000 Hz", "Size: 2 KB",
                                     "Length: 0.034 s", "Pitch: C3   (188)", "Number of loops: 3"}},
                    InformationCase{"RateZero",
                                    kNoRate,
                                    {"Sample information", kRule, "Name: NO RATE     ",
                                     "Channel: mono", "Freq: 0 Hz", "Size: 0 KB", "Length: 0.000 s",
                                     "Pitch: C-2  (0)", "Number of loops: 0"}},
                    // Stereo with the "-R" behind it, but its own name ends in neither.
                    InformationCase{"StereoWithoutSuffix",
                                    kStringOdd,
                                    {"Sample information", kRule, "Name: STRING    ",
                                     "Freq: 22050 Hz", "Size: 8 KB", "Length: 0.186 s",
                                     "Pitch: G8   (127)", "Number of loops: 0"}},
                    // Its "-L" partner is missing: a right half alone is no pair.
                    InformationCase{"LoneRightHalf",
                                    kStringRight,
                                    {"Sample information", kRule, "Name: STRING    -R",
                                     "Channel: mono", "Freq: 22050 Hz", "Size: 8 KB",
                                     "Length: 0.186 s", "Pitch: G8   (127)", "Number of loops: 0"}},
                    InformationCase{"RightHalf",
                                    kPadRight,
                                    {"Sample information", kRule, "Name: PAD       ",
                                     "Channel: right", "Freq: 11025 Hz", "Size: 21 KB",
                                     "Length: 1.000 s", "Pitch: C-0  (24)", "Number of loops: 1"}},
                    InformationCase{"LeftHalf",
                                    kPadLeft,
                                    {"Sample information", kRule, "Name: PAD       ",
                                     "Channel: left", "Freq: 11025 Hz", "Size: 21 KB",
                                     "Length: 1.000 s", "Pitch: C-0  (24)", "Number of loops: 1"}},
                    InformationCase{"Program",
                                    kDrumKitProgram,
                                    {"Program information", kRule, "Name: DRUM KIT    "}}),
    [](const testing::TestParamInfo<InformationCase>& info) { return info.param.name; });

}  // namespace

// The strip marks where each usable loop starts and ends; a loop past the
// sample's words is left out, and a sample without loops has no marks.
TEST_F(SampleWindowTest, TheWaveformMarksEachUsableLoop)
{
    ChooseVolume(kInfoVolume);
    ChooseFile(kLooped);
    EXPECT_EQ(m_window.Waveform()->Marks(), (std::vector<uint32_t>{1000, 1500}));
    ChooseFile(kKick);
    EXPECT_TRUE(m_window.Waveform()->Marks().empty());
}
