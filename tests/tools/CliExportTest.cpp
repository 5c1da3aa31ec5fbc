// quillaxon-cli export: what lands in OUTDIR, under which names, and that
// nothing already there is lost.
#include <algorithm>
#include <fstream>

#include <unistd.h>

#include "tests/tools/CliFixture.h"

namespace {

using cli_test::CliTest;
using cli_test::Contains;
using cli_test::RunCli;

// Interleaves two channels into frames, the shorter one padded with zeros.
std::vector<int16_t> Frames(const std::vector<int16_t>& left, const std::vector<int16_t>& right)
{
    // Runs the tool's export command on generated disks and on the demo image, then checks the
    // tree under OUTDIR, the per-file and summary text, and the decoded sound of chosen files.
    // Frames builds the interleaved stereo a pair is expected to become, zero-padding the shorter
    // half so the file lasts as long as the longer one. The tests cover several behaviours:
    // pairing halves into stereo or, with --mono, writing each alone; renaming clashing, empty and
    // device-like names; refusing a linked folder inside OUTDIR; keeping a changed file unless
    // --force; several sources in one run; the smpl chunk against --plain; and a progress bar
    // drawn only on a terminal.
    const size_t n = std::max(left.size(), right.size());
    std::vector<int16_t> frames;
    // For left {1, 2, 3} and right {9} the loop gives 1, 9, 2, 0, 3, 0.
    for (size_t i = 0; i < n; ++i) {
        frames.push_back(i < left.size() ? left[i] : 0);
        frames.push_back(i < right.size() ? right[i] : 0);
    }
    return frames;
}

TEST_F(CliTest, ExportWritesEverySampleAndAPairAsOneStereoFile)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    const std::string out = Path("out");
    const auto run = RunCli({"export", image, out});
    EXPECT_EQ(run.status, 0) << run.err;
    // Without errOnTerminal a run with no failure leaves standard error empty.
    EXPECT_EQ(run.err, "");
    // The expected lists are in byte order of paths relative to OUTDIR (partition letter, volume
    // folder, file), so FilesBelow must return them in that order; LEAD.sfz is the one program.
    EXPECT_EQ(FilesBelow(out), (std::vector<std::string>{"a/DRUMS/KICK.wav", "a/SYNTHS/HORN.wav",
                                                         "a/SYNTHS/LEAD.sfz", "a/SYNTHS/PAD.wav",
                                                         "a/SYNTHS/TONE.wav", "b/B SIDE/ONE.wav"}));
    EXPECT_TRUE(Contains(run.out, "wrote a/SYNTHS/PAD.wav  (stereo)\n"));
    // Seven samples become five WAV files, so two files each hold a pair; PAD and HORN are the
    // stereo ones checked below.
    EXPECT_TRUE(Contains(run.out, "Exported 7 of 7 samples as 5 files and 1 of 1 program, "));
    EXPECT_TRUE(Contains(run.out, "; 0 failures\n"));

    const DecodedWave tone = Wave(out + "/a/SYNTHS/TONE.wav");
    EXPECT_EQ(tone.channels, 1);
    EXPECT_EQ(tone.sampleRate, 22050);
    EXPECT_EQ(tone.samples, cli_test::ToneWords());

    // The pair at the left half's rate, as long as its longer half.
    const DecodedWave pad = Wave(out + "/a/SYNTHS/PAD.wav");
    EXPECT_EQ(pad.channels, 2);
    EXPECT_EQ(pad.sampleRate, 32000);
    // The right half has its own rate of 16000 Hz, as the --mono test shows, yet its words go in
    // frame by frame beside the left half's at 32000 Hz, with no resampling.
    EXPECT_EQ(pad.samples, Frames(cli_test::PadLeftWords(), cli_test::PadRightWords()));
    EXPECT_EQ(Wave(out + "/a/SYNTHS/HORN.wav").channels, 2);
}

// HORN has no suffix but an -R partner, so it is its own left channel: its
// own words go left, not a second search's "-L" result.
TEST_F(CliTest, ALeftHalfWithoutSuffixKeepsItsOwnWords)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    const std::string out = Path("out");
    ASSERT_EQ(RunCli({"export", image, out, "--volume", "SYNTHS"}).status, 0);
    const DecodedWave horn = Wave(out + "/a/SYNTHS/HORN.wav");
    EXPECT_EQ(horn.channels, 2);
    // The left channel must equal Ramp(60, 100, 5), the words the fixture gives HORN itself, and
    // never the words of another sample.
    EXPECT_EQ(horn.samples, Frames(cli_test::Ramp(60, 100, 5), cli_test::HornRightWords()));
}

TEST_F(CliTest, MonoWritesEachHalfAlone)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    const std::string out = Path("out");
    const auto run =
        RunCli({"export", image, out, "--mono", "--partition", "a", "--volume", "synths"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Without pairing, each half keeps its own name as the file stem, and PAD's right half keeps
    // its own 16000 Hz rate.
    EXPECT_EQ(FilesBelow(out),
              (std::vector<std::string>{"a/SYNTHS/HORN -R.wav", "a/SYNTHS/HORN XY.wav",
                                        "a/SYNTHS/LEAD.sfz", "a/SYNTHS/PAD -L.wav",
                                        "a/SYNTHS/PAD -R.wav", "a/SYNTHS/TONE.wav"}));
    const DecodedWave right = Wave(out + "/a/SYNTHS/PAD -R.wav");
    EXPECT_EQ(right.channels, 1);
    EXPECT_EQ(right.sampleRate, 16000);
    EXPECT_EQ(right.samples, cli_test::PadRightWords());
    EXPECT_TRUE(Contains(run.out, "Exported 5 of 5 samples as 5 files"));
}

TEST_F(CliTest, ClashingAndUnsafeNamesGetDistinctSafeNamesInsideOutdir)
{
    const std::string image = Disk("tricky.img", cli_test::TrickyNamesDisk());
    const std::string out = Path("out");
    const auto run = RunCli({"export", image, out});
    EXPECT_EQ(run.status, 0) << run.err;
    // A second volume or sample whose name is already taken gets " (2)", an empty name becomes
    // "unnamed", and a device name such as AUX gets a trailing underscore.
    EXPECT_EQ(
        FilesBelow(out),
        (std::vector<std::string>{
            "a/DRUMS (2)/SNARE.wav", "a/DRUMS/AUX_.wav", "a/DRUMS/KICK (2).wav", "a/DRUMS/KICK.wav",
            "a/DRUMS/PAD (2).wav", "a/DRUMS/PAD.wav", "a/DRUMS/unnamed (2).wav",
            "a/DRUMS/unnamed.wav", "a/unnamed (2)/TOM.wav", "a/unnamed/HAT.wav"}));
    // Nothing beside OUTDIR and the image in the scratch folder.
    EXPECT_EQ(FilesBelow(m_dir.Path()).size(), 11u);
    // The renamed KICK (2) holds the second KICK's words, so a clash never overwrites the first
    // file.
    EXPECT_EQ(Wave(out + "/a/DRUMS/KICK (2).wav").samples, cli_test::Ramp(10, 2, 1));
    EXPECT_EQ(Wave(out + "/a/DRUMS/PAD (2).wav").samples, cli_test::Ramp(10, 8, 1));
    // PAD.wav stays a pair even though another PAD took the name PAD (2).
    EXPECT_EQ(Wave(out + "/a/DRUMS/PAD.wav").channels, 2);
}

TEST_F(CliTest, DeviceNamesChangeTheirStemAndAreAllWritten)
{
    const std::string image = Disk("devices.img", cli_test::DeviceNamesDisk());
    const std::string out = Path("out");
    const auto run = RunCli({"export", image, out});
    EXPECT_EQ(run.status, 0) << run.err;
    // 22 samples make 21 files, so exactly one pair is among them; COM1_.PAD.wav is checked to be
    // that stereo file.
    EXPECT_TRUE(Contains(run.out, "Exported 22 of 22 samples as 21 files"));
    // A device name is changed where it forms the stem before the first dot, in folder names as
    // well: NUL_.DRUMS, and NUL_ .SNARE with a space after the name. Names that only start with or
    // contain one, such as CONSOLE, NULL.KICK, KICK.NUL and COM0.A, stay as they are.
    EXPECT_EQ(FilesBelow(out), (std::vector<std::string>{"a/AUX_/PRN_.wav",
                                                         "a/NUL_.DRUMS/AUX_.WAV.wav",
                                                         "a/NUL_.DRUMS/AUX_.wav",
                                                         "a/NUL_.DRUMS/COM0.A.wav",
                                                         "a/NUL_.DRUMS/COM1_.A.wav",
                                                         "a/NUL_.DRUMS/COM1_.PAD.wav",
                                                         "a/NUL_.DRUMS/COM4_.wav",
                                                         "a/NUL_.DRUMS/COM9_.B.wav",
                                                         "a/NUL_.DRUMS/CONSOLE.wav",
                                                         "a/NUL_.DRUMS/CON_.DRUMS.wav",
                                                         "a/NUL_.DRUMS/CON_.wav",
                                                         "a/NUL_.DRUMS/KICK.NUL.wav",
                                                         "a/NUL_.DRUMS/LPT1_.C.wav",
                                                         "a/NUL_.DRUMS/LPT2_.wav",
                                                         "a/NUL_.DRUMS/LPT9_.LOOP.wav",
                                                         "a/NUL_.DRUMS/NULL.KICK.wav",
                                                         "a/NUL_.DRUMS/NUL_ .SNARE.wav",
                                                         "a/NUL_.DRUMS/NUL_.KICK.wav",
                                                         "a/NUL_.DRUMS/NUL_.wav",
                                                         "a/NUL_.DRUMS/PRN_.1.wav",
                                                         "a/NUL_.DRUMS/PRN_.A.B.wav"}));
    EXPECT_EQ(Wave(out + "/a/NUL_.DRUMS/NUL_.KICK.wav").samples, cli_test::DeviceNameWords(0));
    EXPECT_EQ(Wave(out + "/a/NUL_.DRUMS/COM1_.PAD.wav").channels, 2);
}

TEST_F(CliTest, AFolderLinkInOutdirIsNotFollowed)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    const std::string out = Path("out");
    const std::string elsewhere = Path("elsewhere");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0777), 0);
    // OUTDIR/a is made a symbolic link to a sibling folder before the export, so any write that
    // followed the link would land in "elsewhere".
    ASSERT_EQ(symlink(elsewhere.c_str(), (out + "/a").c_str()), 0);

    const auto run = RunCli({"export", image, out});
    // The refused folder makes partition a's samples fail, hence status 1, and nothing reaches the
    // link's target.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "a/SYNTHS/TONE.wav: not written: "));
    EXPECT_TRUE(Contains(run.err, "not a folder of its own"));
    EXPECT_TRUE(FilesBelow(elsewhere).empty());
    // Partition b is still written.
    EXPECT_EQ(FilesBelow(out), (std::vector<std::string>{"a", "b/B SIDE/ONE.wav"}));
}

TEST_F(CliTest, AnExistingFileIsReplacedOnlyWithForce)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    const std::string out = Path("out");
    ASSERT_EQ(RunCli({"export", image, out}).status, 0);
    const std::string kick = out + "/a/DRUMS/KICK.wav";
    // The first export's KICK.wav is overwritten with four other bytes, so the second run finds a
    // different file under that name.
    std::ofstream(kick, std::ios::binary | std::ios::trunc) << "mine";

    // The same export again: identical files stand, the changed one is kept.
    auto run = RunCli({"export", image, out});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err,
                         "a/DRUMS/KICK.wav: not written: a different file of that "
                         "name exists; kept (--force replaces it)"));
    EXPECT_TRUE(Contains(run.out, "unchanged a/SYNTHS/TONE.wav\n"));
    // KICK is the one sample lost, leaving 6 of 7 samples; the four files counted are the ones
    // found identical and left as they were.
    EXPECT_TRUE(Contains(run.out, "Exported 6 of 7 samples as 4 files (4 unchanged)"));
    EXPECT_TRUE(Contains(run.out, "; 1 failure\n"));
    const auto mine = ReadFileBytes(kick);
    EXPECT_EQ(std::string(mine.begin(), mine.end()), "mine");

    run = RunCli({"export", image, out, "--force"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "replaced a/DRUMS/KICK.wav\n"));
    // With --force the file holds the sample's own words again.
    EXPECT_EQ(Wave(kick).samples, cli_test::Ramp(1000, -1500, 3));
    // No temporary file is left behind: five WAV files and LEAD.sfz.
    EXPECT_EQ(FilesBelow(out).size(), 6u);
}

TEST_F(CliTest, TheDemoDiskExportsAsSixFilesWithADifferentLeftAndRight)
{
    const std::string out = Path("demo-export");
    // The demo image, not a generated disk, so these names are that image's own.
    const auto run = RunCli({"export", cli_test::DemoImagePath(), out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FilesBelow(out),
              (std::vector<std::string>{"a/DEMO S3000/BASS.wav", "a/DEMO S3000/DEMO KIT.sfz",
                                        "a/DEMO S3000/DEMO PAD.sfz", "a/DEMO S3000/DEMO SYNTH.sfz",
                                        "a/DEMO S3000/KICK.wav", "a/DEMO S3000/PAD.wav",
                                        "a/DEMO S3000/TONE C3.wav", "b/DEMO S1000/HIHAT.wav",
                                        "b/DEMO S1000/S1000 KIT.sfz", "b/DEMO S1000/SNARE.wav"}));
    const DecodedWave pad = Wave(out + "/a/DEMO S3000/PAD.wav");
    ASSERT_EQ(pad.channels, 2);
    // Counts frames whose two channels differ. More than a quarter of all samples means more than
    // half the frames, which rules out one half copied to both channels.
    size_t differing = 0;
    for (size_t i = 0; i + 1 < pad.samples.size(); i += 2)
        differing += pad.samples[i] != pad.samples[i + 1];
    EXPECT_GT(differing, pad.samples.size() / 4);
}

// Each source in a folder of its own, named after its file; a source that
// is no sampler disk is a failure of its own and the others are written.
TEST_F(CliTest, SeveralSourcesEachGetAFolderAndASummaryLine)
{
    // Two sources with the same file name in different folders get the folders music and music
    // (2). The folder is the file name without its extension, as dups.iso gives dups.
    ASSERT_EQ(mkdir(Path("one").c_str(), 0777), 0);
    ASSERT_EQ(mkdir(Path("two").c_str(), 0777), 0);
    const std::string first = Disk("one/music.img", cli_test::MusicDisk());
    const std::string second = Disk("two/music.img", cli_test::MusicDisk());
    const std::string dups = Disk("dups.iso", cli_test::DuplicateNamesDisk());
    const std::string zeros = Path("zeros.img");
    std::ofstream(zeros, std::ios::binary) << std::string(16384, '\0');
    const std::string out = Path("out");

    auto run = RunCli({"export", first, second, dups, out, "--mono"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> files = FilesBelow(out);
    // With --mono each of the 18 samples is a file of its own, and each music disk adds LEAD.sfz:
    // 7 + 7 + 4 + 2 = 20.
    EXPECT_EQ(files.size(), 20u);  // with LEAD.sfz of each music disk
    // DUP -R (2).wav shows that under --mono the second right half clashes with the first and
    // takes the " (2)" suffix.
    for (const char* file : {"music/a/DRUMS/KICK.wav", "music (2)/a/SYNTHS/PAD -L.wav",
                             "dups/a/DUPS/DUP -R (2).wav", "dups/a/DUPS/LONELY -L.wav"})
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << file;
    EXPECT_TRUE(
        Contains(run.out, "\nmusic: Exported 7 of 7 samples as 7 files and 1 of 1 program, "));
    EXPECT_TRUE(
        Contains(run.out, "\nmusic (2): Exported 7 of 7 samples as 7 files and 1 of 1 program, "));
    EXPECT_TRUE(Contains(run.out, "\ndups: Exported 4 of 4 samples as 4 files, "));
    // The Total line sums the three sources: 7 + 7 + 4 samples and one program from each music
    // disk.
    EXPECT_TRUE(
        Contains(run.out, "\nTotal: Exported 18 of 18 samples as 18 files and 2 of 2 programs, "));
    EXPECT_TRUE(Contains(run.out, "; 0 failures\n"));

    run = RunCli({"export", zeros, dups, Path("out2")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "quillaxon-cli: \"" + zeros +
                                      "\" is not a sampler disk: its first partition holds "
                                      "no volume\n"));
    EXPECT_TRUE(Contains(run.out, "zeros: not read; 1 failure\n"));
    EXPECT_TRUE(Contains(run.out, "\nTotal: Exported 4 of 4 samples as 3 files, "));
    EXPECT_TRUE(Contains(run.out, "; 1 failure\n"));
    // The source without a volume fails on its own, while dups is still written as three files,
    // its pair stereo again without --mono.
    EXPECT_EQ(FilesBelow(Path("out2")).size(), 3u);

    // One bar for the whole run.
    cli_test::RunOptions terminal;
    terminal.errOnTerminal = true;
    run = RunCli({"export", first, dups, Path("out3")}, terminal);
    EXPECT_EQ(run.status, 0) << run.err;
    // One bar counts the samples of both sources, 7 + 4 = 11, and no per-source 7/7 bar is drawn.
    EXPECT_TRUE(Contains(run.err, "[####################] 11/11 samples"));
    EXPECT_FALSE(Contains(run.err, "7/7 samples"));
}

// Each file keeps its sample's root note and usable loops in a "smpl" chunk
// behind the sound; --plain writes the header and the sound alone.
TEST_F(CliTest, ExportKeepsRootNoteAndLoopsUnlessPlain)
{
    const std::string looped = Path("looped");
    const std::string plain = Path("plain");
    ASSERT_EQ(RunCli({"export", cli_test::DemoImagePath(), looped}).status, 0);
    ASSERT_EQ(RunCli({"export", cli_test::DemoImagePath(), plain, "--plain"}).status, 0);
    // The same demo image is exported twice, with and without --plain, and both runs must produce
    // the same file names.
    EXPECT_EQ(FilesBelow(looped), FilesBelow(plain));

    struct Expected {
        const char* file;
        int note;
        std::vector<DecodedLoop> loops;  // libsndfile's end: the frame after the loop
    };
    // Each expected loop is {mode, start, end, count}. A count of 0 plays until release; KICK and
    // SNARE have a root note but no loop.
    const Expected files[] = {
        {"a/DEMO S3000/TONE C3.wav", 60, {{kForwardLoop, 22050, 23736, 0}}},
        // 600 ms at 22050 Hz: 13230 words, 13 whole passes of 1011.
        {"a/DEMO S3000/BASS.wav", 36, {{kForwardLoop, 8820, 9831, 13}}},
        {"a/DEMO S3000/PAD.wav", 60, {{kForwardLoop, 19200, 35200, 0}}},
        {"a/DEMO S3000/KICK.wav", 60, {}},
        {"b/DEMO S1000/SNARE.wav", 62, {}},
    };
    for (const Expected& expected : files) {
        SCOPED_TRACE(expected.file);
        const std::vector<uint8_t> plainBytes = ReadFileBytes(plain + "/" + expected.file);
        const std::vector<uint8_t> loopedBytes = ReadFileBytes(looped + "/" + expected.file);
        // A plain file is the 44-byte header followed by exactly the data its data size announces.
        ASSERT_EQ(plainBytes.size(), 44u + DataSizeOf(plainBytes));
        // The smpl chunk adds 44 bytes plus 24 for each loop, so BASS with one loop gains 68
        // bytes.
        ASSERT_EQ(loopedBytes.size(), plainBytes.size() + 44 + 24 * expected.loops.size());
        // Skipping the first 8 bytes leaves the RIFF size out, since the extra chunk raises it.
        // The format fields and the data size must stay the same.
        EXPECT_EQ(std::vector<uint8_t>(loopedBytes.begin() + 8, loopedBytes.begin() + 44),
                  std::vector<uint8_t>(plainBytes.begin() + 8, plainBytes.begin() + 44));

        const DecodedWave withChunk = DecodeWave(loopedBytes);
        const DecodedWave without = DecodeWave(plainBytes);
        // Both images decode the same way, so the chunk must not change the sound and must be the
        // only source of instrument data.
        EXPECT_EQ(withChunk.samples, without.samples);
        EXPECT_FALSE(without.instrument.present);
        ASSERT_TRUE(withChunk.instrument.present);
        EXPECT_EQ(withChunk.instrument.baseNote, expected.note);
        EXPECT_EQ(withChunk.instrument.loops, expected.loops);
    }
}

TEST_F(CliTest, TheProgressBarIsDrawnOnlyOnATerminal)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    cli_test::RunOptions terminal;
    terminal.errOnTerminal = true;
    const auto drawn = RunCli({"export", image, Path("one")}, terminal);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    // On a terminal the bar is redrawn in place: a carriage return and the erase-to-end-of-line
    // escape come before each drawing.
    EXPECT_TRUE(Contains(drawn.err, "\r\033[K[####################] 7/7 samples"));
    // Standard output is no terminal: it still gets a line per file.
    EXPECT_TRUE(Contains(drawn.out, "wrote a/DRUMS/KICK.wav\n"));

    const auto plain = RunCli({"export", image, Path("two")});
    EXPECT_EQ(plain.status, 0);
    // Without a terminal standard error stays empty: no bar and no escape codes.
    EXPECT_EQ(plain.err, "");
}

}  // namespace
