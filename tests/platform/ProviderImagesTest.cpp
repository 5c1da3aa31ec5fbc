// The image list reaches the provider through its environment: what was
// handed last is what the provider's own reading (getenv) finds; the list
// holds absolute paths and only those it can carry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProviderImages.h"

namespace {

TEST(ProviderImagesTest, TheProviderFindsTheListHandedLast)
{
    HandImageListToProvider("/disks/old.img");
    const std::string list = "/disks/one.img:/disks/\xC3\xA9t\xC3\xA9 two.iso";
    HandImageListToProvider(list);
    ASSERT_NE(std::getenv("WNASPI32_IMAGES"), nullptr);
    EXPECT_EQ(std::string(std::getenv("WNASPI32_IMAGES")), list);
    EXPECT_EQ(ImageListForProvider(), list);

    HandImageListToProvider("");
    EXPECT_EQ(ImageListForProvider(), "");
    unsetenv("WNASPI32_IMAGES");
    EXPECT_EQ(ImageListForProvider(), "") << "no list at all";
}

TEST(ProviderImagesTest, TheListHoldsAbsolutePathsAndRefusesWhatItCannotCarry)
{
    std::vector<std::string> refused;
    const std::string list =
        ImageListOf({"/data/disk one.img", "/data/a:b.img", "", "/data/../cd.iso"}, &refused);
    EXPECT_EQ(list, "/data/disk one.img:/cd.iso");
    EXPECT_EQ(refused, (std::vector<std::string>{"/data/a:b.img", ""}));
}

TEST(ProviderImagesTest, RelativePathsAreMadeAbsolute)
{
    std::vector<std::string> refused;
    const std::string list = ImageListOf({"disk.img"}, &refused);
    EXPECT_EQ(list, (std::filesystem::current_path() / "disk.img").string());
    EXPECT_TRUE(refused.empty());
}

TEST(ProviderImagesTest, AListSplitsIntoItsPathsWithoutEmptyOnes)
{
    EXPECT_EQ(SplitPathList(nullptr), std::vector<std::string>{});
    EXPECT_EQ(SplitPathList(""), std::vector<std::string>{});
    EXPECT_EQ(SplitPathList("/a.img::b.iso:"), (std::vector<std::string>{"/a.img", "b.iso"}));
}

}  // namespace
