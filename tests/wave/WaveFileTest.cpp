// The writer over real files: sizes and header bytes for each layout, the
// samples as libsndfile reads them back, and the calling sequences around
// opening, replacing and abandoning a file.
#include "wave/WaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WaveReadBack.h"

namespace {

// Sample values with bits set above the low 16, so a writer that took more
// than the low bytes would show.
int32_t WideValue(size_t i)
{
    // Multiplying by i + 1, not i, keeps the first value from being zero; the product wraps modulo
    // 2^32 as unsigned before the conversion, so consecutive indexes give values that differ in
    // high and low bits alike.
    return static_cast<int32_t>(0x9E3779B9u * static_cast<uint32_t>(i + 1));
}

// What libsndfile hands back for a value written at the given width: the low
// 16 bits as they are, or the low byte (stored unsigned) scaled to 16 bits.
int16_t AsDecoded(int32_t value, uint16_t bits)
{
    // The 8-bit case keeps only the low byte, read as unsigned, recentres it by subtracting 128
    // and scales by 256. For 7: 7 - 128 = -121, times 256 is -30976. For -7: the low byte is 249,
    // 249 - 128 = 121, giving 30976.
    if (bits == 8)
        return static_cast<int16_t>((static_cast<uint8_t>(value) - 128) * 256);
    // Going through uint16_t drops everything above bit 15 before the value is read as signed. For
    // example, 0x0001FFFF becomes 0xFFFF, which reads back as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

// The byte rate and block align are given as expected numbers rather than computed, so the header
// check compares the writer's arithmetic against independent values. Block align is channels *
// bits / 8 and byte rate is rate * block align: stereo 16-bit at 44100 Hz gives 4 and 176400.
struct Layout {
    uint16_t channels;
    uint16_t bits;
    uint32_t rate;
    uint32_t frames;
    uint32_t byteRate;
    uint16_t blockAlign;
};

// Gives each instantiation a readable description in gtest failure messages instead of raw bytes.
void PrintTo(const Layout& l, std::ostream* out)
{
    *out << l.channels << " channels, " << l.bits << " bits, " << l.rate << " Hz, " << l.frames
         << " frames";
}

class WaveLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(WaveLayout, SizesHeaderAndSamplesReadBack)
{
    const Layout layout = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("out.wav");

    // Holds every value in file order, with a stereo frame's left value followed by its right, so
    // the decoded samples can be compared index by index.
    std::vector<int32_t> values;
    {
        CWaveFile wave;
        ASSERT_EQ(wave.Create(path.c_str(), layout.rate, layout.bits, layout.channels), RIFF_OK);
        for (uint32_t frame = 0; frame < layout.frames; ++frame) {
            // Indexing by values.size() rather than by frame gives each channel of each frame its
            // own value.
            const int32_t left = WideValue(values.size());
            values.push_back(left);
            if (layout.channels == 1) {
                ASSERT_EQ(wave.WriteSample(left), RIFF_OK) << "sample " << frame;
            } else {
                const int32_t right = WideValue(values.size());
                values.push_back(right);
                ASSERT_EQ(wave.WriteFrame(left, right), RIFF_OK) << "frame " << frame;
            }
        }
        // The file is read only after this block closes, once the writer has been destroyed and
        // the file is no longer held.
        ASSERT_EQ(wave.Finish(), RIFF_OK);
    }

    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // For example, 1000 stereo 16-bit frames give 4000 bytes; 101 mono 8-bit frames give an odd
    // 101, and the size check below still expects no pad byte after them.
    const uint32_t dataSize = layout.frames * layout.blockAlign;
    ASSERT_EQ(bytes.size(), 44u + dataSize) << "no pad byte, nothing after the data";
    const std::vector<uint8_t> header(bytes.begin(), bytes.begin() + 44);
    // The RIFF size is 36 + dataSize: the 44-byte header minus the 8 bytes taken by the "RIFF" id
    // and the size field itself.
    EXPECT_EQ(header, HeaderBytes({36 + dataSize, layout.channels, layout.rate, layout.byteRate,
                                   layout.blockAlign, layout.bits, dataSize}));

    const DecodedWave decoded = DecodeWave(bytes);
    ASSERT_TRUE(decoded.opened) << decoded.error;
    EXPECT_EQ(decoded.channels, layout.channels);
    EXPECT_EQ(decoded.sampleRate, static_cast<int>(layout.rate));
    EXPECT_EQ(decoded.frames, layout.frames);
    // libsndfile reports 8-bit data as unsigned, and 16-bit data as signed.
    EXPECT_EQ(decoded.unsigned8, layout.bits == 8);
    ASSERT_EQ(decoded.samples.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(decoded.samples[i], AsDecoded(values[i], layout.bits))
            << "frame " << i / layout.channels << " channel " << i % layout.channels;
}

// In every row, byte rate equals rate times block align, and block align equals channels times
// bits / 8.
INSTANTIATE_TEST_SUITE_P(Layouts, WaveLayout,
                         ::testing::Values(
                             // channels, bits, rate, frames, byte rate, block align
                             Layout{1, 16, 44100, 1000, 88200, 2},
                             Layout{2, 16, 44100, 1000, 176400, 4},
                             Layout{1, 16, 22050, 22050, 44100, 2},
                             Layout{2, 16, 8000, 1, 32000, 4}, Layout{1, 8, 11025, 101, 11025, 1},
                             Layout{2, 8, 22050, 50, 44100, 2}));

TEST(WaveFile, CreateThenFinishGivesTheEmptyFile)
{
    ScratchDir dir;
    const std::string path = dir.File("empty.wav");
    CWaveFile wave;
    ASSERT_EQ(wave.Create(path.c_str(), 44100, 16, 1), RIFF_OK);
    // Right after Create, the position stands just past the 44 header bytes.
    EXPECT_EQ(wave.Tell(), 44);
    ASSERT_EQ(wave.Finish(), RIFF_OK);

    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // The empty file is the header alone: a RIFF size of 36 and a data size of 0.
    EXPECT_EQ(bytes, HeaderBytes({36, 1, 44100, 88200, 2, 16, 0}));
    const DecodedWave decoded = DecodeWave(bytes);
    ASSERT_TRUE(decoded.opened) << decoded.error;
    EXPECT_EQ(decoded.frames, 0);
}

TEST(WaveFile, WritesOnlyTheLowTwoBytesOfAValue)
{
    ScratchDir dir;
    const std::string path = dir.File("low.wav");
    CWaveFile wave;
    ASSERT_EQ(wave.Create(path.c_str(), 44100, 16, 1), RIFF_OK);
    // Each value keeps only its low two bytes, stored low byte first: 0x12345678 gives 78 56, -2
    // gives FE FF, 0x0001FFFF gives FF FF and 0x80008000 gives 00 80.
    for (const int32_t value : {0x12345678, -2, 0x0001FFFF, static_cast<int32_t>(0x80008000u)})
        ASSERT_EQ(wave.WriteSample(value), RIFF_OK);
    ASSERT_EQ(wave.Finish(), RIFF_OK);

    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    const std::vector<uint8_t> data(bytes.begin() + 44, bytes.end());
    EXPECT_EQ(data, (std::vector<uint8_t>{0x78, 0x56, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x80}));
    // Four 16-bit samples make a data size of 8 bytes.
    EXPECT_EQ(DataSizeOf(bytes), 8u);
}

struct RefusedCreate {
    const char* name;
    const char* fileName;  // null: no path at all; "": the empty path
    uint32_t rate;
    uint16_t bits;
    uint16_t channels;
};

void PrintTo(const RefusedCreate& c, std::ostream* out)
{
    *out << c.name;
}

class WaveRefusedCreate : public ::testing::TestWithParam<RefusedCreate> {};

// A refused Create changes nothing: no file appears, and a file the writer
// already has open goes on as it was.
TEST_P(WaveRefusedCreate, ReturnsWrongCallAndTouchesNothing)
{
    const RefusedCreate c = GetParam();
    ScratchDir dir;
    const std::string first = dir.File("first.wav");
    std::string refused;
    // A null fileName leaves refusedPath null. An empty fileName leaves refused empty, so c_str()
    // passes the empty path. Any other name is placed inside the scratch directory.
    if (c.fileName != nullptr && c.fileName[0] != '\0')
        refused = dir.File(c.fileName);
    const char* refusedPath = c.fileName == nullptr ? nullptr : refused.c_str();

    CWaveFile wave;
    ASSERT_EQ(wave.Create(first.c_str(), 22050, 16, 1), RIFF_OK);
    // A sample written before the refused call and another after it show that the first file stays
    // open and writable.
    ASSERT_EQ(wave.WriteSample(1), RIFF_OK);
    EXPECT_EQ(wave.Create(refusedPath, c.rate, c.bits, c.channels), RIFF_ERR_CALL);
    ASSERT_EQ(wave.WriteSample(2), RIFF_OK);
    ASSERT_EQ(wave.Finish(), RIFF_OK);

    // Only the first file is listed, so the refused Create left no file on disk.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"first.wav"});
    const DecodedWave decoded = DecodeWave(ReadFileBytes(first));
    ASSERT_TRUE(decoded.opened) << decoded.error;
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.sampleRate, 22050);
    EXPECT_EQ(decoded.samples, (std::vector<int16_t>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Arguments, WaveRefusedCreate,
                         ::testing::Values(RefusedCreate{"bits24", "x.wav", 44100, 24, 1},
                                           RefusedCreate{"bits0", "x.wav", 44100, 0, 1},
                                           RefusedCreate{"channels3", "x.wav", 44100, 16, 3},
                                           RefusedCreate{"channels0", "x.wav", 44100, 16, 0},
                                           RefusedCreate{"noPath", nullptr, 44100, 16, 1},
                                           RefusedCreate{"emptyPath", "", 44100, 16, 1},
                                           // 16 * 2 * rate / 8 needs 33 bits
                                           RefusedCreate{"byteRateTooWide", "x.wav", 0x40000000, 16,
                                                         2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveFile, MissingDirectoryFailsAndLaterCallsAreWrong)
{
    ScratchDir dir;
    const std::string path = dir.File("missing/out.wav");
    CWaveFile wave;
    // The parent directory does not exist, so the open fails with a file error rather than a call
    // error. From then on, every write is a wrong call, Tell gives -1, and Finish has nothing to
    // finish.
    EXPECT_EQ(wave.Create(path.c_str(), 44100, 16, 1), RIFF_ERR_FILE);
    EXPECT_EQ(wave.WriteSample(1), RIFF_ERR_CALL);
    EXPECT_EQ(wave.WriteFrame(1, 2), RIFF_ERR_CALL);
    EXPECT_EQ(wave.WriteAt(0, "x", 1), RIFF_ERR_CALL);
    EXPECT_EQ(wave.Tell(), -1);
    EXPECT_EQ(wave.Finish(), RIFF_OK);
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(WaveFile, ReplacesAnExistingFile)
{
    ScratchDir dir;
    const std::string path = dir.File("old.wav");
    // A 1000-byte file is put there first. The 48-byte result below shows it was truncated rather
    // than overwritten in place.
    std::ofstream(path, std::ios::binary) << std::string(1000, 'x');

    CWaveFile wave;
    ASSERT_EQ(wave.Create(path.c_str(), 32000, 16, 2), RIFF_OK);
    ASSERT_EQ(wave.WriteFrame(-1, 1), RIFF_OK);
    ASSERT_EQ(wave.Finish(), RIFF_OK);

    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // 48 bytes is the 44-byte header plus one stereo 16-bit frame of 4 bytes.
    ASSERT_EQ(bytes.size(), 48u);
    const DecodedWave decoded = DecodeWave(bytes);
    ASSERT_TRUE(decoded.opened) << decoded.error;
    EXPECT_EQ(decoded.sampleRate, 32000);
    EXPECT_EQ(decoded.samples, (std::vector<int16_t>{-1, 1}));
}

// Create on a writer with a file open closes that file the way Close does: its
// RIFF size is written, its data size stays 0.
TEST(WaveFile, CreateOnAnOpenWriterClosesTheFirstFile)
{
    ScratchDir dir;
    const std::string first = dir.File("first.wav");
    const std::string second = dir.File("second.wav");

    CWaveFile wave;
    ASSERT_EQ(wave.Create(first.c_str(), 44100, 16, 2), RIFF_OK);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(wave.WriteFrame(i, -i), RIFF_OK);
    // Another width as well: the second file's samples are single bytes.
    ASSERT_EQ(wave.Create(second.c_str(), 8000, 8, 1), RIFF_OK);

    const std::vector<uint8_t> firstBytes = ReadFileBytes(first);
    // 64 bytes is 44 plus five frames of 4 bytes each. The header then holds a RIFF size of 56,
    // which is 64 - 8, and a data size of 0.
    ASSERT_EQ(firstBytes.size(), 64u);
    EXPECT_EQ(std::vector<uint8_t>(firstBytes.begin(), firstBytes.begin() + 44),
              HeaderBytes({56, 2, 44100, 176400, 4, 16, 0}));

    ASSERT_EQ(wave.WriteSample(7), RIFF_OK);
    ASSERT_EQ(wave.WriteSample(-7), RIFF_OK);
    ASSERT_EQ(wave.Finish(), RIFF_OK);
    const DecodedWave decoded = DecodeWave(ReadFileBytes(second));
    ASSERT_TRUE(decoded.opened) << decoded.error;
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.sampleRate, 8000);
    EXPECT_EQ(decoded.samples, (std::vector<int16_t>{AsDecoded(7, 8), AsDecoded(-7, 8)}));
    // 46 bytes is the header plus two 8-bit samples.
    EXPECT_EQ(ReadFileBytes(second).size(), 46u);
}

TEST(WaveFile, WriterDestroyedWithoutFinishStillWritesTheRiffSize)
{
    ScratchDir dir;
    const std::string path = dir.File("unfinished.wav");
    {
        CWaveFile wave;
        ASSERT_EQ(wave.Create(path.c_str(), 44100, 16, 1), RIFF_OK);
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(wave.WriteSample(i), RIFF_OK);
    }
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Ten 16-bit samples add 20 bytes, giving 64. The RIFF size reads 56, but the data size stays
    // 0 because Finish never ran.
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 44),
              HeaderBytes({56, 1, 44100, 88200, 2, 16, 0}));
}

// The portable byte loop, which a big-endian host runs, is what constant
// evaluation uses; the run-time check covers the host's own path.
static_assert(LeUInt32(0x12345678).Get() == 0x12345678);
// These checks run during compilation, so they use the same conversion code that a big-endian host
// would run.
static_assert(LeUInt16(0xBEEF).Get() == 0xBEEF);

TEST(LittleEndian, StoresTheLowByteFirst)
{
    const LeUInt32 wide(0x12345678);
    const LeUInt16 narrow(0xBEEF);
    // Viewing each object's storage as bytes shows the order in memory, whatever the host's own
    // byte order is.
    const auto* wideBytes = reinterpret_cast<const uint8_t*>(&wide);
    const auto* narrowBytes = reinterpret_cast<const uint8_t*>(&narrow);
    EXPECT_EQ(std::vector<uint8_t>(wideBytes, wideBytes + 4),
              (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(std::vector<uint8_t>(narrowBytes, narrowBytes + 2),
              (std::vector<uint8_t>{0xEF, 0xBE}));
    EXPECT_EQ(wide.Get(), 0x12345678u);
    EXPECT_EQ(narrow.Get(), 0xBEEF);
}

// The field holds five chars so that a four-character literal and its terminator fit. The check
// builds a string from exactly four bytes, so the terminator is never compared.
struct FourCCCase {
    const char* text;
    const char bytes[5];
};

TEST(MakeFourCC, FillsWithBlanksAndStopsAfterFourCharacters)
{
    // Texts shorter than four characters are padded with blanks, and longer ones are cut after the
    // fourth, so "" gives four blanks and "toolong" gives "tool".
    const FourCCCase cases[] = {
        {"fmt", "fmt "}, {"RIFF", "RIFF"}, {"data", "data"},
        {"a", "a   "},   {"", "    "},     {"toolong", "tool"},
    };
    for (const FourCCCase& c : cases) {
        // The test expects the first character at the lowest address once the value is stored
        // little-endian, the order in which chunk ids appear in the file.
        const LeUInt32 stored(MakeFourCC(c.text));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stored), 4), c.bytes)
            << '"' << c.text << '"';
    }
}

}  // namespace
