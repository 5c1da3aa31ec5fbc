// Export...: what the export dialog offers and proposes, what is written for
// each scope, and what the summary and the message line then say; and the
// files a drag offers.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/presenter/PresenterFixture.h"
#include "tests/support/SampleImages.h"

namespace {

struct ChoicesCase {
    const char* name;
    int selected;
    std::string volume;
    std::string partition;
    std::string selectionText;
    bool selectionPossible;
    bool volumePossible;
    bool partitionPossible;
    ExportScope proposed;
};

void PrintTo(const ChoicesCase& choices, std::ostream* out)
{
    *out << choices.name;
}

class ExportChoicesTest : public testing::TestWithParam<ChoicesCase> {};

// A scope with nothing behind it cannot be chosen; the narrowest that can is
// proposed.
TEST_P(ExportChoicesTest, OfferWhatIsShownAndProposeTheNarrowest)
{
    const ChoicesCase& c = GetParam();
    const ExportChoices choices = MakeExportChoices(c.selected, c.volume, c.partition);
    EXPECT_EQ(choices.selection, c.selectionText);
    EXPECT_EQ(choices.volume, "Volume \"" + c.volume + "\"");
    EXPECT_EQ(choices.partition, "Partition " + c.partition);
    EXPECT_EQ(choices.disk, "The whole disk");
    EXPECT_EQ(choices.selectionPossible, c.selectionPossible);
    EXPECT_EQ(choices.volumePossible, c.volumePossible);
    EXPECT_EQ(choices.partitionPossible, c.partitionPossible);
    EXPECT_EQ(choices.proposed, c.proposed);
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, ExportChoicesTest,
    testing::Values(ChoicesCase{"Several", 3, "DRUMS", "a", "The 3 selected samples", true, true,
                                true, ExportScope::Selection},
                    ChoicesCase{"One", 1, "DRUMS", "a", "The selected sample", true, true, true,
                                ExportScope::Selection},
                    ChoicesCase{"NoSample", 0, "DRUMS", "a", "The selected samples (none selected)",
                                false, true, true, ExportScope::Volume},
                    ChoicesCase{"NoVolume", 0, "", "a", "The selected samples (none selected)",
                                false, false, true, ExportScope::Partition},
                    ChoicesCase{"Nothing", 0, "", "", "The selected samples (none selected)", false,
                                false, false, ExportScope::Disk}),
    [](const testing::TestParamInfo<ChoicesCase>& info) { return std::string(info.param.name); });

TEST(ExportProgressTexts, SayHowFarAndHowLong)
{
    EXPECT_EQ(ProgressFileText("a/DRUMS/KICK.wav", 3, 7), "a/DRUMS/KICK.wav (file 3 of 7)");
    EXPECT_EQ(ProgressBytesText(1536, uint64_t{3} << 20), "1.5 KB of 3.0 MB");
    EXPECT_EQ(TimeLeftText(0, 100, 5.0), "Time left: estimating...");
    EXPECT_EQ(TimeLeftText(50, 0, 5.0), "Time left: estimating...");
    EXPECT_EQ(TimeLeftText(25, 100, 4.0), "Time left: about 12 s");
    EXPECT_EQ(TimeLeftText(10, 100, 20.0), "Time left: about 3 min");
}

class ExportPresenterTest : public PresenterTest {
protected:
    void SetUp() override
    {
        PresenterTest::SetUp();
        m_out = std::filesystem::current_path() /
                ("export-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_out);
    }

    // Every file below the export folder, by its path there.
    Strings Written() const
    {
        Strings files;
        if (!std::filesystem::exists(m_out))
            return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_out)) {
            if (entry.is_regular_file())
                files.push_back(entry.path().lexically_relative(m_out).generic_string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    std::filesystem::path m_out;
};

TEST_F(ExportPresenterTest, WithoutADiskShownThereIsNothingToAsk)
{
    m_presenter.OnExport(Files());
    EXPECT_EQ(m_view.message, "No disk is shown to export from");
    EXPECT_EQ(m_view.calls, Strings{});
}

// The selected program is counted with the samples, as its SFZ file and the
// samples it plays are written; the names are shown without their padding.
TEST_F(ExportPresenterTest, TheDialogIsAskedWithWhatIsShownAndCancellingEndsIt)
{
    Choose(kBrowseDisk);
    m_presenter.OnExport(FileSelection{3, {0, 1, 3}});
    ASSERT_TRUE(m_view.choicesAsked);
    EXPECT_EQ(m_view.choicesAsked->selection, "The 3 selected files, programs with their samples");
    EXPECT_EQ(m_view.choicesAsked->volume, "Volume \"STRINGS\"");
    EXPECT_EQ(m_view.choicesAsked->partition, "Partition a");
    EXPECT_EQ(m_view.choicesAsked->proposed, ExportScope::Selection);
    EXPECT_EQ(m_view.calls, Strings{"AskExport"});
}

struct ScopeCase {
    const char* name;
    ExportScope scope;
    Strings written;  // a sample each, a stereo pair as one
    // The program of the STRINGS volume holds no keygroup: a volume that is
    // exported whole names it as a failure, as the command line does.
    Strings failures = {};
};

const Strings kOrchestraFailure = {
    "a/STRINGS/ORCHESTRA.sfz: program not understood: its keygroup count 0 is not 1 to 99"};

void PrintTo(const ScopeCase& scope, std::ostream* out)
{
    *out << scope.name;
}

class ExportScopeTest : public ExportPresenterTest,
                        public testing::WithParamInterface<ScopeCase> {};

// Each scope writes what it names, a pair as one file even when only one
// half is selected; the summary counts that file as one sample, as the rows
// show it, and the browsing goes on.
TEST_P(ExportScopeTest, WritesTheScopeAndSummarisesIt)
{
    Choose(kBrowseDisk);
    ClickFile(2);
    m_view.exportAnswer = ExportAnswer{GetParam().scope, false};
    m_view.exportFolder = m_out.string();

    m_presenter.OnExport(FileSelection{2, {2, 3}});

    EXPECT_EQ(m_view.calls,
              (Strings{"AskExport", "AskExportFolder", "RunExport", "ShowExportSummary"}));
    EXPECT_EQ(Written(), GetParam().written);
    EXPECT_EQ(m_view.filesPlanned, static_cast<int>(GetParam().written.size()));
    EXPECT_EQ(m_view.filesBegun.size(), GetParam().written.size());
    const std::string samples = std::to_string(GetParam().written.size());
    ASSERT_TRUE(m_view.report);
    EXPECT_EQ(
        m_view.report->lines.front().rfind("Samples exported: " + samples + " of " + samples, 0),
        0u)
        << m_view.report->lines.front();
    EXPECT_EQ(m_view.report->lines.back(), "Folder: " + m_out.string());
    EXPECT_EQ(m_view.report->failures, GetParam().failures);
    EXPECT_EQ(m_view.message, "Exported " + samples + " of " + samples + " samples into \"" +
                                  m_out.string() + "\"; " +
                                  std::to_string(GetParam().failures.size()) + " failed");

    // The disk is where the lists show it: the current row plays again.
    m_preview.playing = false;
    m_preview.played.clear();
    m_presenter.OnPlayStop(Files());
    EXPECT_EQ(m_preview.played, Strings{"VIOLIN    -R"});
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, ExportScopeTest,
    testing::Values(
        ScopeCase{"Selection", ExportScope::Selection,
                  Strings{"a/STRINGS/CELLO.wav", "a/STRINGS/VIOLIN.wav"}},
        ScopeCase{"Volume", ExportScope::Volume,
                  Strings{"a/STRINGS/CELLO.wav", "a/STRINGS/VIOLIN.wav"}, kOrchestraFailure},
        ScopeCase{"Partition", ExportScope::Partition,
                  Strings{"a/DRUMS/KICK.wav", "a/DRUMS/SNARE.wav", "a/STRINGS/CELLO.wav",
                          "a/STRINGS/VIOLIN.wav"},
                  kOrchestraFailure},
        ScopeCase{"Disk", ExportScope::Disk,
                  Strings{"a/DRUMS/KICK.wav", "a/DRUMS/SNARE.wav", "a/STRINGS/CELLO.wav",
                          "a/STRINGS/VIOLIN.wav", "b/BASS/BASS C2.wav"},
                  kOrchestraFailure}),
    [](const testing::TestParamInfo<ScopeCase>& info) { return std::string(info.param.name); });

// Without programs a volume gives its samples alone, so a program that
// cannot be written is no failure; a program chosen by hand gives the WAV
// files it plays, without its SFZ file.
TEST_F(ExportPresenterTest, ProgramsCanBeLeftOut)
{
    Choose(kBrowseDisk);
    m_view.exportAnswer = ExportAnswer{ExportScope::Volume, false, false};
    m_view.exportFolder = m_out.string();
    m_presenter.OnExport(Files());
    EXPECT_EQ(Written(), (Strings{"a/STRINGS/CELLO.wav", "a/STRINGS/VIOLIN.wav"}));
    ASSERT_TRUE(m_view.report);
    EXPECT_EQ(m_view.report->failures, Strings{});
    for (const std::string& line : m_view.report->lines)
        EXPECT_NE(line.rfind("Programs written", 0), 0u) << line;
    // The program that cannot be written, chosen by hand: nothing to write
    // and nothing failed.
    ClickFile(0);
    m_view.exportAnswer = ExportAnswer{ExportScope::Selection, false, false};
    m_presenter.OnExport(Files());
    ASSERT_TRUE(m_view.report);
    EXPECT_EQ(m_view.report->failures, Strings{});

    Choose(kSampleDisk);
    m_presenter.OnVolumeSelected(kInfoVolume);
    ClickFile(kDrumKitProgram);
    Strings withSfz;
    Strings without;
    for (const bool programs : {true, false}) {
        m_out += programs ? "-with" : "-without";
        std::filesystem::remove_all(m_out);
        m_view.exportAnswer = ExportAnswer{ExportScope::Selection, false, programs};
        m_view.exportFolder = m_out.string();
        m_presenter.OnExport(Files());
        (programs ? withSfz : without) = Written();
    }
    ASSERT_EQ(std::count_if(withSfz.begin(), withSfz.end(),
                            [](const std::string& file) { return file.ends_with(".sfz"); }),
              1);
    std::erase_if(withSfz, [](const std::string& file) { return file.ends_with(".sfz"); });
    EXPECT_FALSE(without.empty());
    EXPECT_EQ(without, withSfz);
}

// A file of that name that differs is kept and named with its reason.
TEST_F(ExportPresenterTest, AKeptFileIsNamedInTheSummary)
{
    Choose(kBrowseDisk);
    ClickFile(3);
    std::filesystem::create_directories(m_out / "a" / "STRINGS");
    {
        std::ofstream kept(m_out / "a" / "STRINGS" / "CELLO.wav");
        kept << "not this sample";
    }
    m_view.exportAnswer = ExportAnswer{ExportScope::Selection, false};
    m_view.exportFolder = m_out.string();

    m_presenter.OnExport(Files());

    ASSERT_TRUE(m_view.report);
    EXPECT_EQ(m_view.report->failures,
              Strings{"a/STRINGS/CELLO.wav: a different file of that name exists; kept"});
    EXPECT_NE(std::find(m_view.report->lines.begin(), m_view.report->lines.end(), "Failed: 1"),
              m_view.report->lines.end());
    EXPECT_EQ(m_view.message, "Exported 0 of 1 samples into \"" + m_out.string() + "\"; 1 failed");
}

// A volume of another type is named in the summary, with the partition it
// is in.
TEST_F(ExportPresenterTest, ASkippedVolumeIsNamedInTheSummary)
{
    Choose(kType2Disk);
    m_view.exportAnswer = ExportAnswer{ExportScope::Partition, false};
    m_view.exportFolder = m_out.string();

    m_presenter.OnExport(Files());

    ASSERT_TRUE(m_view.report);
    EXPECT_EQ(
        m_view.report->lines,
        (Strings{m_view.report->lines.front(), "Files written: 2", "Files unchanged: 0",
                 "Failed: 0", "Volumes skipped: 1", "  partition a: volume 2 has type 2: skipped",
                 "Folder: " + m_out.string()}));
    EXPECT_EQ(m_view.report->lines.front().rfind("Samples exported: 2 of 2, ", 0), 0u);
}

TEST_F(ExportPresenterTest, ADragWritesTheSelectedSamplesIntoAFolderOfItsOwn)
{
    Choose(kBrowseDisk);
    EXPECT_EQ(m_presenter.DragOut(Files()), Strings{}) << "a program is no sample";
    EXPECT_EQ(m_view.message, "No sample is selected for dragging");

    m_view.dragFolder = m_out.string();
    std::filesystem::create_directories(m_out);
    const Strings paths = m_presenter.DragOut(FileSelection{3, {1, 3}});
    EXPECT_EQ(paths, (Strings{m_out.string() + "/1/a/STRINGS/VIOLIN.wav",
                              m_out.string() + "/1/a/STRINGS/CELLO.wav"}));
    EXPECT_EQ(Written(), (Strings{"1/a/STRINGS/CELLO.wav", "1/a/STRINGS/VIOLIN.wav"}));
}

}  // namespace
