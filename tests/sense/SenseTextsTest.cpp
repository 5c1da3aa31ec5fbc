#include "scsi/SenseTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

namespace {

struct SenseCase {
    uint8_t asc;
    uint8_t ascq;
    const char* text;
};

// Families, table entries at both ends and in between, the odd texts kept as
// they are, and pairs that nothing covers.
constexpr SenseCase kCases[] = {
    {0x00, 0x00, "No additional sense information"},
    {0x04, 0x01, "Logical unit is in process of becoming ready"},
    {0x28, 0x00, "Not ready to ready change, medium may have changed"},
    {0x3A, 0x00, "Medium not present"},
    {0x3F, 0x0F, "echo buffer (99-306) [proposed]"},
    {0x22, 0x00, "Illegal function (use 20 00, 24 00, or 26 00)"},
    {0x65, 0x00, "Tlpwrsomca e b k voltage fault"},
    {0x71, 0x00, "Decompression exception long algorithm id"},
    {0x5D, 0xFF, "Failure prediction threshold exceeded (false)"},
    {0x73, 0x06, "Rma/pma is full"},
    {0x40, 0x00, "Diagnostic failure on component 0"},
    {0x40, 0x81, "Diagnostic failure on component 129"},
    {0x40, 0xFF, "Diagnostic failure on component 255"},
    {0x4D, 0x00, "Tagged overlapped commands (queue tag 0)"},
    {0x4D, 0x05, "Tagged overlapped commands (queue tag 5)"},
    {0x70, 0x00, "Decompression exception short algorithm id of 0"},
    {0x70, 0xFF, "Decompression exception short algorithm id of 255"},
    {0x5D, 0x03, "Unknown Sense Code/Qualifier"},
    {0x00, 0x07, "Unknown Sense Code/Qualifier"},
    {0x23, 0x00, "Unknown Sense Code/Qualifier"},
    {0x56, 0x00, "Unknown Sense Code/Qualifier"},
    {0x74, 0x00, "Unknown Sense Code/Qualifier"},
    {0x73, 0x07, "Unknown Sense Code/Qualifier"},  // just past the last entry
    {0xFF, 0xFF, "Unknown Sense Code/Qualifier"},
};

TEST(SenseTextsTest, DescribesEachPair)
{
    for (const SenseCase& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << "ASC " << int{c.asc} << " ASCQ " << int{c.ascq});
        char buffer[80];
        std::memset(buffer, '?', sizeof buffer);
        EXPECT_STREQ(DescribeSense(c.asc, c.ascq, buffer), c.text);
    }
}

TEST(SenseTextsTest, OnlyTheFamiliesUseTheBuffer)
{
    char buffer[80];
    const char* formatted = DescribeSense(0x4D, 0x05, buffer);
    EXPECT_EQ(formatted, buffer);
    // A later fixed result does not depend on what the buffer holds now.
    const char* unknown = DescribeSense(0x23, 0x00, buffer);
    EXPECT_EQ(unknown, kUnknownSenseText);
    EXPECT_NE(DescribeSense(0x3A, 0x00, buffer), buffer);
    EXPECT_STREQ(buffer, "Tagged overlapped commands (queue tag 5)");
}

TEST(SenseTextsTest, LongestFormattedMessageFits)
{
    char buffer[80];
    EXPECT_EQ(std::strlen(DescribeSense(0x70, 0xFF, buffer)), 49u);
}

TEST(SenseTextsTest, TableHas449DistinctKeysInAscendingOrder)
{
    const auto table = SenseTextTable();
    ASSERT_EQ(table.size(), 449u);
    std::set<uint16_t> keys;
    for (size_t i = 0; i < table.size(); ++i) {
        keys.insert(table[i].key);
        if (i > 0) {
            EXPECT_LT(table[i - 1].key, table[i].key) << "at entry " << i;
        }
        ASSERT_NE(table[i].text, nullptr);
        EXPECT_NE(table[i].text[0], '\0');
    }
    EXPECT_EQ(keys.size(), 449u);
}

TEST(SenseTextsTest, EveryEntryIsFoundByItsKey)
{
    char buffer[80];
    for (const SenseText& entry : SenseTextTable()) {
        SCOPED_TRACE(::testing::Message() << std::hex << entry.key);
        EXPECT_EQ(DescribeSense(entry.key >> 8, entry.key & 0xFF, buffer), entry.text);
    }
}

// FNV-1a over every key (high byte first), text and terminating zero. Any
// change to a key or a single character of the table changes it.
TEST(SenseTextsTest, TableContentIsUnchanged)
{
    uint64_t hash = 0xcbf29ce484222325u;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001b3u;
    };
    for (const SenseText& entry : SenseTextTable()) {
        mix(static_cast<uint8_t>(entry.key >> 8));
        mix(static_cast<uint8_t>(entry.key & 0xFF));
        for (const char* c = entry.text; *c != '\0'; ++c)
            mix(static_cast<uint8_t>(*c));
        mix(0);
    }
    EXPECT_EQ(hash, 0x0005e8010e501eecu);
}

}  // namespace
