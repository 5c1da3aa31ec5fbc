#include "sound/SamplePreview.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "disk/AkaiDisk.h"
#include "disk/SampleHeader.h"
#include "disk/SampleWords.h"
#include "sound/SoundLibrary.h"

namespace {

constexpr int kSampleSlot = 0;
constexpr int kFullVolume = 255;
constexpr int kCentrePan = 128;
constexpr int kTopPriority = 255;
constexpr int kBytesPerWord = 2;

// The words of the current file the preview makes room for: what its header
// claims, but never more than the file's own bytes can hold.
uint32_t PlayableWords(const CAkaiDisk& disk, const SampleHeader& header)
{
    return akai::SampleWordsOf(disk.m_files, header).count;
}

}  // namespace

PreviewOutcome PlaySamplePreview(CAkaiDisk& disk, CSoundSample*& sample)
{
    // The last preview goes first, whatever happens next.
    if (sample != nullptr) {
        FSOUND_Sample_Free(sample);
        sample = nullptr;
    }
    if (!disk.m_files.IsSample())
        return {};

    int channels = 1;
    unsigned int mode = FSOUND_MONO;
    if (disk.IsStereoSample()) {
        channels = 2;
        mode = FSOUND_STEREO;
        disk.SelectLeftChannel();
    }

    SampleHeader header;
    if (!disk.ReadSampleHeader(&header))
        return {};
    uint32_t length = PlayableWords(disk, header);
    int rate = header.sampleRate();

    if (channels == 2) {
        const int32_t left = disk.m_files.GetIndex();
        disk.SelectRightChannel();
        if (!disk.ReadSampleHeader(&header))
            return {};
        // The longer half sets the length; the right half sets the rate.
        length = std::max(length, PlayableWords(disk, header));
        rate = header.sampleRate();
        disk.m_files.Select(left);
    }

    // A length the library cannot lock in one piece is refused by it anyway;
    // kept below the limit here so the byte count below cannot overflow.
    const int64_t bytes = static_cast<int64_t>(length) * channels * kBytesPerWord;
    if (bytes > INT_MAX)
        return {};
    sample = FSOUND_Sample_Alloc(kSampleSlot, static_cast<int>(length),
                                 mode | FSOUND_16BITS | FSOUND_SIGNED, rate, kFullVolume,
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
    // What the read delivers is not checked; a short read plays what it left.
    const uint32_t room = length1 / static_cast<unsigned int>(channels * kBytesPerWord);
    if (pointer1 != nullptr)
        disk.ReadSampleData(static_cast<int16_t*>(pointer1), std::min(length, room), channels);

    if (!FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2))
        return {};
    if (FSOUND_PlaySound(FSOUND_FREE, sample) == -1)
        return {true, "Cannot play sample"};
    return {};
}
