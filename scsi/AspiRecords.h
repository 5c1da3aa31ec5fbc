// Request records and constants exchanged with the ASPI provider
// (libwnaspi32.so). Shared by the bus in scsi/ and the provider in aspi/, so it
// depends on nothing but fixed-width integers.
//
// The records are packed, little-endian and in the documented field order. On a
// 32-bit host their bytes are exactly the documented layout (SRB_ExecSCSICmd is
// 80 bytes). On a 64-bit host the fields that hold an address or a handle
// (SRB_BufPointer, SRB_PostProc, AB_BufPointer) are pointer-sized, so the
// records grow and the fields behind them move: take every size from sizeof and
// offsetof, never from a literal.
#pragma once

#include <cstddef>
#include <cstdint>

// SRB_Cmd values.
constexpr uint8_t SC_HA_INQUIRY = 0x00;
constexpr uint8_t SC_GET_DEV_TYPE = 0x01;
constexpr uint8_t SC_EXEC_SCSI_CMD = 0x02;

// SRB_Flags bits.
constexpr uint8_t SRB_POSTING = 0x01;
constexpr uint8_t SRB_DIR_IN = 0x08;
constexpr uint8_t SRB_DIR_OUT = 0x10;
constexpr uint8_t SRB_EVENT_NOTIFY = 0x40;

// Status values (SRB_Status, and the return of SendASPI32Command).
constexpr uint8_t SS_PENDING = 0x00;
constexpr uint8_t SS_COMP = 0x01;
constexpr uint8_t SS_ABORTED = 0x02;
constexpr uint8_t SS_ERR = 0x04;
constexpr uint8_t SS_INVALID_CMD = 0x80;
constexpr uint8_t SS_INVALID_HA = 0x81;
constexpr uint8_t SS_NO_DEVICE = 0x82;
constexpr uint8_t SS_NO_ASPI = 0xE3;
constexpr uint8_t SS_NO_ADAPTERS = 0xE8;

// Operation codes (byte 0 of the command block) of the SCSI commands the bus
// sends. The provider lets exactly these through: all three only read.
constexpr uint8_t kOpInquiry = 0x12;
constexpr uint8_t kOpReadCapacity10 = 0x25;
constexpr uint8_t kOpRead10 = 0x28;

// Bytes of fixed-format sense data the provider returns in SenseArea.
constexpr uint8_t SENSE_LEN = 14;
// Where fixed-format sense data keeps the sense key (low nibble), the
// additional sense code and its qualifier.
constexpr uint8_t kSenseKeyByte = 2;
constexpr uint8_t kSenseAscByte = 12;
constexpr uint8_t kSenseAscqByte = 13;

// Size of a buffer lent by GetASPI32Buffer.
constexpr uint32_t ASPI_BUFFER_SIZE = 32768;

#pragma pack(push, 1)

// Execute one SCSI command (SC_EXEC_SCSI_CMD).
struct SRB_ExecSCSICmd {
    uint8_t SRB_Cmd;
    uint8_t SRB_Status;
    uint8_t SRB_HaId;
    uint8_t SRB_Flags;
    uint32_t SRB_Hdr_Rsvd;
    uint8_t SRB_Target;
    uint8_t SRB_Lun;
    uint16_t SRB_Rsvd1;
    uint32_t SRB_BufLen;
    uint8_t* SRB_BufPointer;
    uint8_t SRB_SenseLen;
    uint8_t SRB_CDBLen;
    uint8_t SRB_HaStat;
    uint8_t SRB_TargStat;
    // The completion event: on Linux an eventfd descriptor, stored as an
    // integer (see AspiEventFromPostProc), which the provider signals by
    // writing 1; on Windows an event object's handle, signalled by SetEvent.
    void* SRB_PostProc;
    uint32_t SRB_Rsvd2;
    uint8_t SRB_Rsvd3[16];
    uint8_t CDBByte[16];
    // Fixed-format sense data: byte 2 low nibble = key, 12 = ASC, 13 = ASCQ.
    uint8_t SenseArea[SENSE_LEN + 2];
};

// Host adapter inquiry (SC_HA_INQUIRY), 60 bytes.
struct SRB_HAInquiry {
    uint8_t SRB_Cmd;
    uint8_t SRB_Status;
    uint8_t SRB_HaId;
    uint8_t SRB_Flags;
    uint32_t SRB_Hdr_Rsvd;
    uint8_t HA_Count;
    uint8_t HA_SCSI_ID;
    uint8_t HA_ManagerId[16];
    uint8_t HA_Identifier[16];
    uint8_t HA_Unique[16];  // byte 3: maximum number of targets
    uint16_t HA_Rsvd1;
};

// Device type query (SC_GET_DEV_TYPE), 12 bytes.
struct SRB_GDEVBlock {
    uint8_t SRB_Cmd;
    uint8_t SRB_Status;
    uint8_t SRB_HaId;
    uint8_t SRB_Flags;
    uint32_t SRB_Hdr_Rsvd;
    uint8_t SRB_Target;
    uint8_t SRB_Lun;
    uint8_t SRB_DeviceType;
    uint8_t SRB_Rsvd1;
};

// The common head of every request: SendASPI32Command dispatches on SRB_Cmd.
struct SRB_Header {
    uint8_t SRB_Cmd;
    uint8_t SRB_Status;
    uint8_t SRB_HaId;
    uint8_t SRB_Flags;
    uint32_t SRB_Hdr_Rsvd;
};

// Descriptor of a buffer lent by GetASPI32Buffer.
struct ASPI32BUFF {
    uint8_t* AB_BufPointer;
    uint32_t AB_BufLen;
    uint32_t AB_ZeroFill;
    uint32_t AB_Reserved;
};

#pragma pack(pop)

static_assert(sizeof(SRB_HAInquiry) == 60);
static_assert(sizeof(SRB_GDEVBlock) == 12);
static_assert(offsetof(SRB_HAInquiry, HA_Unique) == 42);
static_assert(offsetof(SRB_ExecSCSICmd, SRB_BufPointer) == 16);
static_assert(sizeof(SRB_ExecSCSICmd) == 80 + 2 * (sizeof(void*) - 4));

// The four entry points of the provider, looked up by name.
extern "C" {
using GetASPI32SupportInfoFn = uint32_t (*)();
using SendASPI32CommandFn = uint32_t (*)(void* srb);
using GetASPI32BufferFn = int (*)(ASPI32BUFF* buffer);
using FreeASPI32BufferFn = int (*)(ASPI32BUFF* buffer);
}

// The completion event travels in SRB_PostProc (an eventfd descriptor on
// Linux, an event object's handle on Windows), so the provider can signal it
// without sharing any C++ type with the bus.
#ifdef _WIN32
template <typename Handle>
inline void* AspiPostProcFromEvent(Handle* eventHandle)
{
    return reinterpret_cast<void*>(eventHandle);
}
inline void* AspiEventFromPostProc(void* postProc)
{
    return postProc;
}
#else
inline void* AspiPostProcFromEvent(int eventDescriptor)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(eventDescriptor));
}
inline int AspiEventFromPostProc(void* postProc)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(postProc));
}
#endif
