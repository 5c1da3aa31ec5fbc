// A program's key map: keys across, velocity up, each velocity zone a box
// labelled with the sample it plays. The boxes and the points that hit them
// are in key and velocity units; a view scales them to its pixels with
// BoxPixels and PointAt, so that a click lands in the box drawn under it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "disk/DiskTree.h"

// Key n spans n to n + 1 across the map, velocity v spans v to v + 1 up it.
constexpr int kKeyMapKeys = 128;
constexpr int kKeyMapVelocities = 128;

struct KeyMapPoint {
    double key = 0;
    double velocity = 0;
};

struct KeyMapBox {
    // Inclusive ranges: the keygroup's keys within the program's, and the
    // zone's velocities.
    int lowKey = 0;
    int highKey = 127;
    int lowVelocity = 0;
    int highVelocity = 127;
    int keygroup = 0;  // its number in the program
    // The sample's name, or the name both halves of a pair share.
    std::string label;
    // The file that plays (a pair's left half); none when the volume holds
    // no sample of the zone's name.
    std::optional<int> sample;
    // Both halves of a pair over the same velocities of one keygroup: one
    // box that plays the pair.
    bool pair = false;

    bool operator==(const KeyMapBox&) const = default;
};

struct KeyMap {
    // In the order they are drawn, a later box over an earlier one.
    std::vector<KeyMapBox> boxes;
};

// The boxes of a program read from a volume whose files are given (with
// their pairs), a keygroup's zones in their order. A keygroup outside the
// program's keys has none.
KeyMap MakeKeyMap(const akai::ProgramFacts& program, const std::vector<akai::FileNode>& files);

// The box a point falls in: the last drawn that holds it, as that one is
// seen on top; none outside every box and outside the map.
std::optional<size_t> BoxAt(const KeyMap& map, KeyMapPoint point);

// A box's pixels in a map drawn over width x height pixels: from column
// left and row top, width x height of them.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};
PixelRect BoxPixels(const KeyMapBox& box, int width, int height);

// The point under the centre of pixel (x, y) in a map of that size.
KeyMapPoint PointAt(int x, int y, int width, int height);
