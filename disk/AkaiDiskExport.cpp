// Saving the current sample as a 16-bit PCM WAV file: one stereo file for the
// two halves of a left/right pair, or the sample alone, mono.
#include "disk/AkaiDisk.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "disk/AkaiLayout.h"
#include "disk/SampleLoops.h"
#include "wave/WaveFile.h"

namespace {

constexpr uint16_t kBitsPerSample = 16;

// Frames of a left and a right half, each given by its words and its length;
// past its own length a half is silent. Written in runs: where both halves
// have words, then where only the longer one has, then silence.
bool WriteFrames(CWaveFile& wave, const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                 uint32_t rightLength, uint32_t frames)
{
    uint32_t i = 0;
    const auto runTo = [&](uint32_t end) {
        if (end <= i)
            return true;
        const uint8_t* leftRun = i < leftLength ? left + 2 * size_t{i} : nullptr;
        const uint8_t* rightRun = i < rightLength ? right + 2 * size_t{i} : nullptr;
        const bool written = wave.WriteFrameRun(leftRun, rightRun, end - i) == RIFF_OK;
        i = end;
        return written;
    };
    return runTo(std::min(leftLength, rightLength)) && runTo(std::max(leftLength, rightLength)) &&
           runTo(frames);
}

}  // namespace

int CAkaiDisk::SaveSampleAsWave(const char* path, int channels)
{
    return SaveSampleAsWave(path, channels, WaveForm::Plain);
}

int CAkaiDisk::SaveSampleAsWave(const char* path, int channels, WaveForm form)
{
    return SaveSampleAsWave(path, channels, form, FileRiffFiles());
}

int CAkaiDisk::SaveSampleAsWave(const char* path, int channels, WaveForm form,
                                const RiffFiles& files)
{
    // Only a sample has a header and words; a program or an empty list would
    // otherwise be exported as whatever its bytes happen to be.
    if (!m_files.IsSample())
        return 0;
    const bool stereo = IsStereoSample() && channels == 2;

    // The words of a half from its header alone, before the file is loaded:
    // the directory size caps a header's claim.
    const auto headerWords = [this](const SampleHeader& header) -> uint32_t {
        return akai::SampleWordsOf(m_files, header).count;
    };

    // Frames of a pair: the longer half sets the length of the file.
    uint32_t frames = 0;
    if (stereo) {
        SampleHeader header;
        SelectLeftChannel();
        const int leftIndex = m_files.GetIndex();
        if (!ReadSampleHeader(&header))
            return 0;
        frames = headerWords(header);
        SelectRightChannel();
        if (!ReadSampleHeader(&header))
            return 0;
        frames = std::max(frames, headerWords(header));
        // Back to the left half by its position: a search from the right half
        // finds only a partner named "-L", and a left half without the suffix
        // (one that counts as its own left channel) is not one.
        m_files.Select(leftIndex);
    }

    int32_t block = 0;
    if (!LoadCurrentFile(block))
        return 0;
    // Once a file is loaded whole its words are what its header claims, but
    // never more than its own bytes that are in the area.
    const akai::SampleWords left = LoadedSampleWords();
    const uint32_t length = left.count;
    if (length == 0)
        return 0;
    frames = std::max(frames, length);
    const uint16_t rate = akai::ReadLe16(m_area.get() + SampleHeader::kSampleRateOffset);
    // The root note and loops, like the rate, come from the left (or only)
    // half, whose header is in the area now; loops must lie in its words.
    std::vector<uint8_t> samplerChunk;
    if (form == WaveForm::WithSamplerChunk) {
        SampleHeader header;
        std::memcpy(header.bytes, m_area.get(), SampleHeader::kSize);
        samplerChunk = SamplerChunkBytes(SamplerDataOf(header, length));
    }

    // The left half stays where it was read: its area is set aside while the
    // right half is read into the other one, so neither is copied. The right
    // half is read before the file is created, so a half that cannot be read
    // leaves nothing behind.
    akai::SampleWords right;
    uint32_t rightLength = 0;
    if (stereo) {
        std::swap(m_area, m_heldArea);
        std::swap(m_areaCapacity, m_heldCapacity);
        m_areaSize = 0;
        if (!SelectRightChannel() || !LoadCurrentFile(block))
            return 0;
        right = LoadedSampleWords();
        rightLength = std::min(right.count, frames);
    }

    CWaveFile wave(files);
    if (wave.Create(path, rate, kBitsPerSample, stereo ? 2 : 1) != RIFF_OK)
        return 0;
    wave.SetTrailingChunk(std::move(samplerChunk));
    const uint8_t* words = m_area.get() + (stereo ? right.offset : left.offset);
    const bool written = stereo ? WriteFrames(wave, m_heldArea.get() + left.offset, length, words,
                                              rightLength, frames)
                                : wave.WriteSampleRun(words, length) == RIFF_OK;
    // Until Finish has written them the sizes in the file are 0: a file
    // whose sizes could not be written has not been saved.
    const bool finished = wave.Finish() == RIFF_OK;
    return written && finished ? 1 : 0;
}
