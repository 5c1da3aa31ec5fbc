#include "scsi/SenseCategory.h"

#include <gtest/gtest.h>

namespace {

struct CategoryCase {
    uint16_t ascAscq;
    SenseCategory category;
};

// The three codes that pass by themselves, their neighbours that do not, and
// the reset under any qualifier.
constexpr CategoryCase kCases[] = {
    {0x0401, SenseCategory::BecomingReady}, {0x0400, SenseCategory::Other},
    {0x0402, SenseCategory::Other},         {0x2800, SenseCategory::MediumChanged},
    {0x2801, SenseCategory::Other},         {0x2900, SenseCategory::Reset},
    {0x2902, SenseCategory::Reset},         {0x29FF, SenseCategory::Reset},
    {0x2A00, SenseCategory::Other},         {0x3A00, SenseCategory::Other},
    {0x0000, SenseCategory::Other},         {0x0129, SenseCategory::Other},
};

TEST(SenseCategoryTest, SortsEachCode)
{
    for (const CategoryCase& c : kCases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.ascAscq);
        EXPECT_EQ(CategoryOfSense(c.ascAscq), c.category);
    }
}

}  // namespace
