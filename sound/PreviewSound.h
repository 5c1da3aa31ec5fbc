// What the preview plays, as values: a sample, or both halves of a stereo
// pair, where their files lie on the device, and the header facts that
// decide how it sounds. Made from a volume read with its headers, so nothing
// but the sample's own blocks is read to play it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "disk/DiskTree.h"
#include "disk/FileLocation.h"

class CAkaiDisk;

// A file of the sound: its directory name and where it lies.
struct PreviewFile {
    std::string name;
    akai::FileLocation location;
};

struct PreviewSound {
    // The device its files are read from.
    CAkaiDisk* disk = nullptr;
    std::string name;  // the directory's name of the file chosen
    // One file for a sample alone; a pair's left half, then its right.
    std::vector<PreviewFile> files;
    // The rate it plays at: a pair's left half's, the rate its WAV file gets.
    uint16_t rate = 0;
    // Its frames: the words its file holds, a pair's longer half's.
    uint32_t frames = 0;
    // Its usable loops, a pair's left half's, as its WAV file keeps them.
    std::vector<akai::LoopFacts> loops;
    // The frame it starts from.
    uint32_t from = 0;
};

// A loop as the preview plays it: frames first to last, played `count` times
// in all (0: until the sound is stopped).
struct PlayedLoop {
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t count = 1;

    bool operator==(const PlayedLoop&) const = default;
};

// Whether a half of a stereo pair sounds as the pair (as browsing plays it)
// or alone (as a program's zone that names that half plays it).
enum class PairHalf { AsPair, Alone };

// The sound of file `index` of the volume: the sample alone, or the pair it
// is half of when the volume holds both halves and half asks for the pair.
// Nothing, with the reason, for a file that is no sample, whose header could
// not be read, or whose blocks cannot be addressed.
std::optional<PreviewSound> PreviewSoundOf(CAkaiDisk& disk, const akai::VolumeNode& volume,
                                           int index, std::string& failure,
                                           PairHalf half = PairHalf::AsPair);

// The loops heard from frame `from` on, in the header's order: each timed
// loop repeated its play count (as the WAV file's sampler chunk counts it),
// a hold loop until the sound is stopped, which leaves no later loop to
// reach. A loop that ends before `from`, or before the loop heard ahead of
// it ends, is passed by.
std::vector<PlayedLoop> LoopsHeard(const std::vector<akai::LoopFacts>& loops, uint16_t rate,
                                   uint32_t from);
