// The Information rows of the samples of known headers: the rows a sample's
// header gives, the stereo name and channel rows, a program's keygroups and
// zones; and the loop marks of the waveform.
#include "tests/presenter/PresenterFixture.h"
#include "tests/support/SampleImages.h"

namespace {

struct InformationCase {
    const char* name;
    InfoRow row;
    Strings rows;
};

void PrintTo(const InformationCase& c, std::ostream* out)
{
    *out << c.name;
}

// The "INFO" volume of the sample disk is shown.
class InfoVolumeTest : public PresenterTest {
public:
    void SetUp() override
    {
        PresenterTest::SetUp();
        Choose(kSampleDisk);
        m_presenter.OnVolumeSelected(kInfoVolume);
    }
};

class SampleInformationTest : public InfoVolumeTest,
                              public testing::WithParamInterface<InformationCase> {};

TEST_P(SampleInformationTest, ShowsTheRowsOfTheFile)
{
    ClickFile(GetParam().row);
    EXPECT_EQ(Rows(BrowserList::Information), GetParam().rows);
    EXPECT_EQ(m_view.message, "Ok");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SampleInformationTest,
    testing::Values(
        InformationCase{"Kick",
                        kKick,
                        {"Sample information", kRule, "Name: KICK        ", "Channel: mono",
                         "Freq: 44100 Hz", "Size: 172 KB", "Length: 2.000 s", "Pitch: C3   (60)",
                         "Tune: 0", "Number of loops: 0"}},
        // The note comes from the low seven bits, the number from the whole byte.
        InformationCase{"PitchByte188",
                        kHighPitch,
                        {"Sample information", kRule, "Name: HIGH PITCH  ", "Channel: mono",
                         "Freq: 32000 Hz", "Size: 2 KB", "Length: 0.034 s", "Pitch: C3   (188)",
                         "Tune: 0", "Number of loops: 3"}},
        InformationCase{"RateZero",
                        kNoRate,
                        {"Sample information", kRule, "Name: NO RATE     ", "Channel: mono",
                         "Freq: 0 Hz", "Size: 1000 bytes", "Length: 0.000 s", "Pitch: C-2  (0)",
                         "Tune: 0", "Number of loops: 0"}},
        // Stereo with the "-R" behind it, but its own name ends in neither.
        InformationCase{
            "StereoWithoutSuffix",
            kStringOdd,
            {"Sample information", kRule, "Name: STRING    ", "Freq: 22050 Hz", "Size: 8 KB",
             "Length: 0.186 s", "Pitch: G8   (127)", "Tune: 0", "Number of loops: 0"}},
        // Its "-L" partner is missing: a right half alone is no pair.
        InformationCase{"LoneRightHalf",
                        kStringRight,
                        {"Sample information", kRule, "Name: STRING    -R", "Channel: mono",
                         "Freq: 22050 Hz", "Size: 8 KB", "Length: 0.186 s", "Pitch: G8   (127)",
                         "Tune: 0", "Number of loops: 0"}},
        InformationCase{"RightHalf",
                        kPadRight,
                        {"Sample information", kRule, "Name: PAD       ", "Channel: right",
                         "Freq: 11025 Hz", "Size: 21 KB", "Length: 1.000 s", "Pitch: C-0  (24)",
                         "Tune: 0", "Number of loops: 1"}},
        InformationCase{"LeftHalf",
                        kPadLeft,
                        {"Sample information", kRule, "Name: PAD       ", "Channel: left",
                         "Freq: 11025 Hz", "Size: 21 KB", "Length: 1.000 s", "Pitch: C-0  (24)",
                         "Tune: 0", "Number of loops: 1"}},
        // Each keygroup's keys and tune, each zone below it; a
        // sample the volume does not hold is marked.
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

// Each usable loop's start and end is marked; a loop past the sample's words
// is left out, and a sample without loops has no marks.
TEST_F(InfoVolumeTest, TheWaveformMarksEachUsableLoop)
{
    ClickFile(kLooped);
    EXPECT_EQ(m_view.marks, (std::vector<uint32_t>{1000, 1500}));
    ClickFile(kKick);
    EXPECT_TRUE(m_view.marks.empty());
}

}  // namespace
