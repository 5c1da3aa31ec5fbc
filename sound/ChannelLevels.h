// How a sample's volume and pan (0..255 each) become the mixer's levels.
#pragma once

#include <algorithm>

struct StereoGains {
    int left;   // 0..255, 255 = unchanged
    int right;  // 0..255, 255 = unchanged
};

// Volume 0..255 onto the mixer's 0..128, rounded, so 255 is full and 0 silent.
constexpr int MixerVolume(int volume)
{
    const int clamped = std::clamp(volume, 0, 255);
    return (clamped * 128 + 127) / 255;
}

// A balance law: the centre (128) leaves both sides whole, so a mono sample
// sounds at full level on both and a stereo one is unchanged; moving away
// from it fades the far side linearly down to silence at 0 or 255.
constexpr StereoGains PanGains(int pan)
{
    const int clamped = std::clamp(pan, 0, 255);
    if (clamped < 128) {
        return {255, (255 * clamped + 64) / 128};
    }
    return {(255 * (255 - clamped) + 63) / 127, 255};
}
