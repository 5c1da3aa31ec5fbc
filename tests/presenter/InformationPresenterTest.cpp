// The Information rows, the preview, the waveform and its loop marks of the
// file selected, and the name Save sample proposes for it.
#include <filesystem>
#include <fstream>
#include <tuple>

#include "presenter/FileInformation.h"

#include "res/ResourceIds.h"
#include "tests/presenter/PresenterFixture.h"

namespace {

struct FileShown {
    const char* name;
    int row;  // in the STRINGS volume
    Strings information;
    int channels;  // of the preview's frames; 0 for none
    std::vector<uint32_t> marks;
    std::string proposal;  // what Save sample proposes; empty: it says no sample
};

void PrintTo(const FileShown& file, std::ostream* out)
{
    *out << file.name;
}

class FileShownTest : public PresenterTest, public testing::WithParamInterface<FileShown> {};

TEST_P(FileShownTest, DescribesPlaysAndProposesAName)
{
    Choose(kBrowseDisk);
    m_preview.played.clear();
    ClickFile(GetParam().row);

    EXPECT_EQ(Rows(BrowserList::Information), GetParam().information);
    EXPECT_EQ(m_view.message, "Ok");
    EXPECT_EQ(m_view.waveformChannels, GetParam().channels);
    EXPECT_EQ(m_view.marks, GetParam().marks);
    EXPECT_EQ(m_preview.played.size(), GetParam().channels != 0 ? 1u : 0u);

    m_presenter.OnSaveSample(Files());
    if (GetParam().proposal.empty()) {
        EXPECT_EQ(m_view.calls, Strings{});
        EXPECT_EQ(m_view.message, "No sample is selected for saving, please select sample");
    } else {
        EXPECT_EQ(m_view.calls, Strings{"AskSavePath"});
        EXPECT_EQ(m_view.proposal, GetParam().proposal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileShownTest,
    testing::Values(
        FileShown{"Program",
                  0,
                  {"Program information", kRule, "Name: ORCHESTRA   ",
                   "Program not understood: its keygroup count 0 is not 1 to 99"},
                  0,
                  {},
                  ""},
        FileShown{"Mono", 3, SampleRows("CELLO       ", "mono", 22050), 1, {}, "CELLO"},
        // Either half of a pair: named as the pair, played as the pair, and
        // marked with the left half's loops; its rows are its own.
        FileShown{"LeftHalf",
                  1,
                  SampleRows("VIOLIN    ", "left", 22050, "C-0  (24)", 1, {"Loop 1: 20-39, hold"}),
                  2,
                  {20, 40},
                  "VIOLIN"},
        FileShown{"RightHalf",
                  2,
                  SampleRows("VIOLIN    ", "right", 22050, "C-0  (24)", 1, {"Loop 1: 40-49, hold"}),
                  2,
                  {20, 40},
                  "VIOLIN"}),
    [](const testing::TestParamInfo<FileShown>& info) { return std::string(info.param.name); });

TEST_F(PresenterTest, SaveSampleWritesThePathChosenAndSaysSo)
{
    Choose(kBrowseDisk);
    ClickFile(1);
    const std::filesystem::path folder = std::filesystem::current_path() / "saved";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "VIOLIN.wav").string();

    m_presenter.OnSaveSample(Files());
    EXPECT_EQ(m_view.message, "Ok") << "cancelled: nothing is written or said";

    m_view.savePath = path;
    m_presenter.OnSaveSample(Files());
    EXPECT_EQ(m_view.message, "File \"" + path + "\" has been saved");
    // Both halves of the pair, as one stereo file: 44 bytes of header, 64
    // frames of four bytes, and the sampler chunk with the left half's loop
    // (8 bytes of chunk header, 36 of fields, 24 of the loop).
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 64u * 4u + 8u + 36u + 24u);

    m_view.savePath = (folder / "no such folder" / "x.wav").string();
    m_presenter.OnSaveSample(Files());
    EXPECT_EQ(m_view.message, "File \"" + *m_view.savePath + "\" has not been saved");
}

// A file already there is replaced only when the person agrees; a plain WAV
// file, without the sampler chunk, is one choice away.
TEST_F(PresenterTest, SaveSampleAsksBeforeReplacingAFile)
{
    Choose(kBrowseDisk);
    ClickFile(1);
    const std::filesystem::path folder = std::filesystem::current_path() / "replaced";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "VIOLIN.wav").string();
    {
        std::ofstream(path) << "kept";
    }
    m_view.savePath = path;
    m_view.saveWithLoops = false;
    m_view.calls.clear();
    m_presenter.OnSaveSample(Files());
    EXPECT_EQ(m_view.calls, (Strings{"AskSavePath", "AskReplace"}));
    EXPECT_EQ(std::filesystem::file_size(path), 4u) << "not replaced without a yes";
    EXPECT_EQ(m_view.message, "Ok");

    m_view.replace = true;
    m_presenter.OnSaveSample(Files());
    EXPECT_EQ(m_view.message, "File \"" + path + "\" has been saved");
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 64u * 4u);
}

TEST(SaveNameProposal, IsTheWholeNameOrThePairs)
{
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"EIGHT LOOPS ", false, "EIGHT LOOPS"},
        {"TWELVE CHARS", false, "TWELVE CHARS"},
        {"VIOLIN    -L", true, "VIOLIN"},
        {"STRINGS A -R", true, "STRINGS A"},
        // A right half without its partner is no pair: its whole name.
        {"STRING    -R", false, "STRING    -R"},
    };
    for (const auto& [name, pairHalf, proposal] : cases)
        EXPECT_EQ(SaveNameProposal(name, pairHalf), proposal) << name;
}

// Play/Stop stops the preview while it sounds, and otherwise plays the
// selected sample again; a program plays nothing.
TEST_F(PresenterTest, PlayStopStopsWhatSoundsAndPlaysWhatIsSelected)
{
    Choose(kBrowseDisk);
    ClickFile(3);
    ASSERT_TRUE(m_preview.playing);
    m_preview.played.clear();

    m_presenter.OnPlayStop(Files());
    EXPECT_FALSE(m_preview.playing);
    EXPECT_EQ(m_preview.played, Strings{});

    m_presenter.OnPlayStop(Files());
    EXPECT_EQ(m_preview.played, Strings{"CELLO       "});

    m_preview.playing = false;
    ClickFile(0);
    m_presenter.OnPlayStop(Files());
    EXPECT_EQ(m_preview.played, Strings{"CELLO       "});
}

TEST_F(PresenterTest, StopEndsTheSoundAndPlaysNothing)
{
    Choose(kBrowseDisk);
    ClickFile(3);
    ASSERT_TRUE(m_preview.playing);
    m_preview.played.clear();
    m_presenter.OnStop();
    EXPECT_FALSE(m_preview.playing);
    m_presenter.OnStop();
    EXPECT_FALSE(m_preview.playing);
    EXPECT_EQ(m_preview.played, Strings{});
}

TEST_F(PresenterTest, SystemMenuCommandsMatchWhateverTheirLowBits)
{
    const std::pair<int, const char*> commands[] = {
        {IDM_ABOUTBOX, "ShowAbout"}, {IDM_ABOUTBOX | 0x000F, "ShowAbout"},
        {SC_MINIMIZE, "Minimize"},   {SC_CLOSE | 0x0002, "Close"},
        {0x1230, nullptr},
    };
    for (const auto& [id, call] : commands) {
        m_view.calls.clear();
        m_presenter.OnSysCommand(id);
        EXPECT_EQ(m_view.calls, call != nullptr ? Strings{call} : Strings{}) << id;
    }
}

}  // namespace
