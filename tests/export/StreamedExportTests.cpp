// The export reads each sample file a piece at a time and writes the words as
// they come (CSampleFileReader, WriteSampleFileWave); saving a sample loads
// its files whole (SaveSampleAsWave). For every sample, and every pair, of
// every test disk both write the same bytes, and the reader holds no more
// than one piece of a file however long it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/SampleFileReader.h"
#include "disk/SampleFileWave.h"
#include "tests/export/ExportImages.h"
#include "tests/support/WaveReadBack.h"
#include "wave/RiffStream.h"

namespace {

using namespace export_images;

// What a reader may hold at most: about 1 MB, less than a long file.
constexpr size_t kMostBufferBytes = 1100000;

// Where the file at the cursor lies.
akai::FileLocation Located(const CAkaiDisk& disk)
{
    akai::FileLocation location;
    EXPECT_TRUE(disk.LocateCurrentFile(location));
    return location;
}

class StreamedExport : public ::testing::TestWithParam<const char*> {};

TEST_P(StreamedExport, WritesWhatSavingTheSampleWrites)
{
    auto disk = OpenAt(GetParam(), 0);
    ScratchDir dir;
    const std::string streamedPath = dir.File("streamed.wav");
    const std::string wholePath = dir.File("whole.wav");
    const auto form = CAkaiDisk::WaveForm::WithSamplerChunk;
    int compared = 0;
    for (int index = 0; disk->m_files.Select(index); ++index) {
        if (!disk->m_files.IsSample())
            continue;
        for (const int channels : {1, 2}) {
            ASSERT_EQ(disk->m_files.Select(index), 1);
            const bool stereo = channels == 2;
            if (stereo && !disk->IsStereoSample())
                continue;
            SCOPED_TRACE(std::string(disk->m_files.GetName()) + (stereo ? ", stereo" : ", mono"));
            akai::FileLocation left = Located(*disk);
            akai::FileLocation right;
            if (stereo) {
                disk->SelectLeftChannel();
                left = Located(*disk);
                disk->SelectRightChannel();
                right = Located(*disk);
            }
            std::vector<uint8_t> leftBuffer;
            std::vector<uint8_t> rightBuffer;
            CSampleFileReader leftReader(*disk, left, leftBuffer);
            CSampleFileReader rightReader(*disk, right, rightBuffer);
            ASSERT_TRUE(leftReader.Start());
            ASSERT_TRUE(!stereo || rightReader.Start());
            const int streamed =
                WriteSampleFileWave(streamedPath.c_str(), leftReader,
                                    stereo ? &rightReader : nullptr, form, FileRiffFiles());

            ASSERT_EQ(disk->m_files.Select(index), 1);
            const int whole = disk->SaveSampleAsWave(wholePath.c_str(), channels, form);
            EXPECT_EQ(streamed, whole);
            if (streamed == 1 && whole == 1)
                EXPECT_EQ(ReadFileBytes(streamedPath), ReadFileBytes(wholePath));
            EXPECT_LE(leftBuffer.size(), kMostBufferBytes);
            EXPECT_LE(rightBuffer.size(), kMostBufferBytes);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Disks, StreamedExport,
                         ::testing::Values(kDisk512, kDisk2048, kLoopDisk, kLongHeaderDisk,
                                           kPieces512, kPieces2048),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
