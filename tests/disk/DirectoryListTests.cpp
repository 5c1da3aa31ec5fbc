// The three cursor lists: one table of operations over empty and filled
// lists, the partition names, and the file types.
#include <gtest/gtest.h>

#include <string>

#include "disk/FileList.h"
#include "disk/PartitionList.h"
#include "disk/VolumeList.h"

namespace {

// Fills each list with entries named ENTRY0.., ENTRY1.., ...
void Fill(CVolumeList& list, int count)
{
    // Entry i has type 1 and start block 10 + i, and its name is padded by six spaces. For
    // example, i = 3 gives "ENTRY3      " at block 13.
    for (int i = 0; i < count; ++i) {
        const std::string name = "ENTRY" + std::to_string(i) + "      ";
        list.Add(1, 10 + i, name.c_str());
    }
}

// File entries are samples with start block 10 + i and size 100 + i. The cursor position can
// therefore be read back from either value.
void Fill(CFileList& list, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string name = "ENTRY" + std::to_string(i) + "      ";
        list.Add(name.c_str(), CFileList::kSample, 10 + i, 100 + i);
    }
}

// Gives the entries put in each list, the index passed to Select, Select's expected return value,
// and where the cursor must end up.
struct SelectCase {
    int entries;
    int index;
    int expectedResult;
    int expectedCursor;  // -1: the list stays without cursor
};

class ListSelect : public ::testing::TestWithParam<SelectCase> {};

// All three list kinds get the same number of entries. Partitions start at block 1000 + i and are
// named by letter, so cursor 2 expects block 1002 and name "c".
TEST_P(ListSelect, MovesTheCursorOfEveryListAlike)
{
    const SelectCase c = GetParam();
    CVolumeList volumes;
    CFileList files;
    CPartitionList partitions;
    Fill(volumes, c.entries);
    Fill(files, c.entries);
    for (int i = 0; i < c.entries; ++i)
        partitions.Add(1000 + i);

    EXPECT_EQ(volumes.Select(c.index), c.expectedResult);
    EXPECT_EQ(files.Select(c.index), c.expectedResult);
    EXPECT_EQ(partitions.Select(c.index), c.expectedResult);
    EXPECT_EQ(volumes.GetIndex(), c.expectedCursor);
    EXPECT_EQ(files.GetIndex(), c.expectedCursor);
    // Start block, size and name are only checked when a cursor exists.
    if (c.expectedCursor >= 0) {
        EXPECT_EQ(volumes.GetStartBlock(), 10 + c.expectedCursor);
        EXPECT_EQ(files.GetStartBlock(), 10 + c.expectedCursor);
        EXPECT_EQ(files.GetSize(), 100 + c.expectedCursor);
        EXPECT_EQ(partitions.GetStartBlock(), 1000 + c.expectedCursor);
        EXPECT_EQ(std::string(partitions.GetName()), std::string(1, char('a' + c.expectedCursor)));
    }
}

// Select returns 1 when it moves the cursor and clamps a negative index to the first entry. An
// index past the end returns 0 and leaves the cursor where Fill's last Add put it: on the last
// entry (2 of 3, or 0 of 1). On an empty list the cursor stays at -1.
INSTANTIATE_TEST_SUITE_P(Cases, ListSelect,
                         ::testing::Values(SelectCase{0, 0, 0, -1},   // empty
                                           SelectCase{0, -1, 0, -1},  //
                                           SelectCase{3, -5, 1, 0},   // negative: the first
                                           SelectCase{3, 0, 1, 0},    //
                                           SelectCase{3, 2, 1, 2},    // the last
                                           SelectCase{3, 3, 0, 2},    // one past: stays on last
                                           SelectCase{3, 100, 0, 2},  //
                                           SelectCase{1, 1, 0, 0}));

// With no entries, names are null, numbers are zero and the index is -1. Clear returns 0 because
// there was nothing to remove.
TEST(EmptyLists, AnswerNoneZeroOrMinusOne)
{
    CPartitionList partitions;
    CVolumeList volumes;
    CFileList files;
    EXPECT_EQ(partitions.GetName(), nullptr);
    EXPECT_EQ(volumes.GetName(), nullptr);
    EXPECT_EQ(files.GetName(), nullptr);
    EXPECT_EQ(partitions.GetStartBlock(), 0);
    EXPECT_EQ(volumes.GetStartBlock(), 0);
    EXPECT_EQ(files.GetStartBlock(), 0);
    EXPECT_EQ(volumes.GetType(), 0);
    EXPECT_EQ(files.GetSize(), 0);
    EXPECT_EQ(volumes.GetIndex(), -1);
    EXPECT_EQ(files.GetIndex(), -1);
    EXPECT_EQ(files.IsSample(), 0);
    EXPECT_EQ(files.HasType(0), 0);
    EXPECT_EQ(partitions.Clear(), 0);
    EXPECT_EQ(volumes.Clear(), 0);
    EXPECT_EQ(files.Clear(), 0);
}

// Moving the cursor to 1 first shows that Add really moves it to the new entry rather than leaving
// it where it was.
TEST(Lists, AddPutsTheCursorOnTheNewLastEntry)
{
    CVolumeList volumes;
    CFileList files;
    Fill(volumes, 4);
    Fill(files, 4);
    volumes.Select(1);
    files.Select(1);
    volumes.Add(7, 99, "NEWEST      ");
    files.Add("NEWEST      ", CFileList::kProgram, 99, 5);
    EXPECT_EQ(volumes.GetIndex(), 4);
    EXPECT_EQ(files.GetIndex(), 4);
    EXPECT_STREQ(volumes.GetName(), "NEWEST      ");
    EXPECT_EQ(volumes.GetType(), 7);
    EXPECT_STREQ(files.GetName(), "NEWEST      ");
}

// Text longer than twelve characters is cut to its first twelve, in both list kinds.
TEST(Lists, NamesAreTwelveCharactersCutFromLongerText)
{
    CVolumeList volumes;
    CFileList files;
    volumes.Add(1, 1, "ABCDEFGHIJKLMNOP");
    files.Add("ABCDEFGHIJKLMNOP", CFileList::kSample, 1, 1);
    EXPECT_STREQ(volumes.GetName(), "ABCDEFGHIJKL");
    EXPECT_STREQ(files.GetName(), "ABCDEFGHIJKL");
}

// Clear returns 1 when it removed entries. Afterwards there is no cursor and no name, and
// Select(0) fails because the list is empty.
TEST(Lists, ClearEmptiesAndReportsIt)
{
    CVolumeList volumes;
    CFileList files;
    Fill(volumes, 3);
    Fill(files, 3);
    EXPECT_EQ(volumes.Clear(), 1);
    EXPECT_EQ(files.Clear(), 1);
    EXPECT_EQ(volumes.GetIndex(), -1);
    EXPECT_EQ(files.GetName(), nullptr);
    EXPECT_EQ(volumes.Select(0), 0);
}

// The loop ends when Select(3) returns 0. Names are single letters by position, and after Clear
// the lettering starts again at "a".
TEST(PartitionList, NamesRunFromAAndRestartAfterClear)
{
    CPartitionList partitions;
    for (int i = 0; i < 3; ++i)
        partitions.Add(i * 100);
    std::string names;
    for (int i = 0; partitions.Select(i); ++i)
        names += partitions.GetName();
    EXPECT_EQ(names, "abc");

    EXPECT_EQ(partitions.Clear(), 1);
    partitions.Add(5);
    EXPECT_STREQ(partitions.GetName(), "a");
}

// Twenty-six partitions use every letter a–z in order.
TEST(PartitionList, TwentySixPartitionsAreNamedAToZ)
{
    CPartitionList partitions;
    for (int i = 0; i < 26; ++i)
        partitions.Add(i);
    std::string names;
    for (int i = 0; partitions.Select(i); ++i)
        names += partitions.GetName();
    EXPECT_EQ(names, "abcdefghijklmnopqrstuvwxyz");
}

// Gives the type byte stored with the file, the type passed to HasType, and the expected results
// of HasType and IsSample.
struct TypeCase {
    uint8_t stored;
    int asked;
    int hasType;
    int isSample;
};

class FileTypes : public ::testing::TestWithParam<TypeCase> {};

// Only the low byte of the asked type counts, so 0x1F3 matches a stored 0xF3 and 0x173 matches
// 0x73. IsSample holds for 0x73 and 0xF3 but not for 0x70 or 0xF0. A stored 0x73 is a sample even
// though HasType(0xF3) is false.
TEST_P(FileTypes, CompareTheLowByte)
{
    const TypeCase c = GetParam();
    CFileList files;
    files.Add("NAME        ", c.stored, 1, 1);
    EXPECT_EQ(files.HasType(c.asked), c.hasType);
    EXPECT_EQ(files.IsSample(), c.isSample);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileTypes,
                         ::testing::Values(TypeCase{0x73, 0x73, 1, 1}, TypeCase{0xF3, 0xF3, 1, 1},
                                           TypeCase{0xF3, 0x1F3, 1, 1}, TypeCase{0x70, 0x73, 0, 0},
                                           TypeCase{0xF0, 0xF0, 1, 0}, TypeCase{0x73, 0x173, 1, 1},
                                           TypeCase{0x73, 0xF3, 0, 1}));

}  // namespace
