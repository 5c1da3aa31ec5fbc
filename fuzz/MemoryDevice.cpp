/*
 * Answers ASPI requests from one buffer, which file-level globals hold together with two counters
 * that MemoryDeviceLoad resets. SendASPI32Command handles the adapter inquiry and the device-type
 * query itself and passes SCSI commands to Execute. Execute answers INQUIRY without counting it
 * and counts READ CAPACITY(10) and READ(10). It fails the configured run of those two with the
 * chosen sense, and it refuses every other opcode with sense key 5.
 */
#include "fuzz/MemoryDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"
#include "scsi/AspiRecords.h"

namespace {

constexpr uint8_t kTargets = 8;

MemoryDeviceSetup g_setup{};
uint64_t g_commands = 0;
uint64_t g_bytesServed = 0;

uint64_t BlockCount()
{
    if (g_setup.blockLength == 0)
        return 0;
    // Rounds up so that a trailing partial block counts: 1000 bytes at 512 per block give 2
    // blocks, and Read10 pads the second with zeros.
    return (g_setup.size + g_setup.blockLength - 1) / g_setup.blockLength;
}

// Builds fixed-format sense (response code 0x70, additional length SENSE_LEN - 8) and copies no
// more than the caller's sense buffer holds. The target status is set to CHECK CONDITION (0x02)
// and the request to SS_ERR.
uint8_t CheckCondition(SRB_ExecSCSICmd* srb, uint8_t key, uint8_t asc, uint8_t ascq)
{
    uint8_t sense[SENSE_LEN] = {};
    sense[0] = 0x70;
    sense[2] = key;
    sense[7] = SENSE_LEN - 8;
    sense[12] = asc;
    sense[13] = ascq;
    std::memcpy(srb->SenseArea, sense, std::min<size_t>(srb->SRB_SenseLen, SENSE_LEN));
    srb->SRB_TargStat = 0x02;
    return srb->SRB_Status = SS_ERR;
}

uint8_t Inquiry(SRB_ExecSCSICmd* srb)
{
    uint8_t data[36] = {};
    data[1] = 0x80;  // removable
    data[4] = 31;
    std::memcpy(data + 8, "MEMORY  ", 8);
    std::memcpy(data + 16, "FUZZ DISK       ", 16);
    std::memcpy(data + 32, "1.0 ", 4);
    std::memcpy(srb->SRB_BufPointer, data, std::min<size_t>(srb->SRB_BufLen, sizeof data));
    return srb->SRB_Status = SS_COMP;
}

uint8_t ReadCapacity(SRB_ExecSCSICmd* srb)
{
    if (srb->SRB_BufLen < 8)
        return CheckCondition(srb, 5, 0x24, 0);
    const uint64_t blocks = BlockCount();
    // READ CAPACITY reports the address of the last block, not the count, so an empty device and a
    // one-block device both report 0.
    const uint32_t last = blocks == 0 ? 0 : static_cast<uint32_t>(blocks - 1);
    const uint32_t length = g_setup.blockLength;
    const uint8_t data[8] = {static_cast<uint8_t>(last >> 24),   static_cast<uint8_t>(last >> 16),
                             static_cast<uint8_t>(last >> 8),    static_cast<uint8_t>(last),
                             static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                             static_cast<uint8_t>(length >> 8),  static_cast<uint8_t>(length)};
    std::memcpy(srb->SRB_BufPointer, data, 8);
    return srb->SRB_Status = SS_COMP;
}

uint8_t Read10(SRB_ExecSCSICmd* srb)
{
    const uint8_t* cdb = srb->CDBByte;
    const uint64_t lba = byteorder::ReadBe32(cdb + 2);
    const uint64_t count = byteorder::ReadBe16(cdb + 7);
    const uint64_t length = g_setup.blockLength;
    // The buffer size is checked before the range. The 64-bit product of a 16-bit count and a
    // 32-bit length cannot wrap.
    if (length == 0 || count * length > srb->SRB_BufLen)
        return CheckCondition(srb, 5, 0x24, 0);
    if (lba + count > BlockCount())
        return CheckCondition(srb, 5, 0x21, 0);
    const uint64_t offset = lba * length;
    const uint64_t wanted = count * length;
    // Because lba + count never passes the rounded-up block count, the part beyond the buffer is
    // always less than one block, and that part is zero-filled.
    const uint64_t present = offset < g_setup.size ? std::min(wanted, g_setup.size - offset) : 0;
    if (present > 0)
        std::memcpy(srb->SRB_BufPointer, g_setup.bytes + offset, present);
    std::memset(srb->SRB_BufPointer + present, 0, wanted - present);
    g_bytesServed += wanted;
    return srb->SRB_Status = SS_COMP;
}

uint8_t Execute(SRB_ExecSCSICmd* srb)
{
    if (srb->SRB_HaId != 0)
        return srb->SRB_Status = SS_INVALID_HA;
    if (srb->SRB_Target != 0 || srb->SRB_Lun != 0)
        return srb->SRB_Status = SS_NO_DEVICE;
    const uint8_t opcode = srb->CDBByte[0];
    if (opcode == kOpInquiry)
        return Inquiry(srb);
    if (opcode != kOpReadCapacity10 && opcode != kOpRead10)
        return CheckCondition(srb, 5, 0x20, 0);

    // Only these two opcodes are counted, so failCommand numbers them from 1 whatever INQUIRYs
    // came first. For example, failCommand 3 with failTimes 2 fails the third and fourth counted
    // commands.
    ++g_commands;
    if (g_setup.failCommand != 0 && g_commands >= g_setup.failCommand &&
        g_commands < uint64_t{g_setup.failCommand} + g_setup.failTimes)
        return CheckCondition(srb, g_setup.senseKey, g_setup.asc, g_setup.ascq);
    return opcode == kOpReadCapacity10 ? ReadCapacity(srb) : Read10(srb);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t GetASPI32SupportInfo()
{
    return (uint32_t{SS_COMP} << 8) | 1;
}

__attribute__((visibility("default"))) uint32_t SendASPI32Command(void* request)
{
    auto* header = static_cast<SRB_Header*>(request);
    switch (header->SRB_Cmd) {
    case SC_HA_INQUIRY: {
        auto* inquiry = static_cast<SRB_HAInquiry*>(request);
        if (inquiry->SRB_HaId != 0)
            return inquiry->SRB_Status = SS_INVALID_HA;
        inquiry->HA_Count = 1;
        // Reports kTargets (8) targets, but only target 0, LUN 0 answers.
        inquiry->HA_Unique[3] = kTargets;
        return inquiry->SRB_Status = SS_COMP;
    }
    case SC_GET_DEV_TYPE: {
        auto* query = static_cast<SRB_GDEVBlock*>(request);
        const bool present = query->SRB_HaId == 0 && query->SRB_Target == 0 && query->SRB_Lun == 0;
        // Type 0 is a direct-access device, and it is written even when the reply is SS_NO_DEVICE.
        query->SRB_DeviceType = 0;
        return query->SRB_Status = present ? SS_COMP : SS_NO_DEVICE;
    }
    case SC_EXEC_SCSI_CMD:
        return Execute(static_cast<SRB_ExecSCSICmd*>(request));
    default:
        return header->SRB_Status = SS_INVALID_CMD;
    }
}

void MemoryDeviceLoad(const MemoryDeviceSetup* setup)
{
    // The setup is copied but its bytes are not, so they must stay valid while the device is used.
    // Resetting the counts gives each fuzz input fresh work limits and a fresh failCommand
    // numbering.
    g_setup = *setup;
    g_commands = 0;
    g_bytesServed = 0;
}

uint64_t MemoryDeviceCommands()
{
    return g_commands;
}

uint64_t MemoryDeviceBytesServed()
{
    return g_bytesServed;
}

}  // extern "C"
