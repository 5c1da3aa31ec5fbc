#include "platform/Memory.h"

#include <gtest/gtest.h>
#include <sys/sysinfo.h>

namespace {

TEST(MemoryTest, TotalPhysicalMemoryIsTheMachinesInBytes)
{
    struct sysinfo info {};
    ASSERT_EQ(sysinfo(&info), 0);
    const uint64_t expected = static_cast<uint64_t>(info.totalram) * info.mem_unit;
    const uint64_t total = GetTotalPhysicalMemory();
    EXPECT_GT(total, 0u);
    // Two ways of asking the kernel; they agree up to the pages it keeps back.
    EXPECT_NEAR(static_cast<double>(total), static_cast<double>(expected), expected * 0.05);
}

}  // namespace
