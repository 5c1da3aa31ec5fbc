// A real device that takes no bytes: /dev/full opens and seeks fine but fails
// every write with ENOSPC. The headers and the first samples land in the
// stream's buffer; the sample or frame that finds the buffer full makes the
// stream hand the buffer to the device, and that call is the one that fails.
#include "wave/WaveFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>

#include "wave/RiffStream.h"

namespace {

struct FullDeviceCase {
    uint16_t channels;
    size_t bytesPerCall;
};

void PrintTo(const FullDeviceCase& c, std::ostream* out)
{
    *out << c.channels << " channels, " << c.bytesPerCall << " bytes per call";
}

class FullDevice : public ::testing::TestWithParam<FullDeviceCase> {};

TEST_P(FullDevice, TheWriteThatReachesTheDeviceFails)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/full";
    const FullDeviceCase c = GetParam();
    const size_t failing = (RIFF_STREAM_BUFFER_SIZE - 44) / c.bytesPerCall;

    CWaveFile wave;
    ASSERT_EQ(wave.Create("/dev/full", 44100, 16, c.channels), RIFF_OK);
    for (size_t i = 0; i < failing; ++i) {
        const int code = c.channels == 1 ? wave.WriteSample(1) : wave.WriteFrame(1, 2);
        ASSERT_EQ(code, RIFF_OK) << "call " << i << " still fits in the buffer";
    }
    EXPECT_EQ(c.channels == 1 ? wave.WriteSample(1) : wave.WriteFrame(1, 2), RIFF_ERR_FILE);
    // The buffer's bytes are lost: nothing written after them may succeed.
    EXPECT_EQ(c.channels == 1 ? wave.WriteSample(1) : wave.WriteFrame(1, 2), RIFF_ERR_FILE);
    EXPECT_EQ(wave.Finish(), RIFF_ERR_FILE);
}

INSTANTIATE_TEST_SUITE_P(Channels, FullDevice,
                         ::testing::Values(FullDeviceCase{1, 2}, FullDeviceCase{2, 4}),
                         [](const auto& info) {
                             return info.param.channels == 1 ? "mono" : "stereo";
                         });

}  // namespace
