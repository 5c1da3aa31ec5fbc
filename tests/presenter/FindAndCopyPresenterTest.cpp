// The filter that narrows the files list by name, the files its rows name,
// and the texts Copy takes from each list: the current partition or volume
// row, the selected names or the Information rows.
#include "tests/presenter/PresenterFixture.h"

namespace {

struct FilterCase {
    const char* name;
    std::string typed;
    Strings rows;
    std::vector<int> files;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

class FilterTest : public PresenterTest, public testing::WithParamInterface<FilterCase> {};

// The STRINGS volume: "[P] ORCHESTRA", "VIOLIN -L", "VIOLIN -R", "CELLO".
TEST_P(FilterTest, ShowsTheRowsWhoseNameHoldsTheText)
{
    Choose(kBrowseDisk);
    m_presenter.OnFilterChanged(GetParam().typed);
    EXPECT_EQ(Rows(BrowserList::Files), GetParam().rows);
    EXPECT_EQ(m_view.fileItems, GetParam().files);
    EXPECT_EQ(m_presenter.Model().shownFiles, GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTest,
    testing::Values(FilterCase{"Empty",
                               "",
                               {"[P] ORCHESTRA   ", "VIOLIN    -L", "VIOLIN    -R", "CELLO       "},
                               {0, 1, 2, 3}},
                    FilterCase{"AnyCase", "vIo", {"VIOLIN    -L", "VIOLIN    -R"}, {1, 2}},
                    FilterCase{"AProgramByItsName", "orch", {"[P] ORCHESTRA   "}, {0}},
                    // The mark of a program is not part of its name.
                    FilterCase{"NotTheProgramMark", "[P]", {}, {}},
                    FilterCase{"WithinTheName", "-R", {"VIOLIN    -R"}, {2}},
                    FilterCase{"Nothing", "ZZZ", {}, {}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// A shown row names its file: choosing it shows that file; the current file
// stays selected while it is shown.
TEST_F(PresenterTest, AFilteredRowNamesItsFile)
{
    Choose(kBrowseDisk);
    ClickFile(3);
    m_presenter.OnFilterChanged("cel");
    EXPECT_EQ(m_view.current[BrowserList::Files], 3);
    m_presenter.OnFilterChanged("vio");
    EXPECT_EQ(m_view.current[BrowserList::Files], -1);
    ClickFile(2);
    EXPECT_EQ(Rows(BrowserList::Information),
              SampleRows("VIOLIN    ", "right", 22050, "C-0  (24)", 1, {"Loop 1: 40-49, hold"}));
}

// Another volume's files start unfiltered, and the field is emptied.
TEST_F(PresenterTest, ANewFilesListIsNotFiltered)
{
    Choose(kBrowseDisk);
    m_presenter.OnFilterChanged("vio");
    m_view.fileFilter = "vio";
    m_presenter.OnVolumeSelected(1);
    EXPECT_EQ(Rows(BrowserList::Files), (Strings{"KICK        ", "SNARE       "}));
    EXPECT_EQ(m_view.fileFilter, "");
    EXPECT_EQ(m_presenter.Model().fileFilter, "");
}

TEST_F(PresenterTest, CopyTakesTheSelectedNamesOrTheInformation)
{
    Choose(kBrowseDisk);
    EXPECT_EQ(m_presenter.SelectedNames(FileSelection{0, {0, 2, 3}}),
              "ORCHESTRA\nVIOLIN    -R\nCELLO");
    EXPECT_EQ(m_presenter.SelectedNames(FileSelection{}), "");
    EXPECT_EQ(m_presenter.SelectedNames(FileSelection{9, {9}}), "") << "no such row";
    ClickFile(3);
    EXPECT_EQ(m_presenter.InformationText(),
              "Sample information\n" + kRule +
                  "\nName: CELLO       \nChannel: mono\nFreq: 22050 Hz\nSize: 128 bytes\n"
                  "Length: 0.003 s\nPitch: C3   (60)\nTune: 0\nNumber of loops: 0");
}

// Each list copies what it shows: the partition and volume rows as they
// stand, the files their names, Information its rows.
TEST_F(PresenterTest, CopyTakesWhatTheFocusedListShows)
{
    EXPECT_EQ(m_presenter.CopyText(BrowserList::Partitions, FileSelection{}), "") << "no disk";
    Choose(kBrowseDisk);
    m_presenter.OnPartitionSelected(1);
    EXPECT_EQ(m_presenter.CopyText(BrowserList::Partitions, Files()), "b");
    EXPECT_EQ(m_presenter.CopyText(BrowserList::Volumes, Files()), "BASS        ");
    m_presenter.OnPartitionSelected(0);
    m_presenter.OnVolumeSelected(1);
    ClickFile(1);
    EXPECT_EQ(m_presenter.CopyText(BrowserList::Partitions, Files()), "a");
    EXPECT_EQ(m_presenter.CopyText(BrowserList::Volumes, Files()), "DRUMS       ");
    EXPECT_EQ(m_presenter.CopyText(BrowserList::Files, Files()), "SNARE");
    EXPECT_EQ(m_presenter.CopyText(BrowserList::Information, Files()),
              m_presenter.InformationText());
    EXPECT_NE(m_presenter.InformationText(), "");
}

}  // namespace
