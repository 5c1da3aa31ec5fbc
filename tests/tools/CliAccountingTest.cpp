// quillaxon-cli export accounts for every sample: each one is in a written
// file or named on a failure line, and the summary and the exit status say
// the same.
#include <functional>

#include "tests/tools/CliFixture.h"

namespace {

using cli_test::CliTest;
using cli_test::Contains;
using cli_test::RunCli;

// Runs the tool's export command on small generated disks and checks that every sample is
// accounted for. Each AccountingCase names a disk builder, extra options, the exact files expected
// under OUTDIR, the lines expected exactly once on standard error, the summary text and the exit
// status; the single parameterised test compares all of these. The TEST_F cases then look inside
// the written files and at the list output for the same disks. They cover a repeated right half
// written alone, a right half without words written as a zero channel, and a volume of another
// type skipped with a message.
struct AccountingCase {
    const char* name;
    std::function<imagewriter::DiskDescription()> disk;
    std::vector<std::string> options;
    std::vector<std::string> files;     // below OUTDIR
    std::vector<std::string> errLines;  // each once on standard error
    // The summary line without its time; each file's bytes count its 44-byte
    // smpl chunk (these samples have no loops).
    const char* summary;
    const char* failures;  // how the summary line ends
    int status;
};

// Uses the case's name in failure output; the lambda at the end of the instantiation makes the
// same name the test's name.
void PrintTo(const AccountingCase& c, std::ostream* os)
{
    *os << c.name;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Counts matches that may overlap, because each search restarts one character after the last
    // hit; for "aaa" and "aa" it gives 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class Accounting : public CliTest, public ::testing::WithParamInterface<AccountingCase> {};

TEST_P(Accounting, EverySampleIsWrittenOrNamed)
{
    const AccountingCase& c = GetParam();
    const std::string image = Disk("disk.img", c.disk());
    const std::string out = Path("out");
    std::vector<std::string> arguments{"export", image, out};
    // The case's options go after SOURCE and OUTDIR, which the parser accepts in any place.
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto run = RunCli(arguments);

    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(FilesBelow(out), c.files);
    for (const std::string& line : c.errLines)
        EXPECT_EQ(Occurrences(run.err, "quillaxon-cli: " + line + "\n"), 1u) << run.err;
    // With no expected lines, standard error must be completely empty, so no warning may appear
    // unasked.
    if (c.errLines.empty()) {
        EXPECT_EQ(run.err, "");
    }
    // The summary is matched up to ", in " because the time that follows varies; the failure count
    // is matched on its own after "; ".
    EXPECT_TRUE(Contains(run.out, std::string(c.summary) + ", in "));
    EXPECT_TRUE(Contains(run.out, std::string("; ") + c.failures + "\n"));
}

// Byte counts include a 44-byte header and a 44-byte smpl chunk per file, so each 108-byte file
// holds 20 bytes of sound. DuplicateNames turns four samples into three files, so one file is a
// pair. With --volume keys the odd volume gives no message. UnreadableDirectory still writes every
// sample it finds (1 of 1) yet exits with 1 for the unreadable directory.
INSTANTIATE_TEST_SUITE_P(
    Table, Accounting,
    ::testing::Values(
        AccountingCase{"DuplicateNames",
                       cli_test::DuplicateNamesDisk,
                       {},
                       {"a/DUPS/DUP -R.wav", "a/DUPS/DUP.wav", "a/DUPS/LONELY -L.wav"},
                       {},
                       "Exported 4 of 4 samples as 3 files, 428 bytes",
                       "0 failures",
                       0},
        AccountingCase{"EmptyRightHalf",
                       cli_test::SilentRightDisk,
                       {},
                       {"a/QUIET/HUSH.wav"},
                       {},
                       "Exported 2 of 2 samples as 1 file, 288 bytes",
                       "0 failures",
                       0},
        AccountingCase{"UnknownTypeFirst",
                       [] { return cli_test::OddVolumeDisk(true); },
                       {},
                       {"a/KEYS/PIANO.wav", "b/BASS/SUB.wav"},
                       {"partition a: volume 1 has type 5: skipped"},
                       "Exported 2 of 2 samples as 2 files, 216 bytes",
                       "0 failures",
                       0},
        AccountingCase{"UnknownTypeFirstWithAChoice",
                       [] { return cli_test::OddVolumeDisk(true); },
                       {"--partition", "a"},
                       {"a/KEYS/PIANO.wav"},
                       {"partition a: volume 1 has type 5: skipped"},
                       "Exported 1 of 1 samples as 1 file, 108 bytes",
                       "0 failures",
                       0},
        AccountingCase{"UnknownTypeLater",
                       [] { return cli_test::OddVolumeDisk(false); },
                       {"--volume", "keys"},
                       {"a/KEYS/PIANO.wav"},
                       {},
                       "Exported 1 of 1 samples as 1 file, 108 bytes",
                       "0 failures",
                       0},
        AccountingCase{"UnknownTypeLaterNamedOnce",
                       [] { return cli_test::OddVolumeDisk(false); },
                       {},
                       {"a/KEYS/PIANO.wav", "b/BASS/SUB.wav"},
                       {"partition a: volume 2 has type 5: skipped"},
                       "Exported 2 of 2 samples as 2 files, 216 bytes",
                       "0 failures",
                       0},
        AccountingCase{"UnreadableDirectory",
                       cli_test::UnreadableVolumeDisk,
                       {},
                       {"a/KEYS/PIANO.wav"},
                       {"a/FAR: file directory unreadable: Logical block address out of range"},
                       "Exported 1 of 1 samples as 1 file, 108 bytes",
                       "1 failure",
                       1}),
    [](const auto& info) { return std::string(info.param.name); });

// The second "-R" of a name is its own file, with its own words; the first
// is the pair's right channel.
TEST_F(CliTest, ASecondRightHalfOfTheSameNameIsWrittenAlone)
{
    const std::string image = Disk("dups.img", cli_test::DuplicateNamesDisk());
    const std::string out = Path("out");
    ASSERT_EQ(RunCli({"export", image, out}).status, 0);
    // The second "-R" sample becomes a mono file holding exactly the words DupSecondRightWords
    // gives.
    const DecodedWave second = Wave(out + "/a/DUPS/DUP -R.wav");
    EXPECT_EQ(second.channels, 1);
    EXPECT_EQ(second.samples, cli_test::DupSecondRightWords());
    const DecodedWave pair = Wave(out + "/a/DUPS/DUP.wav");
    ASSERT_EQ(pair.channels, 2);
    // Sample 1 is the first frame's right channel, which comes from the first "-R" half.
    EXPECT_EQ(pair.samples[1], -100);
}

TEST_F(CliTest, ListSaysASecondRightHalfStandsAlone)
{
    const std::string image = Disk("dups.img", cli_test::DuplicateNamesDisk());
    const auto run = RunCli({"list", image});
    EXPECT_EQ(run.status, 0) << run.err;
    // The list output names the left partner with the spaces it has between "DUP" and "-L", and
    // marks the repeated right half as standing alone.
    EXPECT_TRUE(Contains(run.out, "stereo right, left is \"DUP       -L\"\n"));
    EXPECT_TRUE(Contains(run.out, "alone, the pair of its name has an earlier right half\n"));
}

TEST_F(CliTest, ARightHalfWithoutWordsIsASilentChannel)
{
    const std::string image = Disk("quiet.img", cli_test::SilentRightDisk());
    const std::string out = Path("out");
    ASSERT_EQ(RunCli({"export", image, out}).status, 0);
    const DecodedWave hush = Wave(out + "/a/QUIET/HUSH.wav");
    ASSERT_EQ(hush.channels, 2);
    // The expected frames pair each left word with a zero, so the file lasts exactly as long as
    // the left half.
    std::vector<int16_t> expected;
    for (const int16_t word : cli_test::HushLeftWords()) {
        expected.push_back(word);
        expected.push_back(0);
    }
    EXPECT_EQ(hush.samples, expected);
}

TEST_F(CliTest, ListNamesAVolumeOfAnotherTypeAndListsTheRest)
{
    const std::string image = Disk("odd.img", cli_test::OddVolumeDisk(true));
    const auto run = RunCli({"list", image});
    EXPECT_EQ(run.status, 0) << run.err;
    // The type-5 volume is named under partition a before volume KEYS is listed, partition b's SUB
    // is still listed, and "STRANGE" never appears.
    EXPECT_TRUE(
        Contains(run.out, "Partition a\n  volume 1 has type 5: skipped\n  Volume \"KEYS\""));
    EXPECT_TRUE(Contains(run.out, "Sample  \"SUB\""));
    EXPECT_FALSE(Contains(run.out, "STRANGE"));
}

}  // namespace
