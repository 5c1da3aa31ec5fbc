// The preview: what selecting a sample plays, and what it does to the sounds
// already playing, watched through a recording output, which plays only when
// asked: a sound started stays playing until the test plays it out.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>

#include <algorithm>

#include "app/WaveformStrip.h"
#include "platform/Paths.h"
#include "sound/SoundLibrary.h"
#include "tests/app/SampleWindow.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using Frames = std::vector<int16_t>;  // interleaved stereo, left first

constexpr int kOutputRate = 44100;
constexpr int kMixingChannels = 32;

// What a sample should sound like at the output's own rate: a mono sample on
// both sides, a pair as left and right, the shorter half silent at its end.
Frames Expected(const KnownSample& left, const KnownSample* right = nullptr)
{
    return Interleaved(left.words, right != nullptr ? right->words : left.words);
}

Frames Twice(const Frames& frames)
{
    Frames both = frames;
    both.insert(both.end(), frames.begin(), frames.end());
    return both;
}

// Every frame of a recording in which either side sounds: the sounds played,
// one after the other, without the silence around and between them.
Frames Heard(const Frames& recording)
{
    Frames heard;
    for (size_t i = 0; i + 1 < recording.size(); i += 2) {
        if (recording[i] != 0 || recording[i + 1] != 0) {
            heard.push_back(recording[i]);
            heard.push_back(recording[i + 1]);
        }
    }
    return heard;
}

// Log lines since a given size that start with a text.
std::vector<std::string> LogLinesSince(size_t before, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines(ReadLog().substr(before))) {
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    }
    return found;
}

class PreviewTest : public SampleWindowTest {
protected:
    void TearDown() override
    {
        CloseSoundOutput();
        UseSoundOutput(nullptr);
    }

    // An output that keeps everything it plays, silence included.
    void OpenRecordedOutput()
    {
        m_output = &UseRecordingOutput();
        ASSERT_TRUE(FSOUND_Init(kOutputRate, kMixingChannels, FSOUND_INIT_GLOBALFOCUS));
    }

    int Playing() const { return m_output->Voices().PlayingCount(); }
    bool PlayUntilSilent() { return m_output->PlayUntilSilent(); }

    // Plays every sound to its end and returns what the output heard.
    Frames HeardSoFar()
    {
        EXPECT_TRUE(PlayUntilSilent());
        CloseSoundOutput();
        return Heard(m_output->Recorded());
    }

    RecordingOutput* m_output = nullptr;
};

TEST_F(PreviewTest, SelectingAMonoSamplePlaysItsWords)
{
    OpenRecordedOutput();
    ChooseFile(kTone);
    EXPECT_EQ(HeardSoFar(), Expected(PlaySample(kTone)));
}

struct PairCase {
    const char* name;
    PlayRow selected;
    PlayRow left;
    PlayRow right;
};

void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << c.name;
}

class PairPreviewTest : public PreviewTest, public testing::WithParamInterface<PairCase> {};

// Either half plays the whole pair, left first, as long as its longer half and
// at the left half's rate, the rate its WAV file gets: played at 44100 Hz,
// every frame comes through as it is; played at 22050 Hz, the pair lasts
// twice as long, each of its frames followed by one made between it and the
// next.
TEST_P(PairPreviewTest, PlaysBothHalvesAsOneStereoSound)
{
    const PairCase& c = GetParam();
    OpenRecordedOutput();
    const size_t logBefore = ReadLog().size();
    ChooseFile(c.selected);

    const Frames expected = Expected(PlaySample(c.left), &PlaySample(c.right));
    const size_t stretch = static_cast<size_t>(kOutputRate / PlaySample(c.left).rate);
    if (stretch == 1) {
        EXPECT_EQ(HeardSoFar(), expected);
    } else {
        EXPECT_TRUE(PlayUntilSilent());
        CloseSoundOutput();
        const Frames& recorded = m_output->Recorded();
        ASSERT_GE(recorded.size(), expected.size() * stretch);
        Frames everyOther;
        for (size_t i = 0; i < expected.size(); i += 2) {
            everyOther.push_back(recorded[i * stretch]);
            everyOther.push_back(recorded[i * stretch + 1]);
        }
        EXPECT_EQ(everyOther, expected);
        // Nothing is heard after the pair's last frame and the one made after it.
        const Frames after(
            recorded.begin() + static_cast<std::ptrdiff_t>(expected.size() * stretch),
            recorded.end());
        EXPECT_EQ(Heard(after), Frames{});
    }
    // The data is read once, from the left half on.
    const std::vector<std::string> reads = LogLinesSince(logBefore, "Read left channel data");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_NE(reads[0].find("filename " + PlaySample(c.left).name + ","), std::string::npos)
        << reads[0];
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairPreviewTest,
    testing::Values(PairCase{"LeftHalfSelected", kDuoLeft, kDuoLeft, kDuoRight},
                    PairCase{"RightHalfSelected", kDuoRight, kDuoLeft, kDuoRight},
                    // 1000 and 1200 words: 1200 frames, left silent at the end.
                    PairCase{"LongerRightHalf", kShortLeft, kShortLeft, kShortRight},
                    PairCase{"LongerLeftHalf", kLongRight, kLongLeft, kLongRight}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST_F(PreviewTest, SelectingTheSameSampleAgainPlaysItAgainFromTheStart)
{
    OpenRecordedOutput();
    ChooseFile(kTone);
    ASSERT_TRUE(PlayUntilSilent());
    ChooseFile(kTone);
    EXPECT_EQ(HeardSoFar(), Twice(Expected(PlaySample(kTone))));
}

TEST_F(PreviewTest, TheNextPreviewFreesTheSampleStillPlaying)
{
    OpenRecordedOutput();
    ChooseFile(kSlow);
    ASSERT_EQ(Playing(), 1);
    ChooseFile(kSlow);
    EXPECT_EQ(Playing(), 1) << "the first sound plays on beside the second";
}

// The sound follows the selection: a program has none, so choosing one
// stops the sample that played.
TEST_F(PreviewTest, AProgramStopsThePlayingSample)
{
    OpenRecordedOutput();
    ChooseFile(kSlow);
    ASSERT_EQ(Playing(), 1);
    ChooseFile(kSetupProgram);
    EXPECT_EQ(Rows(Information()).at(2), "Name: SETUP       ");
    EXPECT_EQ(Playing(), 0);
}

TEST_F(PreviewTest, WithEveryChannelBusyEachSelectionAlertsOnce)
{
    OpenRecordedOutput();
    const BusyChannels busy = PlayOnEveryChannel(kMixingChannels, kOutputRate);
    ASSERT_NE(busy.sample, nullptr);
    ASSERT_EQ(busy.started, kMixingChannels);

    std::vector<std::string> texts;
    std::vector<std::string> captions;
    CModalHandler handler([&](QWidget* modal) {
        auto* box = dynamic_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        texts.push_back(box->text().toStdString());
        captions.push_back(box->windowTitle().toStdString());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    const size_t logBefore = ReadLog().size();
    ChooseFile(kTone);
    ChooseFile(kDuoRight);

    EXPECT_EQ(handler.Count(), 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"Cannot play sample", "Cannot play sample"}));
    EXPECT_EQ(captions, (std::vector<std::string>(2, GetApplicationName())));
    EXPECT_EQ(LogLinesSince(logBefore, "Cannot play sample").size(), 2u);
    // Both were described all the same.
    EXPECT_EQ(Rows(Information()).size(), 10u);
    EXPECT_EQ(Message(), "Ok");
    CloseSoundOutput();
    FSOUND_Sample_Free(busy.sample);
}

// Play/Stop and the Space key: the selection plays again once its sound has
// ended.
TEST_F(PreviewTest, SpaceAndPlayStopPlayTheSelectionAgain)
{
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Space" : "Play/Stop");
        OpenRecordedOutput();
        ChooseFile(kTone);
        ASSERT_TRUE(PlayUntilSilent());
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else
            QTest::mouseClick(m_window.PlayButton(), Qt::LeftButton);
        EXPECT_EQ(HeardSoFar(), Twice(Expected(PlaySample(kTone))));
    }
}

// While the preview sounds, Play/Stop and Space stop it; the next press
// plays it again.
TEST_F(PreviewTest, SpaceAndPlayStopStopASoundThatPlays)
{
    OpenRecordedOutput();
    ChooseFile(kSlow);
    ASSERT_EQ(Playing(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Playing(), 0);
    QTest::mouseClick(m_window.PlayButton(), Qt::LeftButton);
    EXPECT_EQ(Playing(), 1);
    QTest::mouseClick(m_window.PlayButton(), Qt::LeftButton);
    EXPECT_EQ(Playing(), 0);
    // The selection and its description stay.
    EXPECT_EQ(Files()->currentRow(), kSlow);
    EXPECT_EQ(Rows(Information()).size(), 10u);
}

// Escape stops the sound wherever the focus is, and closes nothing.
TEST_F(PreviewTest, EscapeStopsTheSound)
{
    OpenRecordedOutput();
    for (QWidget* focus : {static_cast<QWidget*>(Files()), static_cast<QWidget*>(Information()),
                           m_window.GetDlgItem(IDOK)}) {
        ChooseFile(kSlow);
        ASSERT_EQ(Playing(), 1);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_EQ(Playing(), 0);
        EXPECT_TRUE(m_window.isVisible());
        EXPECT_EQ(Files()->currentRow(), kSlow);
    }
}

// The strip shows the selected sample's words: a pair as both halves.
TEST_F(PreviewTest, TheWaveformShowsTheSelectedSampleOrBothHalvesOfItsPair)
{
    ChooseFile(kTone);
    EXPECT_EQ(m_window.Waveform()->Channels(), 1);
    EXPECT_EQ(m_window.Waveform()->Frames(), PlaySample(kTone).words.size());
    ChooseFile(kShortRight);
    EXPECT_EQ(m_window.Waveform()->Channels(), 2);
    EXPECT_EQ(m_window.Waveform()->Frames(), 1200u);
    ChooseFile(kSetupProgram);
    EXPECT_EQ(m_window.Waveform()->Frames(), 0u);
}

}  // namespace
