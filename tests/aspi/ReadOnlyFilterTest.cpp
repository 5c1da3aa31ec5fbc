// What the read-only filter lets through, one case per line.
#include <gtest/gtest.h>

#include <cstring>

#include "aspi/ReadOnlyFilter.h"

using namespace aspi;

namespace {

// Each row gives a request's opcode, CDB length and SRB flags, and whether IsReadOnlyCommand
// should accept it; the name also becomes the test's name.
struct FilterCase {
    const char* name;
    uint8_t opcode;
    uint8_t cdbLength;
    uint8_t flags;
    bool accepted;
};

// In this table the accepted rows are INQUIRY (0x12, 6 bytes), READ CAPACITY (0x25, 10) and
// READ(10) (0x28, 10) with SRB_DIR_IN and no SRB_DIR_OUT, with or without event or posting flags.
// The same opcodes are refused with a different CDB length, no direction, data-out or both
// directions, and so are commands that move no data (TEST UNIT READY) or read by another opcode
// (READ(12)).
const FilterCase kShapes[] = {
    {"inquiry", 0x12, 6, SRB_DIR_IN | SRB_EVENT_NOTIFY, true},
    {"read_capacity", 0x25, 10, SRB_DIR_IN | SRB_EVENT_NOTIFY, true},
    {"read10", 0x28, 10, SRB_DIR_IN, true},
    {"read10_posting", 0x28, 10, SRB_DIR_IN | SRB_POSTING, true},
    {"write10", 0x2A, 10, SRB_DIR_IN | SRB_EVENT_NOTIFY, false},
    {"write6", 0x0A, 6, SRB_DIR_IN, false},
    {"format_unit", 0x04, 6, SRB_DIR_IN, false},
    {"test_unit_ready", 0x00, 6, SRB_DIR_IN, false},
    {"start_stop_unit", 0x1B, 6, SRB_DIR_IN, false},
    {"mode_select10", 0x55, 10, SRB_DIR_IN, false},
    {"read12", 0xA8, 12, SRB_DIR_IN, false},
    {"read10_data_out", 0x28, 10, SRB_DIR_OUT | SRB_EVENT_NOTIFY, false},
    {"read10_both_directions", 0x28, 10, SRB_DIR_IN | SRB_DIR_OUT, false},
    {"read10_no_direction", 0x28, 10, SRB_EVENT_NOTIFY, false},
    {"read10_short_cdb", 0x28, 6, SRB_DIR_IN, false},
    {"inquiry_long_cdb", 0x12, 10, SRB_DIR_IN, false},
    {"read10_cdb_of_sixteen", 0x28, 16, SRB_DIR_IN, false},
};

// GoogleTest calls this to print a failing parameter, so failures show the row's name instead of
// raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadOnlyShape : public testing::TestWithParam<FilterCase> {};

// Zeroes the whole request first, so the buffer pointer, its length and every CDB byte but the
// opcode start at 0.
SRB_ExecSCSICmd Request(uint8_t opcode, uint8_t cdbLength, uint8_t flags)
{
    SRB_ExecSCSICmd srb;
    std::memset(&srb, 0, sizeof(srb));
    srb.SRB_Cmd = SC_EXEC_SCSI_CMD;
    srb.SRB_Flags = flags;
    srb.SRB_CDBLen = cdbLength;
    srb.CDBByte[0] = opcode;
    return srb;
}

}  // namespace

TEST_P(ReadOnlyShape, AcceptsOnlyReadingDataInCommands)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(IsReadOnlyCommand(Request(c.opcode, c.cdbLength, c.flags)), c.accepted);
}

// GoogleTest accepts only letters, digits and underscores in generated names, so every name in the
// table must keep to those and be unique.
INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyShape, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<FilterCase>& info) {
                             return std::string(info.param.name);
                         });

// INQUIRY's allocation length comes from bytes 3 and 4: 0x01 and 128 give 256 + 128 = 384. READ
// CAPACITY gives 8 with its length bytes left at zero. READ(10) counts blocks in bytes 7 and 8, so
// only it needs the block length passed in.
TEST(ReadOnlyTransfer, LengthComesFromTheCommandBlock)
{
    SRB_ExecSCSICmd inquiry = Request(0x12, 6, SRB_DIR_IN);
    inquiry.CDBByte[4] = 128;
    EXPECT_EQ(TransferLengthOf(inquiry, 0), 128u);
    inquiry.CDBByte[3] = 0x01;  // allocation length is 16 bits wide
    EXPECT_EQ(TransferLengthOf(inquiry, 0), 384u);

    EXPECT_EQ(TransferLengthOf(Request(0x25, 10, SRB_DIR_IN), 0), 8u);

    SRB_ExecSCSICmd read = Request(0x28, 10, SRB_DIR_IN);
    read.CDBByte[7] = 0x01;
    read.CDBByte[8] = 0x02;
    // 0x0102 is 258 blocks, and 258 × 2048 = 528384 bytes.
    EXPECT_EQ(TransferLengthOf(read, 2048), 0x102u * 2048u);
    EXPECT_TRUE(NeedsBlockLength(read));
    EXPECT_FALSE(NeedsBlockLength(inquiry));
}

// The check goes by SRB_BufLen, so 512 fits even though the array behind the pointer holds 64. A
// length of zero fits, but any nonzero length with a null pointer does not.
TEST(ReadOnlyTransfer, MustFitTheCallersBuffer)
{
    uint8_t buffer[64];
    SRB_ExecSCSICmd srb = Request(0x28, 10, SRB_DIR_IN);
    srb.SRB_BufPointer = buffer;
    srb.SRB_BufLen = 512;
    EXPECT_TRUE(TransferFitsBuffer(512, srb));
    EXPECT_FALSE(TransferFitsBuffer(513, srb));
    EXPECT_TRUE(TransferFitsBuffer(0, srb));
    srb.SRB_BufPointer = nullptr;
    EXPECT_FALSE(TransferFitsBuffer(1, srb));
}
