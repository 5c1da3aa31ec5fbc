// The sampler disk the information, preview and save tests read, of the
// window and of its presenter: samples of known words, rates, pitches and
// names, among them stereo pairs. In the window's tests it is the only
// device, entry 1 of the Device drop-down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/imagewriter/ImageBuilder.h"

// Rows of the Volumes list.
enum SampleVolumeRow {
    kPlayVolume = 0,
    kInfoVolume,
};

// Rows of the Programs / samples list when the "PLAY" volume is chosen (it is
// the first, so choosing the device shows its program and plays nothing).
enum PlayRow {
    kSetupProgram = 0,
    kTone,     // mono, 3000 words at 44100 Hz
    kDuoLeft,  // a pair of 2000 words each at 44100 Hz
    kDuoRight,
    kShortLeft,   // 1000 words at 22050 Hz
    kShortRight,  // 1200 words at 44100 Hz
    kLongLeft,    // 1200 words at 22050 Hz
    kLongRight,   // 1000 words at 44100 Hz
    kSlow,        // mono, 30 s at 44100 Hz: still playing when a test looks
    kPlayRows
};

// Rows of the "INFO" volume's list.
enum InfoRow {
    kDrumKitProgram = 0,
    kKick,       // the classic: 88200 words at 44100 Hz, root note 60, no loops
    kHighPitch,  // pitch byte 188, three loops
    kNoRate,     // sample rate 0
    kStringOdd,  // "STRING    XX": stereo with the "-R" behind it, neither suffix
    kStringRight,
    kPadLeft,
    kPadRight,
    kLooped,  // mono, 2000 words; loop 1 from word 1000 to 1500, loop 2 past the end
    kInfoRows
};

struct KnownSample {
    std::string name;  // as the list shows it, 12 characters
    uint16_t rate;
    std::vector<int16_t> words;
};

// A sample of the "PLAY" volume (not the program row).
const KnownSample& PlaySample(PlayRow row);

// Two halves as stereo frames, left first, the shorter half padded with
// silence: a pair as a stereo file holds it and as the output plays it.
std::vector<int16_t> Interleaved(const std::vector<int16_t>& left,
                                 const std::vector<int16_t>& right);

// The disk: partition a with the "PLAY" and the "INFO" volume.
imagewriter::DiskDescription SampleDisk();

// Writes the image into the folder; its path, or empty on failure.
std::string WriteSampleImage(const std::filesystem::path& folder);
