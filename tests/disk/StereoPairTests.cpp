// Finding the halves of a stereo pair walks the file list only; the lists
// here are filled by hand.
#include <cstring>
#include <string>
#include <vector>

#include "tests/disk/FakeDiskFixture.h"

namespace {

// Short names for the two file types the cases mix.
constexpr uint8_t S = CFileList::kSample;
constexpr uint8_t P = CFileList::kProgram;

struct Entry {
    const char* name;  // up to 12 characters; shorter names end in zeros
    uint8_t type;
};

// Copies at most 12 characters into a zero-filled buffer, so "BASS-L" ends in six zero bytes while
// a 12-character name fills it with no terminating zero.
void FillFiles(CFileList& files, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        char name[12] = {};
        std::memcpy(name, e.name, std::min<size_t>(std::strlen(e.name), 12));
        files.Add(name, e.type, 1, 1);
    }
}

// One row: the list, the index selected before each call, each call's result and where it leaves
// the cursor, and IsStereoSample's result.
struct StereoCase {
    const char* name;
    std::vector<Entry> files;
    int current;
    int left;  // SelectLeftChannel result
    int cursorAfterLeft;
    int right;  // SelectRightChannel result, from current again
    int cursorAfterRight;
    int stereo;
};

class StereoPairs : public FakeDiskTest, public ::testing::WithParamInterface<StereoCase> {};

TEST_P(StereoPairs, FindTheChannels)
{
    const StereoCase& c = GetParam();
    CAkaiDisk& disk = Disk();
    FillFiles(disk.m_files, c.files);

    disk.m_files.Select(c.current);
    EXPECT_EQ(disk.IsStereoSample(), c.stereo);
    // IsStereoSample leaves the cursor where it was.
    EXPECT_EQ(disk.m_files.GetIndex(), c.current);

    EXPECT_EQ(disk.SelectLeftChannel(), c.left);
    EXPECT_EQ(disk.m_files.GetIndex(), c.cursorAfterLeft);

    // Selects again, since SelectLeftChannel may have moved the cursor.
    disk.m_files.Select(c.current);
    EXPECT_EQ(disk.SelectRightChannel(), c.right);
    EXPECT_EQ(disk.m_files.GetIndex(), c.cursorAfterRight);
}

const std::vector<Entry> kBassPair = {{"BASS      -L", S}, {"BASS      -R", S}};

// Some rows traced: a name with neither suffix counts as its own left half (ORGAN AB, KICK); among
// left candidates the first in the list wins, index 2 rather than 5, and among right ones index 0
// wins over 2; a program never pairs, so from BASS -R the left lookup gives 0 and the cursor stays
// at 1; a name padded with zeros is never a channel.
INSTANTIATE_TEST_SUITE_P(
    Cases, StereoPairs,
    ::testing::Values(
        StereoCase{"PairFromLeft", kBassPair, 0, 1, 0, 1, 1, 1},
        StereoCase{"PairFromRight", kBassPair, 1, 1, 0, 1, 1, 1},
        StereoCase{"LoneLeft", {{"BASS      -L", S}}, 0, 1, 0, 0, 0, 0},
        StereoCase{"LoneRight", {{"BASS      -R", S}}, 0, 0, 0, 1, 0, 0},
        StereoCase{
            "ProgramIsNoPartner", {{"BASS      -L", P}, {"BASS      -R", S}}, 1, 0, 1, 1, 1, 0},
        StereoCase{"NeitherSuffixIsItsOwnLeft",
                   {{"ORGAN     AB", S}, {"ORGAN     -R", S}},
                   0,
                   1,
                   0,
                   1,
                   1,
                   1},
        StereoCase{"NeitherSuffixWithoutPartner",
                   {{"KICK        ", S}, {"KICKER      ", S}},
                   0,
                   1,
                   0,
                   0,
                   0,
                   0},
        StereoCase{"FirstOfTwoLeftCandidates",
                   {{"A", S},
                    {"B", S},
                    {"PAD       -L", S},
                    {"C", S},
                    {"D", S},
                    {"PAD       -L", S},
                    {"E", S},
                    {"PAD       -R", S}},
                   7,
                   1,
                   2,
                   1,
                   7,
                   1},
        StereoCase{"FirstRightPartnerWins",
                   {{"X         -R", S}, {"X         -L", S}, {"X         -R", S}},
                   1,
                   1,
                   1,
                   1,
                   0,
                   1},
        StereoCase{"PrefixMustMatchTenCharacters",
                   {{"BASS      -L", S}, {"BASS2     -R", S}},
                   0,
                   1,
                   0,
                   0,
                   0,
                   0},
        StereoCase{"ShortNameIsNeverAChannel", {{"BASS-L", S}, {"BASS-R", S}}, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeDiskTest, AnEmptyFileListHasNoChannels)
{
    CAkaiDisk& disk = Disk();
    // With no files every lookup gives 0, even the zero-length prefix that matches any listed
    // file.
    EXPECT_EQ(disk.SelectLeftChannel(), 0);
    EXPECT_EQ(disk.SelectRightChannel(), 0);
    EXPECT_EQ(disk.IsStereoSample(), 0);
    EXPECT_EQ(disk.MatchesNamePrefix("", 0), 0);
    EXPECT_EQ(disk.FindSampleByPrefix("A", 1, 0), 0);
}

struct PrefixCase {
    const char* characters;
    int count;
    int expected;
};

class NamePrefix : public FakeDiskTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(NamePrefix, ComparesExactlyCountBytes)
{
    CAkaiDisk& disk = Disk();
    disk.m_files.Add("BASS      -L", S, 1, 1);
    const PrefixCase& c = GetParam();
    EXPECT_EQ(disk.MatchesNamePrefix(c.characters, c.count), c.expected);
}

// Count 0 matches anything and a negative count nothing; count 13 also compares the literal's
// terminating zero, which the 12-character name matches, while 14 compares beyond it.
INSTANTIATE_TEST_SUITE_P(Cases, NamePrefix,
                         ::testing::Values(PrefixCase{"X", 0, 1}, PrefixCase{"B", -1, 0},
                                           PrefixCase{"BASS", 4, 1}, PrefixCase{"BASX", 4, 0},
                                           PrefixCase{"BASS      -L", 12, 1},
                                           PrefixCase{"BASS      -R", 12, 0},
                                           // the terminating zero is part of the name
                                           PrefixCase{"BASS      -L", 13, 1},
                                           PrefixCase{"BASS      -LXY", 14, 0}));

TEST_F(FakeDiskTest, FindSampleByPrefixSkipsProgramsAndLimitsTheCount)
{
    CAkaiDisk& disk = Disk();
    FillFiles(disk.m_files, {{"PIANO       ", P}, {"PIANO       ", S}, {"PIANO 2     ", S}});

    // The program at index 0 is skipped, so the search from 0 stops at the sample at 1; from 2 it
    // finds PIANO 2.
    EXPECT_EQ(disk.FindSampleByPrefix("PIANO", 5, 0), 1);
    EXPECT_EQ(disk.m_files.GetIndex(), 1);
    EXPECT_EQ(disk.FindSampleByPrefix("PIANO", 5, 2), 1);
    EXPECT_EQ(disk.m_files.GetIndex(), 2);
    // A count above 12 compares 12 characters; below 1, one character.
    EXPECT_EQ(disk.FindSampleByPrefix("PIANO 2     trailing", 40, 0), 1);
    EXPECT_EQ(disk.m_files.GetIndex(), 2);
    EXPECT_EQ(disk.FindSampleByPrefix("Pxxxx", 0, 0), 1);
    EXPECT_EQ(disk.m_files.GetIndex(), 1);
    // Nothing at or after the start: the cursor ends on the last entry.
    EXPECT_EQ(disk.FindSampleByPrefix("DRUM", 4, 0), 0);
    EXPECT_EQ(disk.m_files.GetIndex(), 2);
    // A start past the last entry finds nothing.
    EXPECT_EQ(disk.FindSampleByPrefix("PIANO", 5, 3), 0);
}

}  // namespace
