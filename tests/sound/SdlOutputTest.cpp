// The system's output over SDL2_mixer, recorded by SDL's disk driver: what the
// voices give reaches the device word for word, at the rate asked for.
#include "sound/SdlOutput.h"
#include "sound/SoundLibrary.h"
#include "tests/sound/SdlDrivers.h"
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The frames in which either side sounds.
std::vector<int16_t> Heard(const std::vector<int16_t>& recording)
{
    std::vector<int16_t> heard;
    for (size_t i = 0; i + 1 < recording.size(); i += 2) {
        if (recording[i] != 0 || recording[i + 1] != 0) {
            heard.push_back(recording[i]);
            heard.push_back(recording[i + 1]);
        }
    }
    return heard;
}

TEST(SdlOutputTest, PlaysWhatItsVoicesGiveWordForWord)
{
    const std::string path = ScratchPath("sdl-output.raw");
    UseRecordingDriver(path);
    auto made = std::make_unique<SdlOutput>();
    SdlOutput& output = *made;
    UseSoundOutput(std::move(made));
    ASSERT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS));

    // Stereo at the output's rate, no frame silent: the frames are the words.
    std::vector<int16_t> words(2 * 5003);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<int16_t>(i % 2 == 0 ? 100 + i % 3000 : -200 - i % 5000);
    CSoundSample* sample = LoadSample(words, 2, 44100);
    ASSERT_NE(sample, nullptr);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (output.Voices().PlayingCount() != 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(output.Voices().PlayingCount(), 0) << "the sound came to its end";
    CloseSoundOutput();
    FSOUND_Sample_Free(sample);

    EXPECT_EQ(Heard(ReadRecording(path)), words);
    std::remove(path.c_str());
    UseSoundOutput(nullptr);
}

}  // namespace
