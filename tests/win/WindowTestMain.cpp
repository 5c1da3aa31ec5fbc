// The window's tests: the demo disk and the disk of known samples as the
// devices, every preview into one recording output.
// Nothing keeps the provider loaded between windows, so that images opened
// in a window reach it as they do in the program.
#include "win/NativeWindows.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "log/Log.h"
#include "platform/PathList.h"
#include "platform/ProviderImages.h"
#include "platform/TextWindows.h"
#include "sound/SoundLibrary.h"
#include "tests/support/FreshFolder.h"
#include "tests/support/SampleImages.h"
#include "tests/win/WindowDriver.h"
#include "tools/imagewriter/ImageBuilder.h"
#include "tools/make-demo/DemoDisk.h"

namespace {

RecordingOutput* g_recording = nullptr;

// Writes the images into a folder of their own, which is the working
// folder (and the log's) while the tests run, and names them for the
// provider in device order.
class ImagesEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        m_folder = MakeFreshFolder("qx-win-images-");
        ASSERT_FALSE(m_folder.empty());
        std::string list;
        for (const auto& [key, disk] :
             {std::pair{kDemoKey, demo::DemoDisk()}, std::pair{kSamplesKey, SampleDisk()}}) {
            imagewriter::DiskImage image;
            std::string error;
            ASSERT_TRUE(imagewriter::BuildImage(disk, image, &error)) << key << ": " << error;
            const std::string path = m_folder + "/" + key + ".img";
            ASSERT_TRUE(image.WriteFile(path)) << path;
            if (!list.empty())
                list += kPathListSeparator;
            list += path;
        }
        HandImageListToProvider(list);
        m_former = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(WideFromUtf8(m_folder)));
        LogInit("windows window tests");
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::current_path(m_former, ignored);
        std::filesystem::remove_all(std::filesystem::path(WideFromUtf8(m_folder)), ignored);
    }

private:
    std::string m_folder;
    std::filesystem::path m_former;
};

}  // namespace

RecordingOutput& Recording()
{
    return *g_recording;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    auto recording = std::make_unique<RecordingOutput>();
    g_recording = recording.get();
    UseSoundOutput(std::move(recording));
    if (!FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS))
        return 1;
    ::testing::AddGlobalTestEnvironment(new ImagesEnvironment);
    return RUN_ALL_TESTS();
}
