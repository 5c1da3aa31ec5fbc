// Container recognition over bytes in memory: what is taken for a plain
// image, and every malformed container refused with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "aspi/ImageContainer.h"
#include "tests/support/CdContainers.h"

namespace {

using namespace aspi;
using namespace cd_containers;

using Files = std::map<std::string, std::vector<uint8_t>>;

// Holds one recognition: kPlain unless RecogniseImage says otherwise, the image it found, and the
// reason it filled in on refusal.
struct Outcome {
    Recognition recognition = Recognition::kPlain;
    RecognisedImage found;
    std::string error;
};

// Runs RecogniseImage over bytes in memory. Files the image names are looked up by their relative
// path in beside, and a name not found there fails with the text a missing file gives.
Outcome Recognise(const std::string& name, const std::vector<uint8_t>& image, const Files& beside)
{
    const CMemoryByteSource source(image.data(), image.size());
    // beside is captured by reference, so the map must outlive every source this opener hands out,
    // found.dataFile included.
    const FileOpener opener = [&beside](const std::string& relative, std::string& reason) {
        const auto file = beside.find(relative);
        if (file == beside.end()) {
            reason = "No such file or directory";
            // An empty pointer together with a filled reason is how the opener reports a file it
            // cannot open.
            return std::unique_ptr<CByteSource>();
        }
        return std::unique_ptr<CByteSource>(
            new CMemoryByteSource(file->second.data(), file->second.size()));
    };
    Outcome outcome;
    outcome.recognition = RecogniseImage(source, name, opener, outcome.found, outcome.error);
    return outcome;
}

std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Sheet(const std::string& file, const std::string& type,
                  const std::string& index = "00:00:00")
{
    // Sheet("data.bin", "MODE1/2352") gives three lines: FILE, TRACK 01 and INDEX 01 at 00:00:00.
    // The index argument lets a case move the track's start.
    return "FILE \"" + file + "\" BINARY\n  TRACK 01 " + type + "\n    INDEX 01 " + index + "\n";
}

const std::vector<uint8_t>& Blocks()
{
    // Four blocks of a fixed pattern are built once and shared, so inputs and expected results
    // compare against the same bytes.
    static const std::vector<uint8_t> blocks = PatternBytes(4 * kBlock, 3);
    return blocks;
}

// Offsets into an image from NrgImage with one track of the given bytes.
struct NrgPlaces {
    // The track's bytes come first in the image, so the chunk list begins at their length; Places
    // passes in Blocks().size().
    size_t chunkList;
    // This is the width of the footer's offset: 8 bytes with the "NER5" tag and 4 with "NERO", as
    // the hand-built chunk list below writes them.
    size_t width;
    size_t CuexLength() const { return chunkList + 4; }
    // The chunk after CUEX starts 24 bytes into the list, where one case writes DAOZ over its id.
    // Its body follows that id and a 4-byte length.
    size_t DaoBody() const { return chunkList + 24 + 8; }
    size_t LastTrack() const { return DaoBody() + 21; }
    // Track positions in this table are written width bytes wide, so this offset moves with the
    // footer kind.
    size_t FirstTrackEnd() const { return DaoBody() + 22 + 18 + 2 * width; }
    size_t FirstTrackSectorLength() const { return DaoBody() + 22 + 12; }
};

std::vector<uint8_t> Nrg(bool newFooter, uint32_t sectorLength = kBlock)
{
    std::vector<uint8_t> sectors = Blocks();
    // Raw sectors make the track longer, so offsets from Places, which are built on
    // Blocks().size(), fit only the plain form. The raw case uses only the width.
    if (sectorLength == kRaw)
        sectors = RawSectors(Blocks(), 1);
    return NrgImage({{sectors, sectorLength, 0}}, newFooter);
}

NrgPlaces Places(bool newFooter)
{
    return NrgPlaces{Blocks().size(), newFooter ? size_t{8} : size_t{4}};
}

// Describes one refused input: the name decides whether bytes are taken as a sheet by name, beside
// holds the files the input may name, and message is a part that must appear in the error.
struct Malformed {
    const char* what;
    std::string name;
    std::vector<uint8_t> image;
    Files beside;
    Recognition expected;
    std::string message;
};

std::vector<Malformed> MalformedCases()
{
    // One raw sector per block gives 4 × 2352 = 9408 bytes, the file length the messages quote.
    const Files data{{"data.bin", RawSectors(Blocks(), 1)}};
    // Worked number: 01:00:00 is 60 seconds of 75 frames, that is 4500 sectors × 2352 = byte
    // 10584000, past the 9408-byte file. 00:60:00 fails because seconds stop at 59. 4096 zero
    // bytes named .cue are taken as a sheet by name and name no track. The 70000-byte case also
    // shows the extension is matched regardless of case.
    std::vector<Malformed> cases = {
        {"sheet reaching up", "a.cue", Text(Sheet("../../etc/passwd", "MODE1/2352")), data,
         Recognition::kRefused,
         "the cue sheet names \"../../etc/passwd\", which lies outside the sheet's folder"},
        {"sheet naming an absolute path", "a.cue", Text(Sheet("/etc/passwd", "MODE1/2048")), data,
         Recognition::kRefused, "\"/etc/passwd\", which lies outside the sheet's folder"},
        {"sheet naming a drive", "a.cue", Text(Sheet("C:\\disc\\data.bin", "MODE1/2352")), data,
         Recognition::kRefused, "lies outside the sheet's folder"},
        {"sheet climbing out of a subfolder", "a.cue",
         Text(Sheet("sub/../../data.bin", "MODE1/2352")), data, Recognition::kRefused,
         "lies outside the sheet's folder"},
        {"sheet whose data file is missing", "a.cue", Text(Sheet("gone.bin", "MODE1/2352")), data,
         Recognition::kDataFileMissing, "data file \"gone.bin\": No such file or directory"},
        {"track starting past its file", "a.cue", Text(Sheet("data.bin", "MODE1/2352", "01:00:00")),
         data, Recognition::kRefused,
         "track 1 begins at byte 10584000, past the end of \"data.bin\" (9408 bytes)"},
        {"track ending past its file", "a.cue",
         Text(Sheet("data.bin", "MODE1/2352") + "TRACK 02 AUDIO\nINDEX 01 01:00:00\n"), data,
         Recognition::kRefused, "track 1 ends at byte 10584000, past the end of \"data.bin\""},
        {"sheet of audio only", "a.cue", Text(Sheet("data.bin", "AUDIO")), data,
         Recognition::kRefused, "no data track, only audio"},
        {"track type not served", "a.cue", Text(Sheet("data.bin", "MODE2/2336")), data,
         Recognition::kRefused, "track 1 is MODE2/2336: only MODE1/2048, MODE1/2352"},
        {"unknown track type", "a.cue", Text(Sheet("data.bin", "MODE3/999")), data,
         Recognition::kRefused, "cue sheet line 2: unknown track type \"MODE3/999\""},
        {"time out of range", "a.cue", Text(Sheet("data.bin", "MODE1/2352", "00:60:00")), data,
         Recognition::kRefused, "cue sheet line 3: INDEX needs a number and a time mm:ss:ff"},
        {"quotation mark not closed", "a.cue", Text("FILE \"data.bin BINARY\nTRACK 01 AUDIO\n"),
         data, Recognition::kRefused, "cue sheet line 1: a quotation mark is not closed"},
        {"track without INDEX 01", "a.cue",
         Text("FILE data.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 00 00:00:00\n"), data,
         Recognition::kRefused, "track 1 has no INDEX 01"},
        {"tracks out of order", "a.cue",
         Text(Sheet("data.bin", "MODE1/2352", "00:00:10") + "TRACK 02 AUDIO\nINDEX 01 00:00:05\n"),
         data, Recognition::kRefused, "track 2 begins before the track in front of it"},
        {"NUL byte in a FILE name", "a.cue",
         Text(Sheet(std::string("data.bin\0.iso", 13), "MODE1/2352")), data, Recognition::kRefused,
         "cue sheet line 1: the FILE name holds a NUL byte"},
        {"binary named .cue", "a.cue", std::vector<uint8_t>(4096, 0), data, Recognition::kRefused,
         "the cue sheet names no track"},
        {".cue too large for a sheet", "big.CUE", std::vector<uint8_t>(70000, ' '), data,
         Recognition::kRefused, "at 70000 bytes it is too large for a cue sheet"},
    };

    // Read as plain, the track would begin on raw sectors that a raw
    // reading does not find where it would begin: no reading fits.
    std::vector<uint8_t> shifted(2 * kBlock, 0);
    // Two blocks of zeros (4096 bytes) come before the raw sectors. INDEX 01 at 00:00:02 puts the
    // track at 2 × 2048 = 4096 read as plain, where a sync is found, but at 2 × 2352 = 4704 read
    // as raw, where none is.
    const std::vector<uint8_t> raw = RawSectors(Blocks(), 1);
    shifted.insert(shifted.end(), raw.begin(), raw.end());
    cases.push_back({"raw sectors where only a plain reading begins",
                     "a.cue",
                     Text("FILE data.bin BINARY\nTRACK 01 MODE1/2048\nINDEX 00 00:00:00\n"
                          "INDEX 01 00:00:02\n"),
                     {{"data.bin", shifted}},
                     Recognition::kRefused,
                     "the cue sheet says MODE1/2048, but \"data.bin\" holds a raw sector at byte "
                     "4096, where the track begins read as plain, but none where it begins read "
                     "as raw"});

    // A synced sector, then one without a sync pattern: raw sectors they
    // are not, and 4494 bytes are no whole number of 2048-byte ones.
    std::vector<uint8_t> onceSynced = RawSectors(Blocks(), 2);
    // 4494 is one whole raw sector plus 2142 bytes, and 4494 / 2048 leaves a remainder, so neither
    // reading fits.
    onceSynced.resize(4494);
    // Overwrites the first byte of the second sector, breaking its sync pattern 2352 bytes on.
    onceSynced[kRaw] = 0x55;
    cases.push_back({"raw sheet over a synced sector and one without",
                     "a.cue",
                     Text(Sheet("data.bin", "MODE2/2352")),
                     {{"data.bin", onceSynced}},
                     Recognition::kRefused,
                     "the cue sheet says MODE2/2352, but \"data.bin\" holds neither raw sectors (a "
                     "sync pattern at byte 0, but none 2352 bytes on) nor plain 2048-byte sectors "
                     "(4494 bytes from byte 0, no whole number of them)"});

    std::vector<uint8_t> modeless = RawSectors(Blocks(), 1);
    // In a raw sector, byte 15 comes after the 12-byte sync and the 3-byte address, and holds the
    // mode.
    modeless[15] = 0;
    cases.push_back({"raw sector of mode 0",
                     "a.bin",
                     modeless,
                     {},
                     Recognition::kRefused,
                     "the sector at byte 0 has mode 0, not 1 or 2"});

    // Each container case below is built for both footer kinds, so each refusal must hold with
    // 8-byte and with 4-byte offsets.
    for (bool newFooter : {true, false}) {
        const NrgPlaces at = Places(newFooter);
        const std::vector<uint8_t> good = Nrg(newFooter);
        // The footer's offset fills the last width bytes of the image.
        const size_t footer = good.size() - at.width;

        std::vector<uint8_t> image = good;
        // Points at the image's own size, one byte past its end.
        PutBigEndian(image, footer, good.size(), at.width);
        cases.push_back({"footer pointing past the file",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "the footer points at byte " + std::to_string(good.size())});

        // Behind sectors that carry the sync pattern from byte 0 too: a
        // footer that cannot be followed is refused, not read around.
        image = Nrg(newFooter, kRaw);
        // This is the same offset as above, but taken from the raw image's own, larger size.
        PutBigEndian(image, image.size() - at.width, image.size(), at.width);
        cases.push_back({"footer pointing past the file, raw sectors",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "the footer points at byte " + std::to_string(image.size())});

        image = good;
        // A length far beyond the image, written after the first chunk's 4-byte id, makes that
        // chunk run off the end.
        PutBigEndian(image, at.CuexLength(), 0x7FFFFFF0, 4);
        cases.push_back({"chunk running off the end",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "chunk CUEX at byte " + std::to_string(at.chunkList) +
                             " runs off the end of the file"});

        // An id of bytes that are no letters is shown in hex.
        image = good;
        // Both the id and the length are overwritten, so the refusal matches the one above except
        // for how the id is shown.
        PutBigEndian(image, at.chunkList, 0x0A00FF21, 4);
        PutBigEndian(image, at.CuexLength(), 0x7FFFFFF0, 4);
        cases.push_back({"chunk of an unprintable id running off the end",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "chunk 0x0A00FF21 at byte " + std::to_string(at.chunkList) +
                             " runs off the end of the file"});

        image = good;
        // END!'s id lies 12 bytes before the footer: its 4-byte length and then the 4-byte NER5 or
        // NERO tag come between.
        std::memcpy(image.data() + footer - 12, "MORE", 4);  // END! renamed
        cases.push_back({"chunk list without END!",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "the chunk list runs off the end of the file without an END! chunk"});

        // 300 eight-byte FILL chunks of zero length follow the track, then END! and a footer
        // pointing at chunkList. The list does end, but only after more than 256 chunks.
        image = std::vector<uint8_t>(Blocks());
        for (int i = 0; i < 300; ++i)
            image.insert(image.end(), {'F', 'I', 'L', 'L', 0, 0, 0, 0});
        image.insert(image.end(), {'E', 'N', 'D', '!', 0, 0, 0, 0});
        image.insert(image.end(), {'N', 'E', 'R', newFooter ? uint8_t{'5'} : uint8_t{'O'}});
        image.resize(image.size() + at.width);
        PutBigEndian(image, image.size() - at.width, at.chunkList, at.width);
        cases.push_back({"chunk list without end in sight",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "the chunk list has more than 256 chunks"});

        image = good;
        // Moves the first track's end 2048 bytes into the chunk list.
        PutBigEndian(image, at.FirstTrackEnd(), at.chunkList + 2048, at.width);
        cases.push_back({"track ending in the chunk list",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "track 1 lies outside the data before the chunk list"});

        image = good;
        // 2000 does not divide the track's 4 × 2048 = 8192 bytes.
        PutBigEndian(image, at.FirstTrackSectorLength(), 2000, 2);
        cases.push_back({"sector length that does not fit",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "track 1 is not a whole number of 2000-byte sectors"});

        image = good;
        // 1024 divides 8192 exactly, so the refusal is for the length itself.
        PutBigEndian(image, at.FirstTrackSectorLength(), 1024, 2);
        cases.push_back({"sector length not served",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "track 1 has 1024-byte sectors; only 2048, 2352 and 2448"});

        image = good;
        // 99 as the last track number claims far more track entries than the chunk holds for its
        // one track.
        image[at.LastTrack()] = 99;
        cases.push_back({"more tracks than the chunk holds",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "its 99 tracks run past the end of the chunk"});

        image = good;
        // Sets the first track number to 0, against a last track number of 1.
        image[at.LastTrack() - 1] = 0;
        cases.push_back({"track numbers from 0",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "its track numbers 0 to 1 make no sense"});

        image = good;
        // Renaming the chunk leaves the list with neither DAOX nor DAOI.
        std::memcpy(image.data() + at.chunkList + 24, "DAOZ", 4);
        cases.push_back({"no track table",
                         "a.nrg",
                         image,
                         {},
                         Recognition::kRefused,
                         "the chunk list has no DAOX or DAOI chunk"});
    }
    return cases;
}

TEST(ImageContainers, MalformedContainersAreRefusedWithTheReason)
{
    for (const Malformed& c : MalformedCases()) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Recognise(c.name, c.image, c.beside);
        EXPECT_EQ(outcome.recognition, c.expected);
        // The expected text need only appear inside the error, so the full message may add more
        // around it.
        EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
        // A refused image hands back no data file.
        EXPECT_EQ(outcome.found.dataFile, nullptr);
    }
}

TEST(ImageContainers, OtherImagesArePlain)
{
    // A sampler image, text that is no sheet, a sync pattern only once and
    // a footer name in the middle of the data are all read as stored.
    std::vector<uint8_t> onceSynced = Blocks();
    // Only the first 16 bytes of a raw sector, its sync and header, start the plain blocks, so no
    // second sync follows 2352 bytes on.
    std::memcpy(onceSynced.data(), RawSectors(Blocks(), 1).data(), 16);
    std::vector<uint8_t> footerInside = Blocks();
    // "NER5" at byte 100 lies in the middle of the data, not where a footer tag sits.
    std::memcpy(footerInside.data() + 100, "NER5", 4);
    // An empty .cue is read as plain, unlike the 4096 zero bytes with that name, which are
    // refused.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> images = {
        {"disk.img", Blocks()},   {"notes.txt", Text("FILES and TRACKS are words\n")},
        {"once.bin", onceSynced}, {"footer.nrg", footerInside},
        {"empty.cue", {}},
    };
    for (const auto& [name, bytes] : images) {
        SCOPED_TRACE(name);
        const Outcome outcome = Recognise(name, bytes, {});
        EXPECT_EQ(outcome.recognition, Recognition::kPlain) << outcome.error;
    }
}

TEST(ImageContainers, SheetsAreReadWhateverTheirLineEnds)
{
    // The data track behind a sound track in the same file, so that a line
    // lost or run into the next one misplaces it.
    std::vector<uint8_t> data = AudioSectors(2);
    const std::vector<uint8_t> track = RawSectors(Blocks(), 1);
    data.insert(data.end(), track.begin(), track.end());
    const Files beside{{"data.bin", data}};
    const std::vector<std::string> lines = {"FILE data.bin BINARY", "TRACK 01 AUDIO",
                                            "INDEX 01 00:00:00", "TRACK 02 MODE1/2352",
                                            "INDEX 01 00:00:02"};
    // The three line ends tried are LF, CR LF and a lone CR.
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        std::string sheet;
        for (const std::string& line : lines)
            sheet += line + end;
        // Told by its content alone, as well as by its name.
        for (const std::string name : {"disc.txt", "disc.cue"}) {
            // disc.txt can only be told to be a sheet by its content.
            const Outcome outcome = Recognise(name, Text(sheet), beside);
            ASSERT_EQ(outcome.recognition, Recognition::kContainer) << name << outcome.error;
            // The sound track's two raw sectors come first, so INDEX 01 at 00:00:02 gives 2 × 2352
            // = 4704.
            EXPECT_EQ(outcome.found.layout.start, 2u * kRaw);
            EXPECT_EQ(outcome.found.layout.blockCount, 4u);
        }
        // Lines are counted the same way.
        const std::string broken = sheet + "INDEX 01 00:99:00" + end;
        EXPECT_EQ(Recognise("disc.cue", Text(broken), beside).error,
                  "cue sheet line 6: INDEX needs a number and a time mm:ss:ff");
    }
}

TEST(ImageContainers, TheSheetsLayoutPlacesTheDataTrack)
{
    // Two files: a sound file, then the data file whose track begins with
    // two sectors of pregap and is followed by a sound track.
    const std::vector<uint8_t> data = [] {
        // The file holds two zero-filled raw sectors of pregap, the four-block track, and then
        // three sound sectors.
        std::vector<uint8_t> bytes = RawSectors(std::vector<uint8_t>(2 * kBlock, 0), 2);
        const std::vector<uint8_t> track = RawSectors(Blocks(), 2);
        bytes.insert(bytes.end(), track.begin(), track.end());
        const std::vector<uint8_t> sound = AudioSectors(3);
        bytes.insert(bytes.end(), sound.begin(), sound.end());
        return bytes;
    }();
    // Uses CR LF line ends, a REM line, an unquoted name with a space, and lower-case keywords,
    // all of which must be accepted.
    const std::string sheet =
        "REM made by hand\r\n"
        "FILE sound track.wav WAVE\r\n"
        "  TRACK 01 AUDIO\r\n"
        "    INDEX 01 00:00:00\r\n"
        "FILE \"sub/data.bin\" BINARY\r\n"
        "  track 02 mode2/2352\r\n"
        "    INDEX 00 00:00:00\r\n"
        "    INDEX 01 00:00:02\r\n"
        "  TRACK 03 AUDIO\r\n"
        "    INDEX 01 00:00:06\r\n";
    // The data file stays alive while the recognised image borrows it.
    const Files beside{{"sub/data.bin", data}};
    // The UTF-8 byte order mark comes first and the name ends in .txt, so only the content marks
    // it as a sheet. The sound file is not in beside.
    const Outcome outcome = Recognise("disc.txt", Text("\xEF\xBB\xBF" + sheet), beside);
    ASSERT_EQ(outcome.recognition, Recognition::kContainer) << outcome.error;
    EXPECT_EQ(outcome.found.kind, ImageKind::kCueSheet);
    // The start counts only the data file's bytes: INDEX 01 at 00:00:02 gives 2 × 2352, whatever
    // the sound file before it holds.
    EXPECT_EQ(outcome.found.layout.start, 2u * kRaw);
    EXPECT_EQ(outcome.found.layout.sectorLength, kRaw);
    // User data in these mode 2 sectors begins after the 12-byte sync, the 4-byte header and the
    // 8-byte subheader: 12 + 4 + 8 = 24.
    EXPECT_EQ(outcome.found.layout.userOffset, 24u);
    // TRACK 03 at 00:00:06 ends the data track after 6 − 2 = 4 sectors.
    EXPECT_EQ(outcome.found.layout.blockCount, 4u);
    ASSERT_NE(outcome.found.dataFile, nullptr);
    std::vector<uint8_t> block(kBlock);
    // BlockOffset(3) reads the last of the four blocks, which must equal the pattern's last 2048
    // bytes.
    ASSERT_TRUE(ReadExactly(*outcome.found.dataFile, outcome.found.layout.BlockOffset(3),
                            block.data(), kBlock));
    EXPECT_EQ(block, std::vector<uint8_t>(Blocks().begin() + 3 * kBlock, Blocks().end()));
}

}  // namespace
