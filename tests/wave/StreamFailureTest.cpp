// Every stream operation failing in turn, over an in-memory stream: the call
// that meets the failure answers RIFF_ERR_FILE, and the file left behind
// claims no byte that is not in it.
#include "wave/WaveFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WaveReadBack.h"
#include "tests/wave/MemoryStream.h"

namespace {

constexpr const char* kPath = "take.wav";
constexpr int kWrites = 3;

struct Failure {
    const char* name;
    StreamOp op;  // StreamOp::Count: nothing fails
    int call;     // which call of op fails, from 1
    int error;
    uint16_t channels;
    size_t putRoom;  // the stream's put area after each of its operations
    int createCode;
    int failingWrite;  // index of the sample or frame that fails; -1 none
    int finishCode;
    bool fileKept;
    uint32_t riffSize;  // the fields and length of the file left behind
    uint32_t dataSize;
    size_t length;
};

constexpr size_t kRoomy = 64;  // every sample and frame is put

// Writing the standard take: Create, then samples (or frames) until one fails,
// as the exporter does, then Finish and the destructor.
//
// Write calls 1-4 are the RIFF header, "WAVE", the format chunk and the data
// chunk header. With a roomy put area every sample is put, 5 is the data
// chunk header again (Finish) and 6 the RIFF header again (Close). With no
// put area, 5-7 are the three samples, 8 and 9 Finish's and Close's. With a
// put area of one sample (mono) or one frame (stereo) the first sample or
// frame is put and the second handed to write as 5 (stereo: its halves as 5
// and 6, left first). Seek 1 belongs to Finish, 2 to Close.
const Failure kFailures[] = {
    {"nothingFailsMono", StreamOp::Count, 0, 0, 1, kRoomy, RIFF_OK, -1, RIFF_OK, true, 42, 6, 50},
    {"nothingFailsStereo", StreamOp::Count, 0, 0, 2, kRoomy, RIFF_OK, -1, RIFF_OK, true, 48, 12,
     56},
    {"openRefused", StreamOp::Open, 1, EACCES, 1, kRoomy, RIFF_ERR_FILE, -1, RIFF_OK, false, 0, 0,
     0},
    {"riffHeader", StreamOp::Write, 1, ENOSPC, 1, kRoomy, RIFF_ERR_FILE, -1, RIFF_OK, false, 0, 0,
     0},
    {"waveId", StreamOp::Write, 2, EIO, 1, kRoomy, RIFF_ERR_FILE, -1, RIFF_OK, false, 0, 0, 0},
    {"formatChunk", StreamOp::Write, 3, EIO, 1, kRoomy, RIFF_ERR_FILE, -1, RIFF_OK, false, 0, 0, 0},
    {"dataHeader", StreamOp::Write, 4, ENOSPC, 1, kRoomy, RIFF_ERR_FILE, -1, RIFF_OK, false, 0, 0,
     0},
    {"firstSample", StreamOp::Write, 5, ENOSPC, 1, 0, RIFF_OK, 0, RIFF_OK, true, 36, 0, 44},
    // The first sample was put; the second, handed to write, fails.
    {"secondSample", StreamOp::Write, 5, ENOSPC, 1, 2, RIFF_OK, 1, RIFF_OK, true, 38, 2, 46},
    {"secondFrameLeft", StreamOp::Write, 5, EIO, 2, 4, RIFF_OK, 1, RIFF_OK, true, 40, 4, 48},
    // The left half is in the file and in the RIFF size, not in the data size.
    {"secondFrameRight", StreamOp::Write, 6, EIO, 2, 4, RIFF_OK, 1, RIFF_OK, true, 42, 4, 50},
    // Finish cannot rewrite the data size; the destructor still writes the RIFF size.
    {"finishSeekAfterPuts", StreamOp::Seek, 1, EIO, 1, kRoomy, RIFF_OK, -1, RIFF_ERR_FILE, true, 42,
     0, 50},
    {"finishSeek", StreamOp::Seek, 1, EIO, 1, 0, RIFF_OK, -1, RIFF_ERR_FILE, true, 42, 0, 50},
    {"finishWrite", StreamOp::Write, 8, ENOSPC, 1, 0, RIFF_OK, -1, RIFF_ERR_FILE, true, 42, 0, 50},
    // Close stops at the failed step; the file is closed all the same.
    {"closeSeekAfterPuts", StreamOp::Seek, 2, EIO, 1, kRoomy, RIFF_OK, -1, RIFF_ERR_FILE, true, 0,
     6, 50},
    {"closeSeek", StreamOp::Seek, 2, EIO, 1, 0, RIFF_OK, -1, RIFF_ERR_FILE, true, 0, 6, 50},
    {"closeWrite", StreamOp::Write, 9, ENOSPC, 1, 0, RIFF_OK, -1, RIFF_ERR_FILE, true, 0, 6, 50},
    {"closeItself", StreamOp::Close, 1, EIO, 1, kRoomy, RIFF_OK, -1, RIFF_ERR_FILE, true, 42, 6,
     50},
};

void PrintTo(const Failure& f, std::ostream* out)
{
    *out << f.name;
}

class StreamFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(StreamFailure, IsReportedAndNothingUnwrittenIsClaimed)
{
    const Failure f = GetParam();
    MemoryFiles files(f.putRoom);
    files.FailCall(f.op, f.call, f.error);

    std::vector<uint8_t> written;  // the sample bytes reported as written
    {
        CWaveFile wave(files.Files());
        ASSERT_EQ(wave.Create(kPath, 22050, 16, f.channels), f.createCode);
        for (int i = 0; i < kWrites; ++i) {
            const int16_t left = static_cast<int16_t>(1000 + i);
            const int16_t right = static_cast<int16_t>(-1000 - i);
            const int code =
                f.channels == 1 ? wave.WriteSample(left) : wave.WriteFrame(left, right);
            if (f.createCode != RIFF_OK) {
                EXPECT_EQ(code, RIFF_ERR_CALL) << "write " << i << " without a file";
                continue;
            }
            EXPECT_EQ(code, i == f.failingWrite ? RIFF_ERR_FILE : RIFF_OK) << "write " << i;
            if (code != RIFF_OK)
                break;
            for (const int16_t value : {left, right}) {
                written.push_back(static_cast<uint8_t>(value));
                written.push_back(static_cast<uint8_t>(value >> 8));
                if (f.channels == 1)
                    break;
            }
        }
        EXPECT_EQ(wave.Finish(), f.finishCode);
    }

    EXPECT_EQ(files.OpenStreams(), 0);
    ASSERT_EQ(files.Exists(kPath), f.fileKept);
    if (!f.fileKept)
        return;
    const std::vector<uint8_t> bytes = files.Contents(kPath);
    EXPECT_EQ(bytes.size(), f.length);
    EXPECT_EQ(RiffSizeOf(bytes), f.riffSize);
    EXPECT_EQ(DataSizeOf(bytes), f.dataSize);
    ASSERT_GE(bytes.size(), 44u + written.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 44, bytes.begin() + 44 + written.size()),
              written);
    if (f.finishCode == RIFF_OK) {
        const DecodedWave decoded = DecodeWave(bytes);
        ASSERT_TRUE(decoded.opened) << decoded.error;
        EXPECT_EQ(decoded.channels, f.channels);
        EXPECT_EQ(decoded.frames, static_cast<int64_t>(written.size() / (2u * f.channels)));
    }
}

INSTANTIATE_TEST_SUITE_P(EachOperation, StreamFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Open closes the file a writer still holds before it opens the next; when
// that close fails, the next file is not opened at all.
TEST(StreamFailure, FailedCloseOfThePreviousFileStopsCreate)
{
    MemoryFiles files(kRoomy);
    files.FailCall(StreamOp::Close, 1, EIO);
    CWaveFile wave(files.Files());
    ASSERT_EQ(wave.Create("first.wav", 22050, 16, 1), RIFF_OK);
    EXPECT_EQ(wave.Create("second.wav", 22050, 16, 1), RIFF_ERR_FILE);
    EXPECT_EQ(files.Calls(StreamOp::Open), 1);
    EXPECT_FALSE(files.Exists("second.wav"));
    EXPECT_EQ(files.OpenStreams(), 0);
    EXPECT_EQ(wave.WriteSample(1), RIFF_ERR_CALL);
}

// A stream that keeps only the count of bytes it was given, for sizes near
// the 4 GiB that a RIFF size can express. Its put area, of putRoom bytes
// after each operation (none by default), counts in at the next operation.
struct CountingSink : RiffStream {
    explicit CountingSink(size_t putRoom = 0) : putBuffer(putRoom) {}

    // Counts what was put and offers the put area again.
    void TakePut()
    {
        const auto put = static_cast<size_t>(next - begin);
        bytes += put;
        beginPosition += put;
        begin = next = putBuffer.data();
        end = begin + putBuffer.size();
    }

    uint64_t bytes = 0;
    std::vector<uint8_t> putBuffer;
    const RiffStreamOps sinkOps{[](RiffStream& stream, const void*, size_t length) {
                                    auto& sink = static_cast<CountingSink&>(stream);
                                    sink.TakePut();
                                    sink.bytes += length;
                                    sink.beginPosition += length;
                                    return true;
                                },
                                [](RiffStream& stream, uint32_t position) {
                                    auto& sink = static_cast<CountingSink&>(stream);
                                    sink.TakePut();
                                    sink.beginPosition = position;
                                    return true;
                                },
                                [](RiffStream& stream) {
                                    static_cast<CountingSink&>(stream).TakePut();
                                    return true;
                                }};
    const RiffFiles files{this,
                          [](void* context, const char*) -> RiffStream* {
                              auto* sink = static_cast<CountingSink*>(context);
                              sink->ops = &sink->sinkOps;
                              sink->TakePut();
                              return sink;
                          },
                          [](void*, const char*) { return true; }};
};

// Writes chunks until the RIFF size stands at riffSize (at least 36).
void GrowTo(CWaveFile& wave, uint64_t riffSize)
{
    const std::vector<uint8_t> chunk(64u << 20);
    uint64_t size = 36;
    while (size + chunk.size() <= riffSize) {
        ASSERT_EQ(wave.Write(chunk.data(), static_cast<uint32_t>(chunk.size())), RIFF_OK);
        size += chunk.size();
    }
    ASSERT_EQ(wave.Write(chunk.data(), static_cast<uint32_t>(riffSize - size)), RIFF_OK);
}

TEST(RiffFile, RefusesToGrowPastWhatTheRiffSizeCanHold)
{
    CountingSink sink;
    CWaveFile wave(sink.files);
    ASSERT_EQ(wave.Create("big.wav", 44100, 16, 1), RIFF_OK);
    const std::vector<uint8_t> chunk(64u << 20);
    uint64_t riffSize = 36;
    while (riffSize + chunk.size() <= UINT32_MAX) {
        ASSERT_EQ(wave.Write(chunk.data(), static_cast<uint32_t>(chunk.size())), RIFF_OK);
        riffSize += chunk.size();
    }
    const auto rest = static_cast<uint32_t>(UINT32_MAX - riffSize);
    ASSERT_EQ(wave.Write(chunk.data(), rest), RIFF_OK);
    const uint64_t given = sink.bytes;

    EXPECT_EQ(wave.WriteSample(1), RIFF_ERR_FILE);
    EXPECT_EQ(wave.Write(chunk.data(), 1), RIFF_ERR_FILE);
    EXPECT_EQ(sink.bytes, given) << "a refused write reached the stream";
    EXPECT_EQ(given, 8 + uint64_t{UINT32_MAX});
    const uint8_t word[2] = {1, 0};
    EXPECT_EQ(wave.WriteSampleRun(word, 1), RIFF_ERR_FILE);
    EXPECT_EQ(sink.bytes, given) << "a refused run reached the stream";
}

// With a put area, samples that are put stop at the same limit: the put area
// ends where the file must, and a frame that would cross it goes to write,
// which takes the half that still fits and refuses the other.
TEST(RiffFile, ThePutAreaEndsWhereTheRiffSizeMust)
{
    CountingSink sink(64);
    CWaveFile wave(sink.files);
    ASSERT_EQ(wave.Create("big.wav", 44100, 16, 2), RIFF_OK);
    GrowTo(wave, UINT32_MAX - 6);
    EXPECT_EQ(wave.WriteFrame(1, 2), RIFF_OK);
    EXPECT_EQ(wave.WriteFrame(3, 4), RIFF_ERR_FILE);
    EXPECT_EQ(wave.Tell(), static_cast<int64_t>(8 + uint64_t{UINT32_MAX}));
    const uint8_t words[8] = {};
    EXPECT_EQ(wave.WriteFrameRun(words, words, 2), RIFF_ERR_FILE);
    EXPECT_EQ(wave.WriteFrame(5, 6), RIFF_ERR_FILE);
    EXPECT_EQ(wave.Tell(), static_cast<int64_t>(8 + uint64_t{UINT32_MAX}));
    EXPECT_EQ(wave.Finish(), RIFF_OK);
    EXPECT_EQ(sink.bytes, 8 + uint64_t{UINT32_MAX} + 2 * sizeof(RiffChunkHeader))
        << "the file and the two rewritten headers";
}

}  // namespace
