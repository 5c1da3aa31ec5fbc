#include "sound/SamplePreview.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "disk/SampleFileReader.h"
#include "log/Log.h"
#include "sound/SoundLibrary.h"

namespace {

constexpr int kSampleSlot = 0;
constexpr int kFullVolume = 255;
constexpr int kCentrePan = 128;
constexpr int kTopPriority = 255;
constexpr int kBytesPerWord = 2;

// Copies the reader's words, little-endian as stored, into every
// `channels`-th word of `out`, at most `frames` of them. False when a read
// fails.
bool ReadChannel(CSampleFileReader& reader, int16_t* out, int channels, uint32_t frames)
{
    uint32_t done = 0;
    while (done < frames) {
        const uint8_t* words = nullptr;
        uint32_t count = 0;
        if (!reader.Next(frames - done, words, count))
            return false;
        if (count == 0)
            return true;
        int16_t* to = out + static_cast<size_t>(done) * static_cast<size_t>(channels);
        if (channels == 1 && std::endian::native == std::endian::little) {
            // Stored as the machine keeps them: one copy.
            std::memcpy(to, words, size_t{count} * kBytesPerWord);
            done += count;
            continue;
        }
        const size_t stride = static_cast<size_t>(channels);
        if constexpr (std::endian::native == std::endian::little) {
            for (uint32_t i = 0; i < count; ++i)
                std::memcpy(to + i * stride, words + 2 * size_t{i}, kBytesPerWord);
        } else {
            for (uint32_t i = 0; i < count; ++i) {
                const auto word = static_cast<uint16_t>(words[2 * i] | (words[2 * i + 1] << 8));
                to[i * stride] = static_cast<int16_t>(word);
            }
        }
        done += count;
    }
    return true;
}

}  // namespace

PreviewOutcome PlaySamplePreview(const PreviewSound& sound, CSoundSample*& sample)
{
    // The last preview goes first, whatever happens next.
    if (sample != nullptr) {
        FSOUND_Sample_Free(sample);
        sample = nullptr;
    }
    const int channels = static_cast<int>(sound.files.size());
    if (sound.disk == nullptr || (channels != 1 && channels != 2))
        return {};

    // Each file's header blocks come first: they say how many words it holds.
    std::vector<uint8_t> buffers[2];
    std::optional<CSampleFileReader> readers[2];
    uint32_t length = 0;
    for (int c = 0; c < channels; ++c) {
        readers[c].emplace(*sound.disk, sound.files[static_cast<size_t>(c)].location, buffers[c]);
        if (!readers[c]->Start())
            return {false, {}, akai::LastFailure(*sound.disk, "the device cannot be read")};
        length = std::max(length, readers[c]->Words().count);
    }

    // A length the library cannot lock in one piece is refused by it anyway;
    // kept below the limit here so the byte count below cannot overflow.
    const int64_t bytes = static_cast<int64_t>(length) * channels * kBytesPerWord;
    if (length == 0 || bytes > INT_MAX)
        return {};
    const unsigned int mode = channels == 2 ? FSOUND_STEREO : FSOUND_MONO;
    sample = FSOUND_Sample_Alloc(kSampleSlot, static_cast<int>(length),
                                 mode | FSOUND_16BITS | FSOUND_SIGNED, sound.rate, kFullVolume,
                                 kCentrePan, kTopPriority);
    if (sample == nullptr)
        return {};

    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0;
    unsigned int length2 = 0;
    if (!FSOUND_Sample_Lock(sample, 0, static_cast<int>(bytes), &pointer1, &pointer2, &length1,
                            &length2))
        return {};

    // The data goes through pointer 1 alone: never more frames than it holds.
    // A shorter half leaves its channel silent at the end.
    const uint32_t room = length1 / static_cast<unsigned int>(channels * kBytesPerWord);
    std::string readFailure;
    Log("Read left channel data, filename %s, startblock %d", sound.files.front().name.c_str(),
        static_cast<int>(sound.files.front().location.firstBlock));
    for (int c = 0; c < channels && pointer1 != nullptr && readFailure.empty(); ++c) {
        if (!ReadChannel(*readers[c], static_cast<int16_t*>(pointer1) + c, channels,
                         std::min(length, room)))
            readFailure = akai::LastFailure(*sound.disk, "the device cannot be read");
    }

    if (!FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2))
        return {false, {}, readFailure};
    if (!readFailure.empty())
        return {false, {}, readFailure};
    if (PlaySoundFrom(sample, sound.from, LoopsHeard(sound.loops, sound.rate, sound.from)) == -1)
        return {true, "Cannot play sample"};
    return {};
}
