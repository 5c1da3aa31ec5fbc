// Programs exported as SFZ instruments, run as the user runs the export: a
// table of programs read back by a small SFZ reader, each region checked
// against the WAV file it names; and the faults that must not stop the rest.
#include <fstream>
#include <sstream>

#include "tests/tools/CliFixture.h"
#include "tests/tools/SfzReader.h"

namespace {

using cli_test::CliTest;
using cli_test::Contains;
using cli_test::Opcodes;
using cli_test::ProgramsDisk;
using cli_test::RunCli;
using namespace imagewriter;

// A region's opcodes as written; loop points only where it loops.
Opcodes Region(const std::string& sample, int lokey, int hikey, int lovel, int hivel, int root,
               int transpose, int tune, int pan, const std::string& loopMode,
               std::optional<std::pair<int, int>> loop = std::nullopt, bool keyTrack = true)
{
    // Every region carries these ten opcodes with integer values written as decimal text, so a
    // region read back from a file compares equal only when its text matches digit for digit.
    Opcodes region{{"sample", sample},
                   {"lokey", std::to_string(lokey)},
                   {"hikey", std::to_string(hikey)},
                   {"lovel", std::to_string(lovel)},
                   {"hivel", std::to_string(hivel)},
                   {"pitch_keycenter", std::to_string(root)},
                   {"transpose", std::to_string(transpose)},
                   {"tune", std::to_string(tune)},
                   {"pan", std::to_string(pan)},
                   {"loop_mode", loopMode}};
    // The loop points appear only when a pair is given, so a region that does not loop must also
    // have no loop_start or loop_end in the written file.
    if (loop) {
        region["loop_start"] = std::to_string(loop->first);
        region["loop_end"] = std::to_string(loop->second);
    }
    // With key tracking on, no pitch_keytrack opcode is expected at all; "0" appears only for a
    // zone that plays at constant pitch.
    if (!keyTrack)
        region["pitch_keytrack"] = "0";
    return region;
}

// The opcodes that map exactly: the approximate envelope and volume left out.
Opcodes Exact(Opcodes region)
{
    // The region is taken by value, so the caller's full opcode map keeps these keys; erasing a
    // key that is not there does nothing.
    for (const char* approximate :
         {"ampeg_attack", "ampeg_decay", "ampeg_sustain", "ampeg_release", "volume"})
        region.erase(approximate);
    return region;
}

// Binary mode keeps the bytes as written; a file that cannot be opened reads as empty text, and
// the checks on it then fail.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One expected SFZ file: the program's name, whether it comes from the --mono run, and its regions
// in the order the file lists them.
struct ProgramCase {
    const char* program;
    bool mono;  // exported with --mono
    std::vector<Opcodes> regions;
};

// Loop points as the SFZ gives them, with the end frame inclusive: the WAV file's loop end for
// kSineLoop is 400, checked below as 400 - 1 = 399.
const std::pair<int, int> kSineLoop{300, 399};
const std::pair<int, int> kStringLoop{300, 499};

TEST_F(CliTest, EachProgramBecomesAnSfzInstrumentOfTheWavFilesItPlays)
{
    // PAIR is listed twice: the default run keeps the stereo pair as one STR.wav, while the --mono
    // run writes each half as its own file, panned hard left and right.
    const std::string image = Disk("programs.img", ProgramsDisk());
    // SINE's own tune is 1 semitone and 25 cents: 125 cents in all unless
    // the program, keygroup or zone adds to it.
    const ProgramCase cases[] = {
        // 2 + 1 - 1 semitones; 32 + 64 - 64 fine steps (12.5 cents).
        {"ONE ZONE",
         false,
         {Region("SINE.wav", 48, 72, 0, 127, 60, 2, 13, 0, "loop_sustain", kSineLoop)}},
        {"TWO ZONES",
         false,
         {Region("SINE.wav", 0, 127, 0, 63, 60, 1, 25, 0, "no_loop"),
          Region("DRUM.wav", 0, 127, 64, 127, 36, -3, 0, 0, "one_shot", {}, false)}},
        {"FOUR ZONES",
         false,
         {Region("SINE.wav", 36, 84, 0, 31, 60, 1, 25, 0, "loop_continuous", kSineLoop),
          Region("SINE.wav", 36, 84, 32, 63, 60, 1, 25, 0, "loop_sustain", kSineLoop),
          Region("SINE.wav", 36, 84, 64, 95, 60, 1, 25, 0, "no_loop"),
          // 64 - 128 fine steps: 100 - 25 cents.
          Region("SINE.wav", 36, 84, 96, 127, 60, 1, -25, 0, "one_shot")}},
        {"PAIR",
         false,
         {Region("STR.wav", 0, 127, 0, 127, 48, 0, 0, 0, "loop_continuous", kStringLoop)}},
        {"PAIR",
         true,
         {Region("STR -L.wav", 0, 127, 0, 127, 48, 0, 0, -100, "loop_continuous", kStringLoop),
          Region("STR -R.wav", 0, 127, 0, 127, 48, 0, 0, 100, "loop_continuous", kStringLoop)}},
        {"LONE HALF",
         false,
         {Region("STR -R.wav", 0, 127, 0, 127, 48, 0, 0, 40, "loop_continuous", kStringLoop)}},
        {"MISSING", false, {Region("DRUM.wav", 0, 59, 0, 127, 36, 0, 0, 0, "one_shot")}},
    };

    // Separate folders, so the default and --mono exports do not meet in one tree.
    const std::string out = Path("out");
    const std::string mono = Path("mono");
    // A zone naming a sample the volume lacks is reported on standard error, yet the run still
    // exits 0 and MISSING is still written with its other region.
    const auto run = RunCli({"export", image, out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "quillaxon-cli: program MISSING: keygroup 2, zone 1 names \"GHOST\", "
              "which this volume does not hold\n");
    // MISSING counts among the 6 programs written, since only its missing zone is dropped.
    EXPECT_TRUE(Contains(run.out, "Exported 4 of 4 samples as 4 files and 6 of 6 programs, "));
    const auto monoRun = RunCli({"export", image, mono, "--mono"});
    EXPECT_EQ(monoRun.status, 0) << monoRun.err;

    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(std::string(c.program) + (c.mono ? " --mono" : ""));
        // Exports land under the partition letter and then the volume name, so PROGS on partition
        // a gives "a/PROGS/".
        const std::string folder = (c.mono ? mono : out) + "/a/PROGS/";
        const cli_test::SfzFile sfz = cli_test::ReadSfz(ReadText(folder + c.program + ".sfz"));
        // An empty strays list means every line that was not a comment was a header or an opcode
        // under one.
        EXPECT_TRUE(sfz.strays.empty());
        // ASSERT rather than EXPECT, so the loop below never indexes past the regions that were
        // read.
        ASSERT_EQ(sfz.regions.size(), c.regions.size());
        for (size_t r = 0; r < c.regions.size(); ++r) {
            const Opcodes& region = sfz.regions[r];
            // Expected regions are compared in file order, and only on their exact opcodes; the
            // envelope and volume are checked nowhere here.
            EXPECT_EQ(Exact(region), c.regions[r]) << "region " << r + 1;
            // The file it names holds what the region says of it.
            const DecodedWave wave = Wave(folder + region.at("sample"));
            ASSERT_TRUE(wave.opened) << region.at("sample");
            // Only the stereo STR.wav has two channels; the split halves and the other samples are
            // mono.
            EXPECT_EQ(wave.channels, region.at("sample") == "STR.wav" ? 2 : 1);
            EXPECT_EQ(std::to_string(wave.instrument.baseNote), region.at("pitch_keycenter"));
            // The WAV file is checked for loop points only when the region has them.
            if (region.count("loop_start") != 0) {
                ASSERT_FALSE(wave.instrument.loops.empty());
                EXPECT_EQ(std::to_string(wave.instrument.loops[0].start), region.at("loop_start"));
                // The WAV file's loop end is one past the last looped frame, while the SFZ
                // loop_end is that last frame itself.
                EXPECT_EQ(std::to_string(wave.instrument.loops[0].end - 1), region.at("loop_end"));
            }
        }
    }
    // The comment says where the program came from and what is approximate.
    const std::string pair = ReadText(out + "/a/PROGS/PAIR.sfz");
    // rfind from position 0 finds the text only at the very start, so this checks that the file
    // begins with that comment line.
    EXPECT_EQ(pair.rfind("// Program \"PAIR\" of volume \"PROGS\", partition a, disk "
                         "\"programs.img\"\n",
                         0),
              0u);
    EXPECT_TRUE(Contains(pair, "Approximate:"));
    EXPECT_TRUE(Contains(ReadText(out + "/a/PROGS/MISSING.sfz"),
                         "// Left out: keygroup 2, zone 1 names \"GHOST\", which this volume "
                         "does not hold\n"));
}

// With --no-programs there are no .sfz files at all, and no warning about the missing sample is
// printed.
TEST_F(CliTest, NoProgramsWritesTheWavFilesAlone)
{
    const std::string image = Disk("programs.img", ProgramsDisk());
    const auto run = RunCli({"export", image, Path("out"), "--no-programs"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        FilesBelow(Path("out")),
        (std::vector<std::string>{"a/PROGS/DRUM.wav", "a/PROGS/SINE.wav", "a/PROGS/STR.wav"}));
    // 4 samples become 3 files because the two halves of the stereo pair share STR.wav.
    EXPECT_TRUE(Contains(run.out, "Exported 4 of 4 samples as 3 files, "));
}

TEST_F(CliTest, ListShowsEachKeygroupAndZone)
{
    const auto run = RunCli({"list", Disk("programs.img", ProgramsDisk())});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out,
                         "    Program \"ONE ZONE\"     MIDI program 0  keys C-2\u2013G8  1 keygroup"
                         "  tune +2 semitones\n"
                         "      keygroup 1  C2\u2013C4  tune +12.5 cents\n"
                         "        zone 1  velocity 0\u2013127  \"SINE\"  tune -1 semitone -25 cents"
                         "  pan 0  loop as the sample\n"));
    EXPECT_TRUE(Contains(run.out,
                         "        zone 2  velocity 64\u2013127  \"DRUM\"  tune -3 semitones"
                         "  pan 0  loop as the sample  constant pitch\n"));
    // The quoted name keeps the sample's padding as stored, so the spaces between "STR" and "-R"
    // are part of the expected text.
    EXPECT_TRUE(Contains(run.out,
                         "        zone 2  velocity 0\u2013127  \"STR       -R\"  pan +50"
                         "  loop as the sample\n"));
    // A zone whose sample is absent is still listed, marked "(missing)".
    EXPECT_TRUE(Contains(run.out,
                         "      keygroup 2  C3\u2013G8\n"
                         "        zone 1  velocity 0\u2013127  \"GHOST\" (missing)  pan 0"
                         "  loop as the sample\n"));
}

// A broken program is named, the rest is written, and the run fails; so does
// a program whose file cannot take its place.
TEST_F(CliTest, AProgramNotUnderstoodOrNotWrittenIsAFailureAndTheRestIsWritten)
{
    // Its one keygroup has block id 7, which the tool rejects because it expects 2, as the
    // expected messages below show.
    ProgramDescription broken;
    broken.name = "BROKEN";
    broken.keygroups = {KeygroupDescription{}};
    broken.keygroups[0].zones = {ZoneDescription{"KICK"}};
    broken.keygroups[0].blockId = 7;
    DiskDescription disk = cli_test::MusicDisk();
    // Volume 1 of partition 0 is the one exported as a/DRUMS, where the error puts BROKEN.sfz.
    disk.partitions[0].volumes[1].files.push_back(MakeProgram(broken));
    const std::string image = Disk("broken.img", disk);

    const auto list = RunCli({"list", image});
    // A program that cannot be understood makes even a listing exit with status 1, though the rest
    // is still listed.
    EXPECT_EQ(list.status, 1);
    EXPECT_TRUE(Contains(list.out,
                         "    Program \"BROKEN\"       not understood: keygroup 1: its "
                         "block begins with 7, not 2\n"));

    const std::string out = Path("out");
    // The folders are made by hand so that a LEAD.sfz with other contents is already in place
    // before the export.
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    ASSERT_EQ(mkdir((out + "/a").c_str(), 0777), 0);
    ASSERT_EQ(mkdir((out + "/a/SYNTHS").c_str(), 0777), 0);
    std::ofstream(out + "/a/SYNTHS/LEAD.sfz") << "mine";
    const auto run = RunCli({"export", image, out});
    // The run fails as a whole, yet every sample is still written, as the file list below shows.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err,
                         "quillaxon-cli: a/DRUMS/BROKEN.sfz: program not understood: "
                         "keygroup 1: its block begins with 7, not 2\n"));
    EXPECT_TRUE(Contains(run.err,
                         "quillaxon-cli: a/SYNTHS/LEAD.sfz: not written: a different "
                         "file of that name exists; kept (--force replaces it)\n"));
    // Without --force the file written beforehand keeps its text.
    EXPECT_EQ(ReadText(out + "/a/SYNTHS/LEAD.sfz"), "mine");
    // Neither program gives a new file: BROKEN.sfz is not written, and the LEAD.sfz listed is the
    // one written beforehand.
    EXPECT_EQ(FilesBelow(out), (std::vector<std::string>{"a/DRUMS/KICK.wav", "a/SYNTHS/HORN.wav",
                                                         "a/SYNTHS/LEAD.sfz", "a/SYNTHS/PAD.wav",
                                                         "a/SYNTHS/TONE.wav", "b/B SIDE/ONE.wav"}));
    EXPECT_TRUE(Contains(run.out, "Exported 7 of 7 samples as 5 files and 0 of 2 programs, "));
    // The two failures are BROKEN.sfz and LEAD.sfz.
    EXPECT_TRUE(Contains(run.out, "; 2 failures\n"));
}

}  // namespace
