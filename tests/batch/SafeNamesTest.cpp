// File names from disk names: safe everywhere, distinct within a folder.
#include <gtest/gtest.h>

#include "batch/SafeNames.h"

namespace {

using batch::FolderNames;
using batch::SafeName;

// Pairs a raw name as it is stored on disk with the exact text SafeName must return for it.
struct NameCase {
    const char* disk;
    const char* safe;
};

// Prints only the disk name, in quotes, so trailing or doubled blanks stay visible when gtest
// reports a failing parameter.
void PrintTo(const NameCase& name, std::ostream* os)
{
    *os << '"' << name.disk << '"';
}

// An empty fixture parameterized over NameCase; the Table and DeviceNames suites both instantiate
// it and share the one check below.
class SafeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeNames, AreTrimmedAndCleaned)
{
    // The streamed message repeats the input in quotes, so a failure can be told apart from its
    // neighbours even when two cases differ only in spaces.
    EXPECT_EQ(SafeName(GetParam().disk), GetParam().safe) << '"' << GetParam().disk << '"';
}

// Trailing blanks go ("KICK        " → "KICK"), inner runs collapse to one ("A  B   C  " → "A B
// C"), and leading blanks stay. Trailing dots and blanks are stripped together ("A. . " → "A"), so
// a name of only blanks or dots comes out empty. Each character outside the kept set becomes one
// "_" ("*?\"<>|" → six of them).
INSTANTIATE_TEST_SUITE_P(
    Table, SafeNames,
    ::testing::Values(NameCase{"KICK        ", "KICK"}, NameCase{"PAD       -L", "PAD -L"},
                      NameCase{"LONELY    -L", "LONELY -L"}, NameCase{"A  B   C  ", "A B C"},
                      NameCase{"  LEAD", "  LEAD"}, NameCase{"            ", ""},
                      NameCase{".           ", ""}, NameCase{"..", ""}, NameCase{"A. . ", "A"},
                      NameCase{"AZ09 .#+-XYQ", "AZ09 .#+-XYQ"}, NameCase{"a/b\\c:d", "a_b_c_d"},
                      NameCase{"*?\"<>|", "______"}, NameCase{"tab\there", "tab_here"},
                      NameCase{"\xe9t\xe9", "_t_"}));

// A stem that names a device, whatever follows it, gets a "_" behind it, so
// the name is the same on every system and no device's on Windows.
INSTANTIATE_TEST_SUITE_P(
    DeviceNames, SafeNames,
    ::testing::Values(NameCase{"AUX", "AUX_"}, NameCase{"COM1", "COM1_"}, NameCase{"LPT9", "LPT9_"},
                      NameCase{"NUL   ", "NUL_"}, NameCase{"NUL.KICK", "NUL_.KICK"},
                      NameCase{"COM1.A", "COM1_.A"}, NameCase{"LPT9.LOOP", "LPT9_.LOOP"},
                      NameCase{"PRN.1", "PRN_.1"}, NameCase{"AUX.WAV", "AUX_.WAV"},
                      NameCase{"CON.DRUMS", "CON_.DRUMS"}, NameCase{"con.txt", "con_.txt"},
                      NameCase{"nUl.Kick", "nUl_.Kick"}, NameCase{"NUL   .KICK", "NUL_ .KICK"},
                      NameCase{"PRN.A.B", "PRN_.A.B"}, NameCase{"AUX.", "AUX_"},
                      NameCase{"COM0.A", "COM0.A"}, NameCase{"CONSOLE", "CONSOLE"},
                      NameCase{"NULL.KICK", "NULL.KICK"}, NameCase{"KICK.NUL", "KICK.NUL"},
                      NameCase{"  CON.X", "  CON_.X"}, NameCase{"LPT1 -L", "LPT1 -L"}));

// Clashes are found after cleaning and ignoring case, so "kick" and "KICK  " both collide with
// "KICK". Each keeps its own spelling and takes the next free number, put in before the extension.
// An unrelated stem like "SNARE" is unaffected.
TEST(FolderNames, ClashesIgnoringCaseGetNumbers)
{
    FolderNames names;
    EXPECT_EQ(names.Claim("KICK", ".wav"), "KICK.wav");
    EXPECT_EQ(names.Claim("kick", ".wav"), "kick (2).wav");
    EXPECT_EQ(names.Claim("KICK  ", ".wav"), "KICK (3).wav");
    EXPECT_EQ(names.Claim("SNARE", ".wav"), "SNARE.wav");
}

// Names that clean to nothing become "unnamed" and are numbered like any other. "UNNAMED" typed on
// disk therefore clashes case-insensitively with them and gets (4).
TEST(FolderNames, NamesWithNothingLeftAreUnnamedAndStillDistinct)
{
    FolderNames names;
    EXPECT_EQ(names.Claim("            ", ""), "unnamed");
    EXPECT_EQ(names.Claim(".", ""), "unnamed (2)");
    EXPECT_EQ(names.Claim("..", ""), "unnamed (3)");
    EXPECT_EQ(names.Claim("UNNAMED", ""), "UNNAMED (4)");
}

// "A (2)" is held as a literal name, so the next "A" skips 2 and takes 3. A generated number never
// reuses a name already claimed.
TEST(FolderNames, ANumberedNameDoesNotTakeOneOnTheDisk)
{
    FolderNames names;
    EXPECT_EQ(names.Claim("A", ".wav"), "A.wav");
    EXPECT_EQ(names.Claim("A (2)", ".wav"), "A (2).wav");
    EXPECT_EQ(names.Claim("A", ".wav"), "A (3).wav");
}

}  // namespace
