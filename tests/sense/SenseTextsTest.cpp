/*
 * Checks DescribeSense, which turns an ASC and ASCQ pair into text in one of three ways. A pair
 * can take a fixed text from SenseTextTable, whose keys hold the ASC in the high byte and the ASCQ
 * in the low byte. The families 0x40, 0x4D and 0x70 get a text formatted into the caller's buffer
 * with the ASCQ as a decimal number, and a pair nothing covers gets kUnknownSenseText. The table
 * tests check the key order the lookup relies on and that each entry is reached through
 * DescribeSense.
 */
#include "scsi/SenseTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct SenseCase {
    uint8_t asc;
    uint8_t ascq;
    // Compared with EXPECT_STREQ, so the result may be either the buffer or a fixed string.
    const char* text;
};

// Families, table entries at both ends and spread across every ASC range in
// between, the odd texts kept as they are, and pairs that nothing covers.
constexpr SenseCase kCases[] = {
    {0x00, 0x00, "No additional sense information"},
    {0x04, 0x01, "Logical unit is in process of becoming ready"},
    {0x04, 0x03, "Logical unit not ready, manual intervention required"},
    {0x0C, 0x01, "Write error - recovered with auto reallocation"},
    {0x11, 0x0E, "Cannot decompress using declared algorithm"},
    {0x17, 0x04, "Recovered data with retries and/or circ applied"},
    {0x1F, 0x00, "Partial defect list transfer"},
    {0x27, 0x00, "Write protected"},
    {0x2C, 0x03, "Current program area is not empty"},
    {0x35, 0x04, "Enclosure services transfer refused"},
    {0x3B, 0x0C, "Position past beginning of medium"},
    {0x3F, 0x09, "Spare deleted"},
    {0x4E, 0x00, "Overlapped commands attempted"},
    {0x5B, 0x02, "Log counter at maximum"},
    {0x5D, 0x24, "Controller impending failure too many block reassigns"},
    {0x5D, 0x43, "Servo impending failure seek error rate too high"},
    {0x5D, 0x62, "Firmware impending failure data error rate too high"},
    {0x61, 0x02, "Out of focus"},
    {0x6A, 0x00, "Informational, refer to log"},
    {0x73, 0x05, "Program memory area is full"},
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
        // Every pair runs inside one test, so the trace names the failing pair in hex.
        SCOPED_TRACE(::testing::Message()
                     << std::hex << "ASC " << int{c.asc} << " ASCQ " << int{c.ascq});
        char buffer[80];
        // The '?' fill makes a formatted text without its terminating zero fail the comparison
        // instead of passing by chance.
        std::memset(buffer, '?', sizeof buffer);
        EXPECT_STREQ(DescribeSense(c.asc, c.ascq, buffer), c.text);
    }
}

// A formatted result is the buffer itself; fixed and unknown results are other pointers, and the
// buffer still holds the earlier 0x4D text afterwards.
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
    // 0x70 with ASCQ 255 gives the longest of the three family texts, 49 characters plus the
    // terminator, well within 80 bytes.
    EXPECT_EQ(std::strlen(DescribeSense(0x70, 0xFF, buffer)), 49u);
}

// The lookup searches by halves: every key once, in ascending order.
TEST(SenseTextsTest, TableKeysStrictlyAscend)
{
    const auto table = SenseTextTable();
    ASSERT_FALSE(table.empty());
    // Strictly ascending keys also mean that no key appears twice; each text must be non-null and
    // non-empty.
    for (size_t i = 0; i < table.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(table[i - 1].key, table[i].key) << "at entry " << i;
        }
        ASSERT_NE(table[i].text, nullptr);
        EXPECT_NE(table[i].text[0], '\0');
    }
}

TEST(SenseTextsTest, EveryEntryIsFoundByItsKey)
{
    char buffer[80];
    for (const SenseText& entry : SenseTextTable()) {
        SCOPED_TRACE(::testing::Message() << std::hex << entry.key);
        // Splitting the key back into ASC (high byte) and ASCQ (low byte) must return the table's
        // own text pointer, not just an equal string.
        EXPECT_EQ(DescribeSense(entry.key >> 8, entry.key & 0xFF, buffer), entry.text);
    }
}

}  // namespace
