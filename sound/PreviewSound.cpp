/*
 * Builds a PreviewSound for one file of a volume read with its headers, reading no sample data.
 * PlayableFile checks that the file can be played. PreviewSoundOf widens a stereo half to its pair
 * when asked. LoopsHeard turns the header's loops into the sequence the preview plays from a
 * starting frame.
 */
#include "sound/PreviewSound.h"

#include <algorithm>

#include "disk/SampleHeader.h"
#include "disk/SampleLoops.h"
#include "disk/SampleWords.h"

namespace {

// The facts and location of one file that is a sample; null, with the
// reason, when they are not at hand.
const akai::FileNode* PlayableFile(const akai::VolumeNode& volume, int index, std::string& failure)
{
    const akai::FileNode* file = akai::FindFile(volume, index);
    if (file == nullptr || !file->isSample) {
        failure = "it is no sample";
        return nullptr;
    }
    if (!file->header) {
        failure = file->headerFailure.empty() ? "its header was not read" : file->headerFailure;
        return nullptr;
    }
    if (!file->location) {
        failure = "it lies beyond the blocks a command can address";
        return nullptr;
    }
    return file;
}

// The words the file holds: its header's claim, bounded by its size.
uint32_t HeldWords(const akai::FileNode& file)
{
    return akai::SampleWordsOf(file.location->type, file.header->wordCount, file.location->bytes)
        .count;
}

}  // namespace

std::optional<PreviewSound> PreviewSoundOf(CAkaiDisk& disk, const akai::VolumeNode& volume,
                                           int index, std::string& failure, PairHalf half)
{
    const akai::FileNode* chosen = PlayableFile(volume, index, failure);
    if (chosen == nullptr)
        return std::nullopt;
    PreviewSound sound;
    sound.disk = &disk;
    sound.name = chosen->name;
    const akai::FileNode* left = chosen;
    if (half == PairHalf::AsPair && akai::IsOwnPair(volume, *chosen)) {
        // failure is written only when a half fails, so when both halves fail it holds the right
        // half's reason.
        left = PlayableFile(volume, chosen->pair->first, failure);
        const akai::FileNode* right = PlayableFile(volume, chosen->pair->second, failure);
        if (left == nullptr || right == nullptr)
            return std::nullopt;
        sound.files = {{left->name, *left->location}, {right->name, *right->location}};
        // The longer half sets the length, so the frames cover both halves.
        sound.frames = std::max(HeldWords(*left), HeldWords(*right));
    } else {
        sound.files = {{chosen->name, *chosen->location}};
        sound.frames = HeldWords(*chosen);
    }
    // left is the chosen file itself unless the pair was taken, so a half played alone keeps its
    // own rate and loops.
    sound.rate = left->header->sampleRate;
    sound.loops = left->header->loops;
    return sound;
}

std::vector<PlayedLoop> LoopsHeard(const std::vector<akai::LoopFacts>& loops, uint16_t rate,
                                   uint32_t from)
{
    std::vector<PlayedLoop> heard;
    // Frames before this one are behind the sound already.
    uint32_t reached = from;
    for (const akai::LoopFacts& loop : loops) {
        if (loop.last < reached || loop.last < loop.first)
            continue;
        SampleHeader::Loop record;
        // A loop from 100 to 199 gives at 200 and length 100, the record LoopPlayCount reads.
        record.at = loop.last + 1;
        record.length = loop.last + 1 - loop.first;
        record.time = loop.hold ? SampleHeader::kHoldTime : loop.milliseconds;
        const uint32_t count = LoopPlayCount(record, rate);
        heard.push_back({loop.first, loop.last, count});
        // A count of 0 repeats until the sound is stopped, so no later loop can be reached.
        if (count == 0)
            break;
        // Later loops ending at or before this one's end are passed by: after 100 to 199, a loop
        // from 150 to 180 is skipped.
        reached = loop.last + 1;
    }
    return heard;
}
