// The image list reaches the provider through its environment: what was
// handed last is what the provider's own reading (getenv) finds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

}  // namespace
