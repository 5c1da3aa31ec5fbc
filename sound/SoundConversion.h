// Turning a sample's PCM data into the output's format and rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// How the output stores a word.
enum class OutputWords { Signed16, Float32 };

// What the open output plays: rate in Hz, word format, channel count.
struct OutputFormat {
    int rate = 0;
    OutputWords words = OutputWords::Signed16;
    int channels = 0;
};

struct ConvertedSound {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t size = 0;
};

// Bytes of one frame of the signed 16-bit stereo output.
inline constexpr std::size_t kStereoFrameBytes = 4;

// A sample's words seen as signed 16-bit stereo frames at the output's rate.
// Output frame j depends on j and the words alone, so any run of frames can
// be made at any time, in any order, and always comes out the same. The
// words are only referred to: they must stay as they are while frames are
// made of them.
struct StereoFrames {
    const uint8_t* pcm = nullptr;  // interleaved 16-bit words, machine order
    std::size_t frames = 0;        // the sample's frames
    int channels = 0;              // 1 or 2
    int rate = 0;                  // the sample's rate, at most outputRate
    int outputRate = 0;
    uint64_t outputFrames = 0;  // frames at the output's rate, at least 1
};

// True when a sample at `rate` is turned into `output` frame by frame: the
// output is signed 16-bit stereo (what the mixer makes) and the rate is
// positive and at most the output's. A sample at the output's rate is only
// laid out as stereo frames; one below it is raised to that rate by cubic
// interpolation through its own points.
bool IsMadeFrameByFrame(int rate, const OutputFormat& output);

// Describes the frames of a sample for which IsMadeFrameByFrame holds. False
// for missing words, a channel count other than 1 or 2, a sample that gives
// no output frame, or one whose output bytes would not fit in 32 bits.
bool DescribeStereoFrames(const uint8_t* pcm, std::size_t frames, int channels, int rate,
                          const OutputFormat& output, StereoFrames& described);

// Writes output frames first .. first + count - 1, which must lie within
// described.outputFrames, to `out` as interleaved words, left first.
void MakeStereoFrames(const StereoFrames& described, uint64_t first, std::size_t count,
                      uint8_t* out);

// The highest rate a sample may have: 64 times the output's. Above it a
// sample is not played.
inline constexpr int kMostTimesTheOutputRate = 64;

// Converts `frames` frames of interleaved signed 16-bit words in the machine's
// byte order, `channels` to a frame, at `rate` Hz, into one buffer of signed
// 16-bit stereo frames at the output's rate: frame by frame as above where
// that applies; a sample above the output's rate is first rid of what the
// output's rate cannot carry (a windowed-sinc low-pass) and then taken at
// the output's points. False for an output other than signed 16-bit stereo,
// a rate above kMostTimesTheOutputRate times the output's, a result of no
// frame or of more bytes than 32 bits count, or no memory.
bool ConvertToOutput(const uint8_t* pcm, std::size_t frames, int channels, int rate,
                     const OutputFormat& output, ConvertedSound& converted);
