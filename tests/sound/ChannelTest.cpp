// Mixing channels and bad calls, over a recording output that plays only when
// asked, so a sound started stays playing until the test looks.
#include "sound/SoundLibrary.h"
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <ostream>
#include <vector>

namespace {

// Allocation accepts only 16-bit signed words with exactly one of mono or stereo. The refusal
// cases below drop or double each of these flags in turn.
constexpr unsigned int kMono = FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;
constexpr unsigned int kStereo = FSOUND_16BITS | FSOUND_SIGNED | FSOUND_STEREO;

class ChannelTest : public ::testing::Test {
protected:
    // The recording output is chosen before FSOUND_Init, so Init opens it. Init asks for 32
    // channels, and the channel tests rely on that count.
    void SetUp() override
    {
        m_output = &UseRecordingOutput();
        ASSERT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS));
    }
    // Closing the output after each test means the next test's Init starts with every channel
    // free.
    void TearDown() override { CloseSoundOutput(); }

    VoiceMixer& Voices() { return m_output->Voices(); }

    // Ten seconds of sound: far longer than any test here runs.
    static CSoundSample* LongSample()
    {
        // At one mono 16-bit channel, 80000 frames are 160000 bytes. That is why the tests lock
        // 160000 bytes for the whole sample and 160002 for one word past its end.
        return LoadSample(std::vector<int16_t>(80000, 1000), 1, 8000);
    }

    RecordingOutput* m_output = nullptr;
};

// Each of the 32 channels gets its own sound. After that, a request for any free channel must fail
// with -1.
TEST_F(ChannelTest, ThirtyTwoSoundsPlayAndTheThirtyThirdFindsNoChannel)
{
    // Thirty-two different channels, 0 to 31, one after another.
    const BusyChannels busy = PlayOnEveryChannel(32, 8000, 10);
    ASSERT_NE(busy.sample, nullptr);
    ASSERT_EQ(busy.started, 32);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, busy.sample), -1);
    FSOUND_Sample_Free(busy.sample);
}

TEST_F(ChannelTest, FreeingAPlayingSampleStopsItAndFreesItsChannel)
{
    CSoundSample* many = LongSample();
    CSoundSample* one = LongSample();
    ASSERT_NE(many, nullptr);
    ASSERT_NE(one, nullptr);
    // Thirty-one sounds of one sample plus one of another fill all 32 channels. The freed channel
    // is then the only free one, so the next free request must land on exactly it.
    for (int i = 0; i < 31; ++i) {
        ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, many), 0);
    }
    const int channel = FSOUND_PlaySound(FSOUND_FREE, one);
    ASSERT_GE(channel, 0);
    ASSERT_EQ(FSOUND_PlaySound(FSOUND_FREE, many), -1);

    FSOUND_Sample_Free(one);
    EXPECT_FALSE(Voices().IsPlaying(channel));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, many), channel);
    FSOUND_Sample_Free(many);
    // The 31 sounds of `many` stop when it is freed, leaving nothing playing.
    EXPECT_EQ(Voices().PlayingCount(), 0) << "freeing the sample stops all of its sounds";
}

// A playing sound reads the sample's data as it plays, so the data may only
// change once the sound has stopped.
TEST_F(ChannelTest, LockingAPlayingSampleStopsItsSoundUntilItIsUnlocked)
{
    CSoundSample* sample = LongSample();
    CSoundSample* other = LongSample();
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    const int otherChannel = FSOUND_PlaySound(FSOUND_FREE, other);
    ASSERT_GE(otherChannel, 0);

    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0;
    unsigned int length2 = 0;
    // Locking the whole sample stops both of its sounds. The count drops from 3 to 1, and the one
    // left is the other sample's.
    ASSERT_TRUE(FSOUND_Sample_Lock(sample, 0, 160000, &pointer1, &pointer2, &length1, &length2));
    EXPECT_EQ(Voices().PlayingCount(), 1);
    EXPECT_TRUE(Voices().IsPlaying(otherChannel)) << "another sample's sound plays on";
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
    ASSERT_TRUE(FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2));
    // After the unlock the sample plays again, but only as new sounds. The two stopped sounds do
    // not resume, so the count is 2: the other sample and this new sound.
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    EXPECT_EQ(Voices().PlayingCount(), 2);
    FSOUND_Sample_Free(sample);
    FSOUND_Sample_Free(other);
}

TEST_F(ChannelTest, AFailedLockLeavesTheSoundPlaying)
{
    CSoundSample* sample = LongSample();
    ASSERT_NE(sample, nullptr);
    const int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
    ASSERT_GE(channel, 0);
    void* pointer1 = nullptr;
    unsigned int length1 = 0;
    // 160002 bytes reach one word past the 160000 the sample holds. The lock fails, and the sound
    // started above goes on.
    EXPECT_FALSE(FSOUND_Sample_Lock(sample, 0, 160002, &pointer1, nullptr, &length1, nullptr));
    EXPECT_TRUE(Voices().IsPlaying(channel));
    FSOUND_Sample_Free(sample);
}

TEST_F(ChannelTest, PlaysOnAChosenChannelAndRefusesOnesThatDoNotExist)
{
    CSoundSample* sample = LongSample();
    ASSERT_NE(sample, nullptr);
    // A channel asked for by number is returned as is. Playing there again replaces the earlier
    // sound rather than adding one, so one sound plays.
    EXPECT_EQ(FSOUND_PlaySound(5, sample), 5);
    EXPECT_EQ(FSOUND_PlaySound(5, sample), 5) << "a busy channel is taken over";
    EXPECT_EQ(Voices().PlayingCount(), 1);
    // With 32 channels the numbers run 0 to 31, so 32 is out of range. A negative number other
    // than FSOUND_FREE is refused too.
    EXPECT_EQ(FSOUND_PlaySound(32, sample), -1);
    EXPECT_EQ(FSOUND_PlaySound(-2, sample), -1);
    FSOUND_Sample_Free(sample);
}

TEST_F(ChannelTest, StartingTwiceKeepsTheOpenOutput)
{
    // A second Init while the output is open succeeds and keeps its 32 channels. A buffer size of
    // 200 is accepted, but 0 is refused.
    EXPECT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS));
    EXPECT_TRUE(FSOUND_SetBufferSize(200));
    EXPECT_FALSE(FSOUND_SetBufferSize(0));
    EXPECT_EQ(Voices().ChannelCount(), 32);
}

struct AllocCase {
    const char* name;
    int frames;
    unsigned int mode;
    int rate;
};

// Printing only the name makes gtest show the case's name in failure messages instead of the
// struct's bytes.
std::ostream& operator<<(std::ostream& out, const AllocCase& c)
{
    return out << c.name;
}

class AllocRefusalTest : public ChannelTest, public ::testing::WithParamInterface<AllocCase> {};

TEST_P(AllocRefusalTest, GivesNoSample)
{
    const AllocCase& c = GetParam();
    EXPECT_EQ(FSOUND_Sample_Alloc(0, c.frames, c.mode, c.rate, 255, 128, 255), nullptr);
}

// For tooLargeToLockInOnePiece, INT_MAX / 4 + 1 is 536870912 stereo frames. At 4 bytes each that
// is 2147483648 bytes, one more than an int byte count can hold.
const AllocCase kAllocRefusals[] = {
    {"zeroLength", 0, kMono, 22050},
    {"negativeLength", -1, kMono, 22050},
    {"zeroRate", 100, kMono, 0},
    {"negativeRate", 100, kStereo, -44100},
    {"eightBit", 100, FSOUND_SIGNED | FSOUND_MONO, 22050},
    {"unsigned", 100, FSOUND_16BITS | FSOUND_MONO, 22050},
    {"monoAndStereo", 100, kMono | FSOUND_STEREO, 22050},
    {"neitherMonoNorStereo", 100, FSOUND_16BITS | FSOUND_SIGNED, 22050},
    {"unknownModeBit", 100, kMono | 0x2, 22050},
    {"tooLargeToLockInOnePiece", INT_MAX / 4 + 1, kStereo, 44100},
};

// Each case's name becomes its test name, so every name must be unique and a valid gtest
// identifier.
INSTANTIATE_TEST_SUITE_P(Cases, AllocRefusalTest, ::testing::ValuesIn(kAllocRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

struct LockCase {
    const char* name;
    int offset;
    int bytes;
};

std::ostream& operator<<(std::ostream& out, const LockCase& c)
{
    return out << c.name;
}

class LockRefusalTest : public ChannelTest, public ::testing::WithParamInterface<LockCase> {};

// A stereo sample of 100 frames has 400 bytes.
TEST_P(LockRefusalTest, LocksNothing)
{
    // Each refusal case checks a bound. 402 bytes exceed the 400 bytes. Offset 2 plus 400 bytes
    // runs to 402. INT_MAX plus INT_MAX overflows an int sum. Then there are a negative offset,
    // zero bytes and negative bytes.
    CSoundSample* sample = FSOUND_Sample_Alloc(0, 100, kStereo, 44100, 255, 128, 255);
    ASSERT_NE(sample, nullptr);
    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0;
    unsigned int length2 = 0;
    EXPECT_FALSE(FSOUND_Sample_Lock(sample, GetParam().offset, GetParam().bytes, &pointer1,
                                    &pointer2, &length1, &length2));
    // A refused lock leaves the out pointer as it was, null here.
    EXPECT_EQ(pointer1, nullptr);
    // A new allocation plays only after a successful lock and unlock. A failed lock does not count
    // as one, so the sample still refuses to play.
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
    FSOUND_Sample_Free(sample);
}

const LockCase kLockRefusals[] = {
    {"largerThanTheSample", 0, 402},
    {"runsPastTheEnd", 2, 400},
    {"endsFarBeyond", INT_MAX, INT_MAX},
    {"negativeOffset", -2, 2},
    {"zeroBytes", 0, 0},
    {"negativeBytes", 0, -4},
};

INSTANTIATE_TEST_SUITE_P(Cases, LockRefusalTest, ::testing::ValuesIn(kLockRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelTest, NullSamplesAndOutPointersAreRefused)
{
    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0;
    unsigned int length2 = 0;
    // Null samples are refused by lock, unlock and play, and freeing null must not fail.
    EXPECT_FALSE(FSOUND_Sample_Lock(nullptr, 0, 2, &pointer1, &pointer2, &length1, &length2));
    EXPECT_FALSE(FSOUND_Sample_Unlock(nullptr, pointer1, pointer2, length1, length2));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
    FSOUND_Sample_Free(nullptr);

    // Ten mono frames are 20 bytes, so a lock of 20 bytes is in range. The two refusals that
    // follow come only from the null out pointers.
    CSoundSample* sample = FSOUND_Sample_Alloc(0, 10, kMono, 22050, 255, 128, 255);
    ASSERT_NE(sample, nullptr);
    EXPECT_FALSE(FSOUND_Sample_Lock(sample, 0, 20, nullptr, &pointer2, &length1, &length2));
    EXPECT_FALSE(FSOUND_Sample_Lock(sample, 0, 20, &pointer1, &pointer2, nullptr, &length2));
    FSOUND_Sample_Free(sample);
}

TEST_F(ChannelTest, LockHandsOutOnePieceAndUnlockWantsItBack)
{
    CSoundSample* sample = FSOUND_Sample_Alloc(0, 100, kMono, 22050, 255, 128, 255);
    ASSERT_NE(sample, nullptr);
    // An unlock with no lock before it fails.
    EXPECT_FALSE(FSOUND_Sample_Unlock(sample, nullptr, nullptr, 0, 0)) << "not locked";

    void* pointer1 = nullptr;
    // The second piece's pointer and length start non-zero. This shows that the lock itself clears
    // them when it hands out the whole range as one piece.
    void* pointer2 = reinterpret_cast<void*>(1);
    unsigned int length1 = 0;
    unsigned int length2 = 7;
    // One hundred mono 16-bit frames are 200 bytes, the whole sample.
    ASSERT_TRUE(FSOUND_Sample_Lock(sample, 0, 200, &pointer1, &pointer2, &length1, &length2));
    ASSERT_NE(pointer1, nullptr);
    EXPECT_EQ(length1, 200u);
    EXPECT_EQ(pointer2, nullptr);
    EXPECT_EQ(length2, 0u);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1) << "a locked sample does not play";

    auto* bytes = static_cast<unsigned char*>(pointer1);
    // The unlock must get back exactly what the lock gave. A moved pointer, a shorter length or a
    // second piece is each refused, and the sample stays locked, as the unlock after them shows.
    EXPECT_FALSE(FSOUND_Sample_Unlock(sample, bytes + 2, pointer2, length1, length2));
    EXPECT_FALSE(FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1 - 2, length2));
    EXPECT_FALSE(FSOUND_Sample_Unlock(sample, pointer1, bytes, length1, 2));
    EXPECT_TRUE(FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2));
    // The first successful unlock ends the lock, so a repeat with the same arguments fails.
    EXPECT_FALSE(FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2))
        << "unlocked twice";
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    FSOUND_Sample_Free(sample);
}

struct RateCase {
    const char* name;
    int frames;
    int rate;
    bool plays;
};

std::ostream& operator<<(std::ostream& out, const RateCase& c)
{
    return out << c.name;
}

class RateEdgeTest : public ChannelTest, public ::testing::WithParamInterface<RateCase> {};

// Rates come from the disk, so any positive one may arrive: a sound is made
// when there is one to make, and otherwise the unlock fails.
TEST_P(RateEdgeTest, PlaysOrFailsToUnlock)
{
    const RateCase& c = GetParam();
    // When the rate leaves nothing to play, LoadSample returns null. Freeing that null result
    // below is allowed.
    CSoundSample* sample = LoadSample(std::vector<int16_t>(c.frames, 1000), 1, c.rate);
    EXPECT_EQ(sample != nullptr, c.plays);
    if (sample != nullptr) {
        EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    }
    FSOUND_Sample_Free(sample);
}

const RateCase kRateEdges[] = {
    {"oneHertz", 4, 1, true},
    {"shorterThanAnOutputFrame", 1, 200000, false},
    {"beyondWhatCanBeResampled", 1000, INT_MAX, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, RateEdgeTest, ::testing::ValuesIn(kRateEdges),
                         [](const auto& info) { return std::string(info.param.name); });

// Small samples and large ones come from different memory; both must read as
// silence wherever the caller writes nothing, and take writes at both ends.
TEST_F(ChannelTest, AnAllocatedSampleIsSilentUntilWritten)
{
    // 524287 and 524288 frames are 2097148 and 2097152 bytes, one frame either side of a power of
    // two. 1 and 1000003 give odd extremes.
    for (const int frames : {1, 100, 524287, 524288, 1000003}) {
        SCOPED_TRACE(frames);
        CSoundSample* sample = FSOUND_Sample_Alloc(0, frames, kStereo, 44100, 255, 128, 255);
        ASSERT_NE(sample, nullptr);
        void* pointer1 = nullptr;
        void* pointer2 = nullptr;
        unsigned int length1 = 0;
        unsigned int length2 = 0;
        ASSERT_TRUE(
            FSOUND_Sample_Lock(sample, 0, frames * 4, &pointer1, &pointer2, &length1, &length2));
        auto* bytes = static_cast<unsigned char*>(pointer1);
        // Every byte handed out by the lock must be zero before any write.
        EXPECT_EQ(std::count(bytes, bytes + length1, 0), static_cast<std::ptrdiff_t>(length1));
        // Writing the first and last byte checks that the whole locked length is usable memory.
        bytes[0] = 1;
        bytes[length1 - 1] = 1;
        EXPECT_TRUE(FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2));
        FSOUND_Sample_Free(sample);
    }
}

// Allocation alone leaves the sample unplayable until a lock and unlock.
TEST_F(ChannelTest, AnAllocatedSampleNeverUnlockedDoesNotPlay)
{
    CSoundSample* sample = FSOUND_Sample_Alloc(0, 100, kMono, 22050, 255, 128, 255);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
    FSOUND_Sample_Free(sample);
}

TEST_F(ChannelTest, ASampleMustBeUnlockedAgainAfterTheOutputReopens)
{
    CSoundSample* sample = LongSample();
    ASSERT_NE(sample, nullptr);
    // Closing the output makes play fail, and a later Init does not restore the sample. It plays
    // again only after a fresh lock and unlock of its whole 160000 bytes.
    CloseSoundOutput();
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1) << "output closed";
    ASSERT_TRUE(FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS));
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1) << "made for the earlier output";

    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0;
    unsigned int length2 = 0;
    ASSERT_TRUE(FSOUND_Sample_Lock(sample, 0, 160000, &pointer1, &pointer2, &length1, &length2));
    ASSERT_TRUE(FSOUND_Sample_Unlock(sample, pointer1, pointer2, length1, length2));
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    FSOUND_Sample_Free(sample);
}

// Whether a sample sounds: only while one of its channels plays it, not
// after it was stopped by a lock, and never for null.
TEST_F(ChannelTest, ASampleSoundsOnlyWhileAChannelPlaysIt)
{
    CSoundSample* playing = LongSample();
    CSoundSample* silent = LongSample();
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(silent, nullptr);
    // The sample is not playing before it is started, and a sample that was never started is not
    // playing either.
    EXPECT_FALSE(FSOUND_Sample_IsPlaying(playing));
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, playing), 0);
    EXPECT_TRUE(FSOUND_Sample_IsPlaying(playing));
    EXPECT_FALSE(FSOUND_Sample_IsPlaying(silent));
    EXPECT_FALSE(FSOUND_Sample_IsPlaying(nullptr));

    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0, length2 = 0;
    // A lock of only 2 bytes still stops the sample's sound.
    ASSERT_TRUE(FSOUND_Sample_Lock(playing, 0, 2, &pointer1, &pointer2, &length1, &length2));
    EXPECT_FALSE(FSOUND_Sample_IsPlaying(playing));
    // A sample can be freed while it is still locked.
    FSOUND_Sample_Free(playing);
    FSOUND_Sample_Free(silent);
}

// The frames a sample holds, as they were written, for anyone who shows them;
// not while a lock may change them.
TEST_F(ChannelTest, PeekingShowsTheFramesAsWritten)
{
    // Six words across two channels make three stereo frames. PeekFrames reports 3 frames of 2
    // channels and the words in the order they were loaded.
    const std::vector<int16_t> frames = {1, -2, 3, -4, 5, -6};
    CSoundSample* sample = LoadSample(frames, 2, 22050);
    ASSERT_NE(sample, nullptr);
    const int16_t* words = nullptr;
    int count = 0, channels = 0;
    ASSERT_TRUE(FSOUND_Sample_PeekFrames(sample, &words, &count, &channels));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(std::vector<int16_t>(words, words + 6), frames);

    void* pointer1 = nullptr;
    void* pointer2 = nullptr;
    unsigned int length1 = 0, length2 = 0;
    // While the first frame is locked, peeking is refused. The sample is then freed without an
    // unlock.
    ASSERT_TRUE(FSOUND_Sample_Lock(sample, 0, 4, &pointer1, &pointer2, &length1, &length2));
    EXPECT_FALSE(FSOUND_Sample_PeekFrames(sample, &words, &count, &channels));
    EXPECT_FALSE(FSOUND_Sample_PeekFrames(nullptr, &words, &count, &channels));
    FSOUND_Sample_Free(sample);
}

}  // namespace
