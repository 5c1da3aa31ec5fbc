// A scripted stand-in for the ASPI provider, built as libwnaspi32.so.
//
// A test executable links this library directly and drives it through the
// control functions below; the bus under test then loads "libwnaspi32.so"
// from beside the executable and gets the very same loaded object, so the
// state a test sets up is the state the bus talks to.
//
// Every control function is safe to call from the test's thread while pending
// completions run on their own threads.
//
// What it does with each request:
// - GetASPI32SupportInfo: status SS_COMP and the number of configured
//   adapters, unless SetSupportInfo overrides both.
// - SC_HA_INQUIRY: HA_Unique[3] = the adapter's target count; SS_INVALID_HA
//   for an adapter that is not configured or was made to fail.
// - SC_GET_DEV_TYPE: SS_COMP with the device's peripheral type when a device
//   is configured at the address, SS_NO_DEVICE otherwise; SS_PENDING (with
//   nothing else done) while SetDeviceTypePending has answers left.
// - SC_EXEC_SCSI_CMD: the first script that matches decides the outcome;
//   without one, the default outcome (completed at once). A completed command
//   is served by the device at the address: INQUIRY (0x12), READ CAPACITY
//   (0x25) and READ(10) (0x28); any other opcode ends in CHECK CONDITION with
//   sense 05/20/00, a READ past the capacity with 05/21/00, and a command to
//   an address without a device in SS_NO_DEVICE. Data never goes beyond
//   SRB_BufLen, sense never beyond SRB_SenseLen.
//   A pending outcome returns SS_PENDING at once; another thread then, after
//   the outcome's delay, fills the data and sense, writes the final
//   SRB_Status and only then signals the eventfd held in SRB_PostProc.
// - GetASPI32Buffer / FreeASPI32Buffer: lend and take back a buffer of
//   AB_BufLen bytes. The variant built with
//   FAKE_ASPI_WITHOUT_BUFFER_ENTRY_POINTS does not export them at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scsi/AspiRecords.h"

extern "C" {
uint32_t GetASPI32SupportInfo();
uint32_t SendASPI32Command(void* srb);
// Exported only by the variant that offers the buffer entry points.
int GetASPI32Buffer(ASPI32BUFF* buffer);
int FreeASPI32Buffer(ASPI32BUFF* buffer);
}

namespace fake_aspi {

// Matches any opcode, adapter, target or LUN in a Script.
constexpr int kAny = -1;

// How an execute-command request ends.
struct Outcome {
    uint8_t status = SS_COMP;  // final SRB_Status
    uint8_t senseKey = 0;      // sense returned when status is not SS_COMP
    uint8_t asc = 0;
    uint8_t ascq = 0;
    bool pending = false;  // answer SS_PENDING, finish on another thread
    unsigned delayMs = 0;  // how long a pending request runs
};

// Completed at once, served by the device.
Outcome Completed();
// Answered SS_PENDING; completed and served by the device after delayMs.
Outcome Pending(unsigned delayMs);
// Fails at once with the status and fixed-format sense data (key, ASC, ASCQ).
Outcome Failure(uint8_t status, uint8_t senseKey, uint8_t asc, uint8_t ascq);
// SS_ERR (CHECK CONDITION) with the given sense.
Outcome CheckCondition(uint8_t senseKey, uint8_t asc, uint8_t ascq);

// 36 bytes of standard INQUIRY data: the peripheral type, the additional
// length 31, and the three identification fields padded with spaces.
std::vector<uint8_t> MakeInquiry(uint8_t peripheralType, const std::string& vendor,
                                 const std::string& product, const std::string& revision);

// One device at one address.
struct Device {
    uint8_t adapter = 0;
    uint8_t target = 0;
    uint8_t lun = 0;
    // Standard INQUIRY data, served as far as the allocation length and the
    // buffer allow; byte 0 is also the type a device-type query reports.
    std::vector<uint8_t> inquiry = MakeInquiry(0x00, "FAKE", "DISK", "1.0");
    uint32_t blockSize = 512;       // READ CAPACITY bytes 4-7
    uint32_t blockCount = 0;        // READ CAPACITY bytes 0-3 = blockCount - 1
    std::vector<uint8_t> contents;  // the medium from block 0; zeros past its end
};

// "The next `times` commands with this opcode at this address end so."
// Scripts are tried in the order they were added; a used-up script is dropped.
struct Script {
    int opcode = kAny;
    int adapter = kAny;
    int target = kAny;
    int lun = kAny;
    int times = 1;
    Outcome outcome;
};

// One request as SendASPI32Command received it.
struct Request {
    uint8_t command = 0;  // SRB_Cmd
    uint8_t adapter = 0;
    uint8_t target = 0;  // 0 for an adapter inquiry
    uint8_t lun = 0;     // 0 for an adapter inquiry
    uint8_t flags = 0;
    uint32_t length = 0;  // SRB_BufLen (execute only)
    uint8_t cdbLength = 0;
    std::array<uint8_t, 16> cdb{};  // all 16 CDB bytes as sent
    uint8_t senseLength = 0;
    const uint8_t* buffer = nullptr;  // SRB_BufPointer
    int event = -1;                   // eventfd from SRB_PostProc
    uint32_t answered = 0;            // what SendASPI32Command returned

    uint8_t Opcode() const { return cdb[0]; }
    // The first cdbLength bytes (at most 16).
    std::vector<uint8_t> Cdb() const;
};

// Back to the start: no adapters, no devices, no scripts, default outcome
// Completed(), buffers lent normally, nothing recorded. Waits for any
// pending completion still running.
void Reset();

// One adapter per entry, its value reported in HA_Unique[3].
void SetAdapters(const std::vector<int>& targetCounts);
// Overrides what GetASPI32SupportInfo answers: (status << 8) | adapterCount.
void SetSupportInfo(uint8_t status, uint8_t adapterCount);
// The adapter inquiry of this adapter answers SS_INVALID_HA.
void FailAdapterInquiry(int adapter);

void AddDevice(const Device& device);
// The next `times` device-type queries answer SS_PENDING.
void SetDeviceTypePending(int times);

// The outcome of commands that no script claims.
void SetDefaultOutcome(const Outcome& outcome);
void AddScript(const Script& script);

// Whether this build exports GetASPI32Buffer and FreeASPI32Buffer.
bool OffersBufferEntryPoints();
// GetASPI32Buffer answers 0 from now on (or again succeeds).
void FailBufferRequests(bool fail);
// Buffers lent and not yet taken back.
int LentBufferCount();

// Every request since the last Reset or ClearRequests, in order.
std::vector<Request> Requests();
// Only the execute-command requests, optionally of one opcode.
std::vector<Request> ExecRequests(int opcode = kAny);
void ClearRequests();
// Pending requests whose completion has been signalled.
int SignalledCompletions();

}  // namespace fake_aspi
