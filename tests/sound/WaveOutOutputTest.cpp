// The system's output on Windows, over waveOut. A machine may have no audio
// device (Wine on a build machine often has none): then nothing opens,
// initialising fails and nothing plays, as on Linux without a device. With
// one, a sound plays through it to its end and closing ends the pulls.
#include "sound/SoundLibrary.h"
#include "sound/SoundOutput.h"
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Whether the default device opens here, asked once of a fresh output.
bool DeviceOpens()
{
    auto probe = MakeSystemSoundOutput();
    const bool opens = probe->Open(44100, 4);
    probe->Close();
    std::printf("waveOut output: %s\n", opens ? "a device opened" : "no device");
    return opens;
}

TEST(WaveOutOutputTest, PlaysASoundToItsEndOrOpensNothing)
{
    auto output = MakeSystemSoundOutput();
    if (!output->Open(44100, 4)) {
        EXPECT_FALSE(output->IsOpen());
        EXPECT_EQ(output->Format().rate, 0) << "no format without a device";
        return;
    }
    EXPECT_EQ(output->Format().rate, 44100);
    // A tenth of a second: the feeder must pull it all for it to end.
    const std::vector<int16_t> words(2 * 4410, 1000);
    StereoFrames frames;
    ASSERT_TRUE(DescribeStereoFrames(reinterpret_cast<const uint8_t*>(words.data()), 4410, 2, 44100,
                                     output->Format(), frames));
    ASSERT_TRUE(output->Voices().StartVoice(0, frames, 128, StereoGains{255, 255}));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (output->Voices().IsPlaying(0) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(output->Voices().IsPlaying(0)) << "the sound came to its end";
    output->Close();
    EXPECT_FALSE(output->IsOpen());
}

TEST(WaveOutOutputTest, InitialisingAgreesWithTheDevice)
{
    UseSoundOutput(nullptr);
    const bool opens = DeviceOpens();
    EXPECT_EQ(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS), opens);
    CSoundSample* sample = LoadSample(std::vector<int16_t>(100, 500), 1, 22050);
    if (opens) {
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    } else {
        EXPECT_EQ(sample, nullptr) << "a sample cannot be made into a sound without an output";
    }
    FSOUND_Sample_Free(sample);
    CloseSoundOutput();
}

}  // namespace
