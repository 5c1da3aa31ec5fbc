// Choosing SDL's audio driver for the system's output on Linux, and reading
// what its disk driver recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Selects an SDL audio driver for this process and the system's output for
// FSOUND_Init to open.
void UseAudioDriver(const char* driver);

// Selects SDL's disk driver, which writes everything the output plays,
// silence included, to the file at path, as fast as it can rather than in
// real time; call before FSOUND_Init.
void UseRecordingDriver(const std::string& path);

// What the disk driver wrote: signed 16-bit little-endian stereo words, left
// first, assembled byte by byte so the tests hold on any host.
std::vector<int16_t> ReadRecording(const std::string& path);
