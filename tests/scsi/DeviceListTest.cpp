// The device list on its own: appending, the cursor and the empty list.
#include <gtest/gtest.h>

#include <cstring>

#include "scsi/DeviceList.h"

namespace {

// With no entries, Select fails with 0, there is no inquiry data, and each address getter answers
// -1.
TEST(DeviceListTest, EmptyListAnswersNothing)
{
    CDeviceList list;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.Select(0), 0);
    EXPECT_EQ(list.GetInquiryData(), nullptr);
    EXPECT_EQ(list.GetHostAdapter(), -1);
    EXPECT_EQ(list.GetTarget(), -1);
    EXPECT_EQ(list.GetLun(), -1);
}

// Add returns 1 and leaves the cursor on the entry it appended; a null inquiry pointer is stored
// as kInquiryBytes zeros, a real one is copied for kInquiryBytes bytes.
TEST(DeviceListTest, AddAppendsAndMovesTheCursorToTheNewEntry)
{
    CDeviceList list;
    uint8_t inquiry[64];
    for (int i = 0; i < 64; ++i)
        inquiry[i] = static_cast<uint8_t>(i + 1);
    ASSERT_EQ(list.Add(0, 3, 0, inquiry), 1);
    ASSERT_EQ(list.Add(1, 4, 2, nullptr), 1);

    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHostAdapter(), 1);
    EXPECT_EQ(list.GetTarget(), 4);
    EXPECT_EQ(list.GetLun(), 2);
    const uint8_t zeros[CDeviceList::kInquiryBytes] = {};
    EXPECT_EQ(std::memcmp(list.GetInquiryData(), zeros, sizeof zeros), 0);

    ASSERT_EQ(list.Select(0), 1);
    EXPECT_EQ(list.GetTarget(), 3);
    EXPECT_EQ(std::memcmp(list.GetInquiryData(), inquiry, CDeviceList::kInquiryBytes), 0);
}

struct SelectCase {
    int32_t index;
    int result;
    int32_t target;  // of the cursor afterwards
};

class DeviceListSelectTest : public ::testing::TestWithParam<SelectCase> {};

// Select counts from the head: a negative index lands on the first entry (target 10), and an index
// of 3 or more on a list of three fails with 0, leaving the cursor on the tail (target 12).
TEST_P(DeviceListSelectTest, StepsFromTheHeadButNotPastTheTail)
{
    CDeviceList list;
    for (int32_t target : {10, 11, 12})
        ASSERT_EQ(list.Add(0, target, 0, nullptr), 1);
    EXPECT_EQ(list.Select(GetParam().index), GetParam().result);
    EXPECT_EQ(list.GetTarget(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Indices, DeviceListSelectTest,
                         ::testing::Values(SelectCase{-1, 1, 10}, SelectCase{0, 1, 10},
                                           SelectCase{2, 1, 12}, SelectCase{3, 0, 12},
                                           SelectCase{5, 0, 12}));

// Two hundred thousand entries are destroyed at reset; a list freed by one call per node in depth
// could exhaust the stack here.
TEST(DeviceListTest, ALongListIsFreedWithoutDeepRecursion)
{
    auto list = std::make_unique<CDeviceList>();
    for (int i = 0; i < 200000; ++i)
        ASSERT_EQ(list->Add(i / 112, i / 7 % 16, i % 7, nullptr), 1);
    EXPECT_EQ(list->GetCount(), 200000);
    list.reset();
}

}  // namespace
