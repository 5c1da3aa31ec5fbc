/*
 * Builds a program's key map and converts between key and velocity units and pixels. MakeKeyMap
 * gives one box per zone, but merges the zones of a stereo pair's halves that play over the same
 * velocities into one box. BoxAt searches backwards, so the box drawn last wins. BoxPixels and
 * PointAt both work from pixel centres, so any pixel inside a box's rectangle maps back to a point
 * within that box.
 */
#include "presenter/KeyMap.h"

#include <algorithm>

#include "disk/AkaiLayout.h"

using akai::FileNode;
using akai::KeygroupFacts;
using akai::ZoneFacts;

namespace {

const FileNode* FileOf(const std::vector<FileNode>& files, int index)
{
    for (const FileNode& file : files) {
        if (file.index == index)
            return &file;
    }
    return nullptr;
}

// A half of a pair whose other half the volume holds too.
bool InWholePair(const std::vector<FileNode>& files, const FileNode& file)
{
    // A pair counts only when its halves are distinct files, this file is one of them, and both
    // are among the given files. A half whose partner is missing gets a box of its own.
    return file.pair && file.pair->first != file.pair->second &&
           (file.pair->first == file.index || file.pair->second == file.index) &&
           FileOf(files, file.pair->first) != nullptr &&
           FileOf(files, file.pair->second) != nullptr;
}

// Another zone of the keygroup, not yet shown, that plays file over the same
// velocities as zone `from`.
std::optional<size_t> ZonePlaying(const KeygroupFacts& keygroup, size_t from, int file,
                                  const std::vector<bool>& shown)
{
    const ZoneFacts& zone = keygroup.zones[from];
    for (size_t z = 0; z < keygroup.zones.size(); ++z) {
        const ZoneFacts& other = keygroup.zones[z];
        // Zones already shown are skipped, so each partner is claimed by one box only. The
        // velocity range must match exactly.
        if (z != from && !shown[z] && other.sample == file &&
            other.lowVelocity == zone.lowVelocity && other.highVelocity == zone.highVelocity)
            return z;
    }
    return std::nullopt;
}

// The first pixel whose centre lies at or past position units of a span of
// `units` drawn over `pixels`: ceil((position * pixels - units / 2) / units).
int FirstPixel(int position, int pixels, int units)
{
    // Doubling keeps the half-unit offset in integers. The two branches round up for either sign,
    // since C++ division truncates towards zero: position 1, 128 pixels, 128 units gives (128 +
    // 255) / 256 = 1.
    const long numerator = 2L * position * pixels - units;
    const long denominator = 2L * units;
    return static_cast<int>(numerator <= 0 ? -(-numerator / denominator)
                                           : (numerator + denominator - 1) / denominator);
}

}  // namespace

KeyMap MakeKeyMap(const akai::ProgramFacts& program, const std::vector<FileNode>& files)
{
    KeyMap map;
    for (const KeygroupFacts& keygroup : program.keygroups) {
        // The keygroup's keys are clipped to the program's range; a keygroup wholly outside it
        // gives no box.
        const int lowKey = std::max(keygroup.lowKey, program.lowKey);
        const int highKey = std::min(keygroup.highKey, program.highKey);
        if (lowKey > highKey)
            continue;
        std::vector<bool> shown(keygroup.zones.size(), false);
        for (size_t z = 0; z < keygroup.zones.size(); ++z) {
            if (shown[z])
                continue;
            shown[z] = true;
            const ZoneFacts& zone = keygroup.zones[z];
            KeyMapBox box{lowKey,          highKey,         zone.lowVelocity, zone.highVelocity,
                          keygroup.number, zone.sampleName, zone.sample,      false};
            const FileNode* file = zone.sample ? FileOf(files, *zone.sample) : nullptr;
            if (file != nullptr && InWholePair(files, *file)) {
                // The partner sought is the half this file is not.
                const bool isLeft = file->pair->first == file->index;
                const std::optional<size_t> partner = ZonePlaying(
                    keygroup, z, isLeft ? file->pair->second : file->pair->first, shown);
                if (partner) {
                    shown[*partner] = true;
                    box.pair = true;
                    // The merged box plays and is labelled as the left half, named by the leading
                    // part both halves share, trimmed.
                    box.sample = file->pair->first;
                    box.label = akai::Trimmed(file->name.substr(0, akai::kPairNameLength));
                }
            }
            map.boxes.push_back(std::move(box));
        }
    }
    return map;
}

std::optional<size_t> BoxAt(const KeyMap& map, KeyMapPoint point)
{
    for (size_t b = map.boxes.size(); b-- > 0;) {
        const KeyMapBox& box = map.boxes[b];
        // Comparing against high + 1 lets a point anywhere in the last unit's span hit. The (-1,
        // -1) that PointAt returns for an empty map hits nothing.
        if (point.key >= box.lowKey && point.key < box.highKey + 1 &&
            point.velocity >= box.lowVelocity && point.velocity < box.highVelocity + 1)
            return b;
    }
    return std::nullopt;
}

PixelRect BoxPixels(const KeyMapBox& box, int width, int height)
{
    // The pixels whose centres lie within the box, so that PointAt of any
    // of them hits it; rows count down from the top, velocities up.
    const int left = FirstPixel(box.lowKey, width, kKeyMapKeys);
    const int right = FirstPixel(box.highKey + 1, width, kKeyMapKeys);
    // Rows count down from the top, so velocity edges are taken from the height.
    const int bottom = height - FirstPixel(box.lowVelocity, height, kKeyMapVelocities);
    const int top = height - FirstPixel(box.highVelocity + 1, height, kKeyMapVelocities);
    return {left, top, right - left, bottom - top};
}

KeyMapPoint PointAt(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return {-1, -1};
    // Samples at the pixel's centre: pixel 0 of a 256-wide map gives key 0.5 * 128 / 256 = 0.25.
    return {(x + 0.5) * kKeyMapKeys / width, (height - y - 0.5) * kKeyMapVelocities / height};
}
