/*
 * Decides from an SRB alone whether a command may reach a device, and how many bytes it moves to
 * the host. CdbLengthOfReadCommand is the one list of allowed opcodes, used here and by the
 * pass-through's Send.
 */
#include "aspi/ReadOnlyFilter.h"

#include "aspi/ScsiCommands.h"

namespace aspi {

uint8_t CdbLengthOfReadCommand(uint8_t opcode)
{
    switch (opcode) {
    case kOpInquiry:
        return 6;
    case kOpReadCapacity10:
    case kOpRead10:
        return 10;
    default:
        return 0;
    }
}

bool IsReadOnlyCommand(const SRB_ExecSCSICmd& srb)
{
    const uint8_t cdbLength = CdbLengthOfReadCommand(srb.CDBByte[0]);
    // A known opcode sent with a different command block length is refused, as is any direction
    // other than data-in alone.
    if (cdbLength == 0 || srb.SRB_CDBLen != cdbLength)
        return false;
    return (srb.SRB_Flags & SRB_DIR_IN) != 0 && (srb.SRB_Flags & SRB_DIR_OUT) == 0;
}

bool NeedsBlockLength(const SRB_ExecSCSICmd& srb)
{
    return srb.CDBByte[0] == kOpRead10;
}

uint64_t TransferLengthOf(const SRB_ExecSCSICmd& srb, uint32_t blockLength)
{
    const uint8_t* cdb = srb.CDBByte;
    switch (cdb[0]) {
    case kOpInquiry:
        return ReadBe16(cdb + 3);
    case kOpReadCapacity10:
        return kReadCapacityLength;
    case kOpRead10:
        // The 16-bit block count is read from byte 7. For example, 4 blocks of 2048 bytes give
        // 8192. The count is widened first, so a large product does not wrap in 32 bits.
        return static_cast<uint64_t>(ReadBe16(cdb + 7)) * blockLength;
    default:
        return 0;
    }
}

bool TransferFitsBuffer(uint64_t transfer, const SRB_ExecSCSICmd& srb)
{
    // A zero transfer needs no buffer, so a null pointer passes.
    if (transfer == 0)
        return true;
    return srb.SRB_BufPointer != nullptr && transfer <= srb.SRB_BufLen;
}

}  // namespace aspi
