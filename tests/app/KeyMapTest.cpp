// A program's key map in the window: it takes the waveform strip's place,
// and a click on a box plays that box's sample, heard through a recording
// output.
#include <gtest/gtest.h>
#include <QtTest/QTest>

#include "app/KeyMapStrip.h"
#include "app/WaveformStrip.h"
#include "sound/SoundLibrary.h"
#include "tests/app/SampleWindow.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using Frames = std::vector<int16_t>;  // interleaved stereo, left first

// A mono sample on both sides, or a pair as left and right, as the output
// plays them at its own rate.
Frames Expected(PlayRow left, PlayRow right)
{
    return Interleaved(PlaySample(left).words, PlaySample(right).words);
}

class KeyMapWindowTest : public SampleWindowTest {
protected:
    void SetUp() override
    {
        SampleWindowTest::SetUp();
        m_output = &UseRecordingOutput();
        ASSERT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS));
    }

    void TearDown() override
    {
        CloseSoundOutput();
        UseSoundOutput(nullptr);
    }

    CKeyMapStrip* Strip() const { return m_window.KeyMapStrip(); }

    void ClickBox(size_t box)
    {
        ASSERT_FALSE(Strip()->BoxRect(box).isEmpty());
        QTest::mouseClick(Strip(), Qt::LeftButton, Qt::NoModifier, Strip()->BoxRect(box).center());
    }

    // What the output plays of the sounds started since the last call, the
    // silence around them left out.
    Frames HeardSinceLast()
    {
        EXPECT_TRUE(m_output->PlayUntilSilent());
        const Frames& recording = m_output->Recorded();
        Frames heard;
        for (size_t i = m_heardUpTo; i + 1 < recording.size(); i += 2) {
            if (recording[i] != 0 || recording[i + 1] != 0) {
                heard.push_back(recording[i]);
                heard.push_back(recording[i + 1]);
            }
        }
        m_heardUpTo = recording.size();
        return heard;
    }

    RecordingOutput* m_output = nullptr;
    size_t m_heardUpTo = 0;
};

TEST_F(KeyMapWindowTest, AProgramShowsItsKeyMapWhereTheWaveformWas)
{
    ChooseFile(kSetupProgram);
    EXPECT_TRUE(Strip()->isVisible());
    EXPECT_FALSE(m_window.Waveform()->isVisible());
    ASSERT_EQ(Strip()->Map().boxes.size(), 2u);
    EXPECT_EQ(Strip()->Map().boxes[0].label, "TONE");
    EXPECT_EQ(Strip()->Map().boxes[1].label, "DUO");
    // Keys across: the tone's box lies left of the pair's, both full height.
    EXPECT_LT(Strip()->BoxRect(0).right(), Strip()->BoxRect(1).left());
    EXPECT_EQ(Strip()->BoxRect(0).height(), Strip()->height());

    ChooseFile(kTone);
    EXPECT_FALSE(Strip()->isVisible());
    EXPECT_TRUE(m_window.Waveform()->isVisible());
    EXPECT_GT(m_window.Waveform()->Frames(), 0u);
}

TEST_F(KeyMapWindowTest, ClickingABoxPlaysItsSampleOrItsPair)
{
    ChooseFile(kSetupProgram);
    EXPECT_EQ(HeardSinceLast(), Frames{});
    ClickBox(0);
    EXPECT_EQ(HeardSinceLast(), Expected(kTone, kTone));
    ClickBox(1);
    EXPECT_EQ(HeardSinceLast(), Expected(kDuoLeft, kDuoRight));
    // The program is still the file shown.
    EXPECT_EQ(Rows(Information()).at(2), "Name: SETUP       ");
    EXPECT_EQ(Message(), "Ok");
}

}  // namespace
