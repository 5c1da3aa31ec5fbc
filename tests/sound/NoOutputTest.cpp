// Without a usable output nothing starts and nothing plays, and nothing
// crashes either.
#include "sound/SoundLibrary.h"
#include "tests/sound/SdlDrivers.h"
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test in this fixture names an SDL driver that does not exist, so FSOUND_Init has no output
// it can open.
class NoOutputTest : public ::testing::Test {
protected:
    // UseAudioDriver also hands in a null output, so FSOUND_Init tries the system's output through
    // SDL.
    void SetUp() override { UseAudioDriver("no-such-driver"); }
};

TEST_F(NoOutputTest, InitFails)
{
    EXPECT_FALSE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS));
    // A failed init leaves no state behind that lets a second attempt succeed or crash.
    EXPECT_FALSE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS)) << "and fails again";
    // Closing after a failed init must be harmless too.
    CloseSoundOutput();
}

TEST_F(NoOutputTest, SamplesFillButDoNotPlay)
{
    ASSERT_FALSE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS));
    CSoundSample* sample = FSOUND_Sample_Alloc(0, 100, FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO,
                                               22050, 255, 128, 255);
    ASSERT_NE(sample, nullptr);
    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0;
    unsigned int length2 = 0;
    // The 200 bytes cover the whole sample: 100 frames of 16-bit mono at 2 bytes each. Locking
    // still works on the sample's memory without an output.
    ASSERT_TRUE(FSOUND_Sample_Lock(sample, 0, 200, &pointer1, &pointer2, &length1, &length2));
    EXPECT_FALSE(FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
    FSOUND_Sample_Free(sample);
}

// Arguments are checked before any output is tried.
TEST(SoundInitArgumentsTest, RefusesRatesAndChannelCountsThatAreNotPositive)
{
    // The dummy driver can open. Because the last call succeeds, the earlier failures come from
    // the arguments and not from the output.
    UseAudioDriver("dummy");
    EXPECT_FALSE(FSOUND_Init(0, 32, FSOUND_INIT_GLOBALFOCUS));
    EXPECT_FALSE(FSOUND_Init(-44100, 32, FSOUND_INIT_GLOBALFOCUS));
    EXPECT_FALSE(FSOUND_Init(44100, 0, FSOUND_INIT_GLOBALFOCUS));
    EXPECT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS)) << "dummy driver is usable";
    CloseSoundOutput();
}

}  // namespace
