// Sample files as the sampler stores them.
#include <cstddef>

#include "tools/imagewriter/ImageBuilder.h"

namespace imagewriter {

namespace {

// The words start right after this header, so a sample of 1000 words is 150 + 2000 = 2150 bytes.
constexpr size_t kHeaderBytes = 150;
constexpr size_t kPitchOffset = 2;
constexpr size_t kNameOffset = 3;
constexpr size_t kLoopCountOffset = 16;
constexpr size_t kLoopModeOffset = 19;
constexpr size_t kFineTuneOffset = 20;
constexpr size_t kSemitonesOffset = 21;
constexpr size_t kWordCountOffset = 26;
// Each loop record is 12 bytes: at (4 bytes), fineLength (2), length (4) and time (2). Eight
// records run from 38 to 134, before the rate at 138.
constexpr size_t kLoopsOffset = 38;
constexpr size_t kLoopBytes = 12;
constexpr size_t kMaxLoops = 8;
constexpr size_t kRateOffset = 138;

void PutLe16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Little-endian, the least significant byte first, like every header field here.
void PutLe32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Writes the 12 codes of EncodeName, space-padded or cut to fit.
void PutName(std::vector<uint8_t>& bytes, size_t offset, const std::string& name)
{
    const auto codes = EncodeName(name);
    for (size_t i = 0; i < codes.size(); ++i)
        bytes[offset + i] = codes[i];
}

}  // namespace

FileDescription MakeSample(const SampleDescription& sample, uint8_t type)
{
    std::vector<uint8_t> bytes(kHeaderBytes + 2 * sample.words.size(), 0);
    bytes[0] = 3;  // header format marker, as the sampler writes it
    bytes[kPitchOffset] = sample.pitch;
    PutName(bytes, kNameOffset, sample.name);
    bytes[kLoopCountOffset] = sample.loopCount;
    // The word count is 32 bits, so an override can claim more or fewer words than the file holds.
    PutLe32(bytes, kWordCountOffset,
            sample.wordCount.value_or(static_cast<uint32_t>(sample.words.size())));
    PutLe16(bytes, kRateOffset, sample.sampleRate);
    bytes[kLoopModeOffset] = sample.loopMode;
    bytes[kFineTuneOffset] = static_cast<uint8_t>(sample.fineTune);
    bytes[kSemitonesOffset] = static_cast<uint8_t>(sample.semitones);
    // Records beyond the eighth are ignored. The loopCount written above is not derived from the
    // loops that are actually stored.
    for (size_t k = 0; k < sample.loops.size() && k < kMaxLoops; ++k) {
        const LoopDescription& loop = sample.loops[k];
        const size_t at = kLoopsOffset + kLoopBytes * k;
        PutLe32(bytes, at, loop.at);
        PutLe16(bytes, at + 4, loop.fineLength);
        PutLe32(bytes, at + 6, loop.length);
        PutLe16(bytes, at + 10, loop.time);
    }
    for (size_t i = 0; i < sample.words.size(); ++i)
        PutLe16(bytes, kHeaderBytes + 2 * i, static_cast<uint16_t>(sample.words[i]));

    FileDescription file;
    file.name = sample.name;
    file.type = type;
    file.content = std::move(bytes);
    return file;
}

}  // namespace imagewriter
