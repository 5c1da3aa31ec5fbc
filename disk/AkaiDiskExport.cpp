// Saving the current sample as a 16-bit PCM WAV file: one stereo file for the
// two halves of a left/right pair, or the sample alone, mono.
#include "disk/AkaiDisk.h"

#include <algorithm>
#include <memory>
#include <new>

#include "disk/AkaiLayout.h"
#include "wave/WaveFile.h"

namespace {

constexpr uint16_t kBitsPerSample = 16;

// Words of sample data a file of fileBytes can hold behind its header.
uint32_t WordsInFile(uint32_t fileBytes)
{
    return fileBytes > akai::kSampleDataOffset
               ? static_cast<uint32_t>((fileBytes - akai::kSampleDataOffset) / 2)
               : 0;
}

int16_t WordAt(const uint8_t* data, uint32_t index)
{
    return static_cast<int16_t>(akai::ReadLe16(data + 2 * static_cast<size_t>(index)));
}

}  // namespace

int CAkaiDisk::SaveSampleAsWave(const char* path, int channels)
{
    // Only a sample has a header and words; a program or an empty list would
    // otherwise be exported as whatever its bytes happen to be.
    if (!m_files.IsSample())
        return 0;
    const bool stereo = IsStereoSample() && channels == 2;

    // The words of the current file once it is loaded whole: what its header
    // claims, but never more than its own bytes that are in the area.
    const auto loadedWords = [this]() -> uint32_t {
        if (m_areaSize < SampleHeader::kSize)
            return 0;
        return LoadedWordCount(
            SampleHeader::ReadLe32(m_area.get() + SampleHeader::kWordCountOffset));
    };
    // The same bound from a header alone, before the file is loaded; the
    // directory size caps a header's claim, so no claim can make the export
    // allocate more than the file could hold.
    const auto headerWords = [this](const SampleHeader& header) -> uint32_t {
        return std::min(header.wordCount(),
                        WordsInFile(static_cast<uint32_t>(m_files.GetSize())));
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
    const uint32_t length = loadedWords();
    if (length == 0)
        return 0;
    frames = std::max(frames, length);

    // The left (or only) channel gets a copy of its own, padded with
    // silence to the length of the pair: the area is about to be replaced
    // by the right half. Only the padding is cleared; the copy fills the rest.
    std::unique_ptr<int16_t[]> left(new (std::nothrow) int16_t[frames]);
    if (!left)
        return 0;
    const uint16_t rate = akai::ReadLe16(m_area.get() + SampleHeader::kSampleRateOffset);
    const uint8_t* data = m_area.get() + akai::kSampleDataOffset;
    for (uint32_t i = 0; i < length; ++i)
        left[i] = WordAt(data, i);
    std::fill(left.get() + length, left.get() + frames, int16_t{0});

    // The right half is read before the file is created, so a half that
    // cannot be read leaves nothing behind.
    uint32_t rightLength = 0;
    if (stereo) {
        if (!SelectRightChannel() || !LoadCurrentFile(block))
            return 0;
        rightLength = std::min(loadedWords(), frames);
    }

    CWaveFile wave;
    if (wave.Create(path, rate, kBitsPerSample, stereo ? 2 : 1) != RIFF_OK)
        return 0;
    int result = 1;
    if (stereo) {
        const uint8_t* right = m_area.get() + akai::kSampleDataOffset;
        for (uint32_t i = 0; i < frames; ++i) {
            const int16_t rightWord = i < rightLength ? WordAt(right, i) : 0;
            if (wave.WriteFrame(left[i], rightWord) != RIFF_OK) {
                result = 0;
                break;
            }
        }
    } else {
        for (uint32_t i = 0; i < frames; ++i) {
            if (wave.WriteSample(left[i]) != RIFF_OK) {
                result = 0;
                break;
            }
        }
    }
    // Until Finish has written them the sizes in the file are 0: a file
    // whose sizes could not be written has not been saved.
    if (wave.Finish() != RIFF_OK)
        result = 0;
    return result;
}
