/*
 * Points SDL at an audio driver through environment variables, which must be set before
 * FSOUND_Init opens the output, and reads back the raw stereo words that SDL's disk driver wrote
 * to a file.
 */
#include "tests/sound/SdlDrivers.h"

#include "sound/SoundLibrary.h"
#include "sound/SoundOutput.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

void UseAudioDriver(const char* driver)
{
    // The overwrite flag of 1 replaces any driver an earlier test chose in this process.
    setenv("SDL_AUDIODRIVER", driver, 1);
    UseSoundOutput(nullptr);
}

void UseRecordingDriver(const std::string& path)
{
    UseAudioDriver("disk");
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // Write each buffer after 1 ms instead of in real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
}

std::vector<int16_t> ReadRecording(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    // Only whole stereo frames of 4 bytes are kept. For example, 10 bytes give 2 frames, or 4
    // words, and the last 2 bytes are dropped.
    std::vector<int16_t> words(bytes.size() / 4 * 2);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return words;
}
