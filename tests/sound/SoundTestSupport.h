// Making and watching samples the way the program does.
#pragma once

#include "sound/RecordingOutput.h"
#include "sound/SoundLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

// Hands the sound library a recording output for FSOUND_Init to open, in
// place of the system's, and returns it; it stays valid until the next output
// is handed in. With `opens` false it cannot be opened.
RecordingOutput& UseRecordingOutput(bool opens = true);

// Allocates, locks, fills and unlocks a sample as the preview does: mode
// 0x130 or 0x150, slot 0, priority 255. Null when any step fails.
CSoundSample* LoadSample(const std::vector<int16_t>& frames, int channels, int rate,
                         int volume = 255, int pan = 128);

// One long mono sound started on FSOUND_FREE count times: with count the
// output's number of channels, every channel is busy. started counts the
// starts that took channels 0, 1, 2 ... in turn, up to the first that did
// not. Free the sample when done.
struct BusyChannels {
    CSoundSample* sample = nullptr;
    int started = 0;
};
BusyChannels PlayOnEveryChannel(int count, int rate, int seconds = 60);

// A path for a scratch file of this test process.
std::string ScratchPath(const std::string& name);
