// The command line: what each accepted form means, and every refusal.
#include <gtest/gtest.h>

#include "tools/cli/CliArguments.h"

namespace {

using cli::Command;
using cli::ParseArguments;

// Feeds argument lists straight to cli::ParseArguments and checks either the parsed options or the
// error text. The first tests cover the accepted forms: options before, between or after the
// positional arguments, both "--name value" and "--name=value", "--" ending option parsing, and
// help taking over from any command before "--". The table at the end drives one parameterised
// test. Each Refusal pairs an argument list with a fragment its error message must contain, so
// rewording a message means changing the matching entry.
TEST(Arguments, ExportTakesItsOptionsAnywhere)
{
    // The export options sit before, between and after the two positional arguments: --force and
    // --mono take no value, --partition takes the next argument, and --volume joins its value with
    // '='.
    const auto parsed = ParseArguments({"export", "--force", "disk.img", "--partition", "B", "out",
                                        "--volume=Demo S3000", "--mono"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.command, Command::Export);
    EXPECT_EQ(parsed.options.sources, std::vector<std::string>{"disk.img"});
    EXPECT_EQ(parsed.options.outDir, "out");
    EXPECT_TRUE(parsed.options.mono);
    EXPECT_TRUE(parsed.options.force);
    EXPECT_FALSE(parsed.options.plain);
    // The partition letter given as "B" comes back in lower case.
    EXPECT_EQ(parsed.options.partition, 'b');
    EXPECT_EQ(parsed.options.volume, "Demo S3000");
}

TEST(Arguments, ExportTakesManySourcesAndTheLastArgumentIsTheFolder)
{
    // Every positional argument except the last is a source. After "--", "-three.img" counts as a
    // file, while --mono before it is still parsed as an option.
    const auto parsed =
        ParseArguments({"export", "one.img", "--mono", "two.iso", "--", "-three.img", "out"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.sources,
              (std::vector<std::string>{"one.img", "two.iso", "-three.img"}));
    EXPECT_EQ(parsed.options.outDir, "out");
    EXPECT_TRUE(parsed.options.mono);
}

TEST(Arguments, PlainAsksForTheSoundAlone)
{
    const auto parsed = ParseArguments({"export", "disk.img", "out", "--plain"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.options.plain);
    EXPECT_FALSE(parsed.options.mono);
    EXPECT_FALSE(parsed.options.force);
}

TEST(Arguments, DevicesTakesAnyNumberOfImages)
{
    // With no images the list comes back empty; only the list is checked here, not ok.
    EXPECT_TRUE(ParseArguments({"devices"}).options.images.empty());
    const auto parsed = ParseArguments({"devices", "a.img", "b.iso"});
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.options.images, (std::vector<std::string>{"a.img", "b.iso"}));
}

TEST(Arguments, DoubleDashLetsAFileLookLikeAnOption)
{
    // After "--" the argument becomes list's single SOURCE even though it starts with "--".
    const auto parsed = ParseArguments({"list", "--", "--odd.img"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.options.source, "--odd.img");
}

TEST(Arguments, HelpWinsAnywhereBeforeTheDoubleDash)
{
    // Each line asks for help in a different way, including after an export source and after an
    // unknown command that would otherwise be refused.
    for (const std::vector<std::string>& line : {std::vector<std::string>{"--help"},
                                                 {"-h"},
                                                 {"help"},
                                                 {"export", "x", "--help"},
                                                 {"bogus", "--help"}}) {
        const auto parsed = ParseArguments(line);
        EXPECT_TRUE(parsed.ok) << line[0];
        EXPECT_EQ(parsed.options.command, Command::Help) << line[0];
    }
    // Behind "--", "--help" is an ordinary source, so the command stays list.
    EXPECT_EQ(ParseArguments({"list", "--", "--help"}).options.command, Command::List);
}

// One refused command line and a fragment its error must contain. The test only searches for the
// fragment, so it need not be the whole message.
struct Refusal {
    std::vector<std::string> line;
    const char* reason;  // part of the message
};

// Shows a Refusal in googletest's failure output as each argument quoted and followed by a space,
// so an empty argument shows as a pair of quotes.
void PrintTo(const Refusal& refusal, std::ostream* os)
{
    for (const std::string& argument : refusal.line)
        *os << '"' << argument << "\" ";
}

class RefusedArguments : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedArguments, AreUsageErrorsWithAReason)
{
    const auto parsed = ParseArguments(GetParam().line);
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find(GetParam().reason), std::string::npos) << parsed.error;
}

// The entries cover several cases: a missing or unknown command; wrong counts of positionals,
// where an option never counts as one ("--mono" before "a"); option values that are missing,
// malformed or given to flags; unknown options; export-only options under other commands; and an
// empty argument.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedArguments,
    ::testing::Values(Refusal{{}, "no command"}, Refusal{{"play", "x"}, "unknown command"},
                      Refusal{{"list"}, "needs a SOURCE"},
                      Refusal{{"list", "a", "b"}, "one SOURCE"},
                      Refusal{{"export", "a"}, "SOURCE and an OUTDIR"},
                      Refusal{{"export", "--mono", "a"}, "SOURCE and an OUTDIR"},
                      Refusal{{"export", "a", "b", "--partition"}, "needs a value"},
                      Refusal{{"export", "a", "b", "--partition", "ab"}, "one letter"},
                      Refusal{{"export", "a", "b", "--partition=1"}, "one letter"},
                      Refusal{{"export", "a", "b", "--volume="}, "needs a name"},
                      Refusal{{"export", "a", "b", "--mono=yes"}, "takes no value"},
                      Refusal{{"export", "a", "b", "--plain=no"}, "takes no value"},
                      Refusal{{"export", "a", "b", "--stereo"}, "unknown option"},
                      Refusal{{"export", "a", "b", "-f"}, "unknown option \"-f\""},
                      Refusal{{"export", "a", "b", "--stereo=yes"}, "unknown option \"--stereo\""},
                      Refusal{{"export", "a", "b", "--volume"}, "option --volume needs a value"},
                      Refusal{{"devices", "--force"}, "belongs to the export command"},
                      Refusal{{"list", "a", "--mono"}, "belongs to the export command"},
                      Refusal{{"list", "a", "--plain"}, "belongs to the export command"},
                      Refusal{{"list", "a", "--no-programs"}, "belongs to the export command"},
                      Refusal{{"export", "a", "b", "--no-programs=1"}, "takes no value"},
                      Refusal{{"list", ""}, "empty argument"}));

}  // namespace
