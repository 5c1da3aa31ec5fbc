#include "platform/ByteOrder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Bytes with the high bit set in every position, so that a sign extension or
// a lost shift shows.
constexpr std::array<uint8_t, 4> kBytes = {0x81, 0xC2, 0xE3, 0xF4};

TEST(ByteOrderTest, ReadsEachWidthInItsOrder)
{
    EXPECT_EQ(byteorder::ReadLe16(kBytes.data()), 0xC281u);
    EXPECT_EQ(byteorder::ReadLe24(kBytes.data()), 0xE3C281u);
    EXPECT_EQ(byteorder::ReadLe32(kBytes.data()), 0xF4E3C281u);
    EXPECT_EQ(byteorder::ReadBe16(kBytes.data()), 0x81C2u);
    EXPECT_EQ(byteorder::ReadBe32(kBytes.data()), 0x81C2E3F4u);
}

TEST(ByteOrderTest, WritesBigEndianWhatItReadsBack)
{
    std::array<uint8_t, 6> bytes{};
    byteorder::WriteBe32(bytes.data() + 1, 0x81C2E3F4u);
    EXPECT_EQ(bytes, (std::array<uint8_t, 6>{0, 0x81, 0xC2, 0xE3, 0xF4, 0}));
    EXPECT_EQ(byteorder::ReadBe32(bytes.data() + 1), 0x81C2E3F4u);
}

}  // namespace
