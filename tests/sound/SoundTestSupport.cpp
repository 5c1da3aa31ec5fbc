/*
 * Helpers that let sound tests drive the library as the program does. They install a recording
 * output, fill samples through the same alloc, lock, copy and unlock sequence, occupy every mixing
 * channel, and name scratch files.
 */
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <memory>

RecordingOutput& UseRecordingOutput(bool opens)
{
    // Ownership moves to the library, so the returned reference is valid only until another output
    // replaces this one.
    auto output = std::make_unique<RecordingOutput>(opens);
    RecordingOutput& recording = *output;
    UseSoundOutput(std::move(output));
    return recording;
}

CSoundSample* LoadSample(const std::vector<int16_t>& frames, int channels, int rate, int volume,
                         int pan)
{
    const unsigned int mode =
        FSOUND_16BITS | FSOUND_SIGNED | (channels == 2 ? FSOUND_STEREO : FSOUND_MONO);
    // The length is counted in frames, not words. For example, 10 stereo words make 5 frames,
    // which is 20 bytes.
    const int length = static_cast<int>(frames.size()) / channels;
    CSoundSample* sample = FSOUND_Sample_Alloc(0, length, mode, rate, volume, pan, 255);
    if (sample == nullptr) {
        return nullptr;
    }
    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0;
    unsigned int length2 = 0;
    const int bytes = length * channels * 2;
    // The whole range must come back in the first part. If the lock split it, the memcpy below
    // would write past pointer1's part.
    if (!FSOUND_Sample_Lock(sample, 0, bytes, &pointer1, &pointer2, &length1, &length2) ||
        length1 != static_cast<unsigned int>(bytes)) {
        FSOUND_Sample_Free(sample);
        return nullptr;
    }
    std::memcpy(pointer1, frames.data(), static_cast<size_t>(bytes));
    // Every failing step frees the sample, so callers get either a filled sample or null.
    if (!FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2)) {
        FSOUND_Sample_Free(sample);
        return nullptr;
    }
    return sample;
}

std::string ScratchPath(const std::string& name)
{
    // The process id keeps test processes that run at the same time from sharing a file.
    return ::testing::TempDir() + "quillaxon-sound-" + std::to_string(getpid()) + "-" + name;
}

BusyChannels PlayOnEveryChannel(int count, int rate, int seconds)
{
    BusyChannels busy;
    busy.sample =
        LoadSample(std::vector<int16_t>(static_cast<size_t>(seconds) * rate, 1000), 1, rate);
    if (busy.sample == nullptr)
        return busy;
    // PlaySound returns the channel it took. Counting stops at the first start that does not land
    // on the next channel in turn, such as -1 once all channels are busy.
    while (busy.started < count && FSOUND_PlaySound(FSOUND_FREE, busy.sample) == busy.started)
        ++busy.started;
    return busy;
}
