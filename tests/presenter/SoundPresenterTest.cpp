// The sound follows the selection: anything chosen that is not a sample
// stops it (a sample chosen in its place plays instead); Escape stops it and
// leaves the selection; a click on the strip plays from there, and the
// playhead is where the sound is.
#include <functional>

#include "tests/presenter/PresenterFixture.h"

namespace {

struct Selection {
    const char* name;
    std::function<void(PresenterTest&, CBrowserPresenter&)> act;
    // The sample that plays afterwards; empty when nothing does.
    std::string playing;
};

void PrintTo(const Selection& selection, std::ostream* out)
{
    *out << selection.name;
}

class SoundFollowsTest : public PresenterTest, public testing::WithParamInterface<Selection> {};

TEST_P(SoundFollowsTest, StopsTheSoundUnlessASampleIsChosen)
{
    Choose(kBrowseDisk);
    ClickFile(3);
    ASSERT_TRUE(m_preview.playing);
    const int stops = m_preview.stops;
    m_preview.played.clear();

    GetParam().act(*this, m_presenter);

    EXPECT_GT(m_preview.stops, stops);
    EXPECT_EQ(m_preview.playing, !GetParam().playing.empty());
    EXPECT_EQ(m_preview.played,
              GetParam().playing.empty() ? Strings{} : Strings{GetParam().playing});
}

INSTANTIATE_TEST_SUITE_P(
    Selections, SoundFollowsTest,
    testing::Values(
        Selection{"Program", [](PresenterTest& t, CBrowserPresenter&) { t.ClickFile(0); }, ""},
        // STRINGS lists its program first; DRUMS its kick.
        Selection{"VolumeOpeningOnAProgram",
                  [](PresenterTest&, CBrowserPresenter& p) { p.OnVolumeSelected(0); }, ""},
        Selection{"VolumeOpeningOnASample",
                  [](PresenterTest&, CBrowserPresenter& p) { p.OnVolumeSelected(1); },
                  "KICK        "},
        Selection{"Partition",
                  [](PresenterTest&, CBrowserPresenter& p) { p.OnPartitionSelected(0); }, ""},
        // Reload stops the sound and comes back to the sample shown, which
        // plays as any sample chosen does.
        Selection{"Reload",
                  [](PresenterTest& t, CBrowserPresenter& p) { p.OnReload(t.m_view.deviceEntry); },
                  "CELLO       "},
        Selection{"Device", [](PresenterTest&, CBrowserPresenter& p) { p.OnDeviceChosen(0); }, ""},
        Selection{"Escape", [](PresenterTest&, CBrowserPresenter& p) { p.OnStop(); }, ""}),
    [](const testing::TestParamInfo<Selection>& info) { return std::string(info.param.name); });

TEST_F(PresenterTest, EscapeLeavesTheSelectionAndPlayPlaysItAgain)
{
    Choose(kBrowseDisk);
    ClickFile(3);
    const Strings information = Rows(BrowserList::Information);
    m_presenter.OnStop();
    EXPECT_FALSE(m_preview.playing);
    EXPECT_EQ(Rows(BrowserList::Information), information);
    EXPECT_EQ(m_view.current[BrowserList::Files], 3);
    m_presenter.OnPlayStop(Files());
    EXPECT_TRUE(m_preview.playing);
    EXPECT_EQ(m_preview.played.back(), "CELLO       ");
}

// The strip spans the sample's 64 frames: a click a quarter of the way
// along plays from frame 16, and the playhead stands where the sound is.
TEST_F(PresenterTest, AClickOnTheStripPlaysFromThereAndThePlayheadFollows)
{
    Choose(kBrowseDisk);
    ClickFile(3);
    ASSERT_EQ(m_preview.sounds.back().frames, 64u);
    EXPECT_EQ(m_preview.sounds.back().from, 0u);

    m_presenter.OnPlayFrom(0.25);
    EXPECT_EQ(m_preview.sounds.back().from, 16u);
    EXPECT_EQ(m_preview.played.back(), "CELLO       ");
    m_preview.position = 48;
    EXPECT_EQ(m_presenter.Playhead(), 0.75);

    // Past either end, the first or the last frame.
    m_presenter.OnPlayFrom(2.0);
    EXPECT_EQ(m_preview.sounds.back().from, 63u);
    m_presenter.OnPlayFrom(-1.0);
    EXPECT_EQ(m_preview.sounds.back().from, 0u);

    m_presenter.OnStop();
    EXPECT_EQ(m_presenter.Playhead(), std::nullopt);
}

// A pair's half plays the pair, at its left half's rate and with its left
// half's loop, whichever half is chosen.
TEST_F(PresenterTest, EitherHalfOfAPairPlaysThePairAsItsLeftHalfSays)
{
    Choose(kBrowseDisk);
    for (const int half : {1, 2}) {
        ClickFile(half);
        const PreviewSound& sound = m_preview.sounds.back();
        EXPECT_EQ(sound.files.size(), 2u) << half;
        EXPECT_EQ(sound.rate, 22050) << half;
        ASSERT_EQ(sound.loops.size(), 1u) << half;
        EXPECT_EQ(sound.loops.front().first, 20u) << half;
        EXPECT_EQ(sound.loops.front().last, 39u) << half;
    }
}

}  // namespace
