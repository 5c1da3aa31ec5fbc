// What goes wrong: samples that cannot be read, sources that are no disks,
// and command lines that make no sense.
#include <fstream>

#include "tests/tools/CliFixture.h"

namespace {

using cli_test::CliTest;
using cli_test::Contains;
using cli_test::RunCli;

// Checks how the built tool behaves when things fail: samples that cannot be read from a cut-short
// generated disk, sources that are missing or are not sampler disks, and command lines that make
// no sense. A failed sample is reported on standard error with its reason while the export goes
// on, ending with status 1. A bad source is refused by list and by export with the same message,
// and nothing is written. A usage error exits with 2 and prints nothing on standard output.
TEST_F(CliTest, FailingSamplesAreReportedAndTheExportGoesOn)
{
    // The image is given the size CutImageSize returns; the failures below report a logical block
    // address out of range.
    const std::string image = Disk("losses.img", cli_test::FailingDisk(), cli_test::CutImageSize());
    const std::string out = Path("out");
    const auto run = RunCli({"export", image, out});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FilesBelow(out),
              (std::vector<std::string>{"a/LOSSES/GOOD1.wav", "a/LOSSES/GOOD2.wav"}));
    EXPECT_TRUE(
        Contains(run.err, "a/LOSSES/NOWORDS.wav: not written: \"NOWORDS\" holds no sample data\n"));
    // Read errors carry the sense text of the failed command.
    EXPECT_TRUE(Contains(run.err,
                         "a/LOSSES/FARAWAY.wav: not written: cannot read the header of "
                         "\"FARAWAY\": Logical block address out of range\n"));
    EXPECT_TRUE(
        Contains(run.err, "a/LOSSES/CUT.wav: not written: Logical block address out of range\n"));
    // Two written and three failed (NOWORDS, FARAWAY and CUT), which matches "3 failures".
    EXPECT_TRUE(Contains(run.out, "Exported 2 of 5 samples as 2 files, "));
    EXPECT_TRUE(Contains(run.out, "; 3 failures\n"));
    EXPECT_EQ(Wave(out + "/a/LOSSES/GOOD2.wav").samples, cli_test::Ramp(100, 5, 1));
}

TEST_F(CliTest, ListShowsAnUnreadableHeaderAndFails)
{
    const std::string image = Disk("losses.img", cli_test::FailingDisk(), cli_test::CutImageSize());
    const auto run = RunCli({"list", image});
    EXPECT_EQ(run.status, 1);
    // list shows the sense text in place of an unreadable header's details, still lists GOOD2, yet
    // exits with 1.
    EXPECT_TRUE(Contains(run.out,
                         "Sample  \"FARAWAY\"      header unreadable: "
                         "Logical block address out of range\n"));
    EXPECT_TRUE(Contains(run.out, "Sample  \"GOOD2\""));
}

struct BadSource {
    const char* name;
    const char* argument;  // "@" stands for the scratch folder
    const char* message;
};

void PrintTo(const BadSource& source, std::ostream* os)
{
    *os << source.name;
}

class BadSources : public CliTest, public ::testing::WithParamInterface<BadSource> {};

TEST_P(BadSources, AreNamedWithTheReason)
{
    std::ofstream(Path("empty.img"));
    std::ofstream(Path("blank.img"), std::ios::binary) << std::string(4096, '\xff');
    // Builds three sources in the scratch folder: a zero-length file, 4096 bytes of 0xFF and 16384
    // zero bytes; each table entry uses the one it needs.
    std::ofstream(Path("zeros.img"), std::ios::binary) << std::string(16384, '\0');
    std::string argument = GetParam().argument;
    std::string message = GetParam().message;
    // Only the first "@" of each string is replaced, which is enough because every entry has at
    // most one.
    for (std::string* text : {&argument, &message}) {
        if (const auto at = text->find('@'); at != std::string::npos)
            text->replace(at, 1, m_dir.Path());
    }
    // No images from the test's own environment: device numbers count the
    // machine's SCSI devices only.
    const cli_test::RunOptions options{{{"WNASPI32_IMAGES", ""}}, false};
    // The same source must be refused by list and by export alike, with status 1 and the same
    // message.
    for (const char* command : {"list", "export"}) {
        const auto run = command == std::string("list")
                             ? RunCli({"list", argument}, options)
                             : RunCli({"export", argument, Path("out")}, options);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_TRUE(Contains(run.err, "quillaxon-cli: " + message)) << command;
    }
    // Nothing was made of a source that could not be read.
    EXPECT_TRUE(FilesBelow(Path("out")).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSources,
    ::testing::Values(
        BadSource{"Missing", "@/none.img", "cannot open \"@/none.img\": No such file or directory"},
        BadSource{"Folder", "@", "\"@\" is a folder, not a disk image"},
        BadSource{"Empty", "@/empty.img", "\"@/empty.img\" is empty"},
        BadSource{"CharacterDevice", "/dev/null",
                  "\"/dev/null\" is neither a disk image file nor a block device (SCSI devices "
                  "are found by the scan: see \"quillaxon-cli devices\")"},
        BadSource{"NoTable", "@/blank.img",
                  "\"@/blank.img\" is not a sampler disk: it holds no sampler partition table"},
        BadSource{"NoVolume", "@/zeros.img",
                  "\"@/zeros.img\" is not a sampler disk: its first partition holds no volume"},
        BadSource{"NoSuchDevice", "77", "there is no device 77 ("}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, UsageErrorsExitWithTwo)
{
    // An empty line, an unknown command, an export without OUTDIR and an export-only option under
    // list are all usage errors.
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{}, {"bogus"}, {"export", "x"}, {"list", "x", "--force"}}) {
        const auto run = RunCli(line);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "Try \"quillaxon-cli --help\".\n"));
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(CliTest, HelpDescribesEveryCommand)
{
    const auto run = RunCli({"--help"});
    EXPECT_EQ(run.status, 0);
    // Each of the three commands' usage lines must appear exactly as printed.
    for (const char* part : {"quillaxon-cli devices [IMAGE...]", "quillaxon-cli list SOURCE",
                             "quillaxon-cli export SOURCE OUTDIR [--mono] [--force] "
                             "[--partition L] [--volume NAME]"})
        EXPECT_TRUE(Contains(run.out, part));
}

}  // namespace
