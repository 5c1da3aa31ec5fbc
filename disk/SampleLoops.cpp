#include "disk/SampleLoops.h"

#include <algorithm>

namespace {

// Note numbers of the chunk's unity note: a header byte above the MIDI range
// is no note a reader could use.
constexpr uint32_t kHighestNote = 127;

}  // namespace

uint32_t LoopPlayCount(const SampleHeader::Loop& loop, uint32_t rate)
{
    if (loop.IsHold())
        return 0;
    if (loop.length == 0)
        return 1;
    // At most 65535 ms at under 2^32 Hz: the product fits 64 bits.
    const uint64_t wordsPlayed = uint64_t{loop.time} * rate / 1000;
    const uint64_t repeats = wordsPlayed / loop.length;
    return static_cast<uint32_t>(std::clamp<uint64_t>(repeats, 1, UINT32_MAX));
}

SamplerData SamplerDataOf(const SampleHeader& header, uint32_t words)
{
    SamplerData data;
    data.samplePeriod = SamplePeriod(header.sampleRate());
    data.unityNote = std::min<uint32_t>(header.pitch(), kHighestNote);
    for (int k = 0; k < SampleHeader::kMaxLoops; ++k) {
        if (!header.loopUsable(k, words))
            continue;
        const SampleHeader::Loop loop = header.loop(k);
        // The loop's last word is the one before `at`; its fine length, a
        // fraction of a word, has no frame to go to and is left out.
        data.loops.push_back({static_cast<uint32_t>(k), loop.at - loop.length, loop.at - 1,
                              LoopPlayCount(loop, header.sampleRate())});
    }
    return data;
}
