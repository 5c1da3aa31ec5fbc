// How the fake devices answer INQUIRY, READ CAPACITY and READ(10), and how a
// request's outcome is chosen.
#include <algorithm>
#include <cstring>

#include "tests/support/FakeAspiState.h"

namespace fake_aspi {

namespace {

// Only these three opcodes are served; FinishCommand answers any other with CHECK CONDITION
// 05/20/00.
constexpr uint8_t kInquiry = 0x12;
constexpr uint8_t kReadCapacity = 0x25;
constexpr uint8_t kRead10 = 0x28;
constexpr uint8_t kIllegalRequest = 0x05;

// kAny is -1, which no uint8_t equals, so only the sentinel matches everything.
bool Matches(int wanted, uint8_t actual)
{
    return wanted == kAny || wanted == actual;
}

// Fixed-format sense data, cut to what the request has room for.
void WriteSense(SRB_ExecSCSICmd& request, uint8_t key, uint8_t asc, uint8_t ascq)
{
    // Byte 0 is 0x70, byte 2 the key's low nibble, byte 7 an additional length of 10 (18 bytes in
    // all), and bytes 12 and 13 the ASC and ASCQ.
    uint8_t sense[sizeof request.SenseArea] = {};
    sense[0] = 0x70;
    sense[2] = key & 0x0F;
    sense[7] = 10;
    sense[12] = asc;
    sense[13] = ascq;
    // Limited by both SRB_SenseLen and SenseArea; an SRB_SenseLen of 0 writes no sense.
    const size_t room = std::min<size_t>(request.SRB_SenseLen, sizeof request.SenseArea);
    std::memcpy(request.SenseArea, sense, room);
}

void Fail(SRB_ExecSCSICmd& request, uint8_t status, uint8_t key, uint8_t asc, uint8_t ascq)
{
    WriteSense(request, key, asc, ascq);
    // Target status 0x02 goes only with SS_ERR; every other failing status reports 0.
    request.SRB_TargStat = status == SS_ERR ? 0x02 : 0x00;
    request.SRB_Status = status;
}

// Copies at most SRB_BufLen bytes into the request's buffer.
void Deliver(SRB_ExecSCSICmd& request, const uint8_t* data, size_t length)
{
    // A zero length or a null buffer copies nothing, but the caller still sets the status.
    const size_t room = std::min<size_t>(length, request.SRB_BufLen);
    if (room != 0 && request.SRB_BufPointer != nullptr)
        std::memcpy(request.SRB_BufPointer, data, room);
}

uint32_t BigEndian32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 |
           uint32_t{bytes[3]};
}

void PutBigEndian32(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}

void ServeInquiry(const Device& device, SRB_ExecSCSICmd& request)
{
    // The allocation length is CDB byte 4; an allocation of 0 delivers nothing yet still
    // completes.
    const size_t allocation = request.CDBByte[4];
    Deliver(request, device.inquiry.data(), std::min(allocation, device.inquiry.size()));
    request.SRB_Status = SS_COMP;
}

void ServeReadCapacity(const Device& device, SRB_ExecSCSICmd& request)
{
    uint8_t data[8];
    // Reports the last block number; blockCount 0 reports 0 instead of wrapping below zero.
    PutBigEndian32(data, device.blockCount == 0 ? 0 : device.blockCount - 1);
    PutBigEndian32(data + 4, device.blockSize);
    Deliver(request, data, sizeof data);
    request.SRB_Status = SS_COMP;
}

void ServeRead10(const Device& device, SRB_ExecSCSICmd& request)
{
    // The LBA is CDB bytes 2-5 and the block count bytes 7-8, both big-endian.
    const uint64_t lba = BigEndian32(&request.CDBByte[2]);
    const uint64_t count = uint64_t{request.CDBByte[7]} << 8 | request.CDBByte[8];
    // With blockCount 100, lba 99 and count 2, 101 > 100 fails; the 64-bit sum cannot overflow.
    if (lba + count > device.blockCount) {
        Fail(request, SS_ERR, kIllegalRequest, 0x21, 0x00);
        return;
    }
    const uint64_t start = lba * device.blockSize;
    // The buffer limits the copy: 4 blocks of 512 into a 1024-byte buffer deliver 1024 bytes.
    const uint64_t wanted = std::min<uint64_t>(count * device.blockSize, request.SRB_BufLen);
    if (wanted != 0 && request.SRB_BufPointer != nullptr) {
        uint8_t* out = request.SRB_BufPointer;
        const uint64_t stored = device.contents.size();
        // With 1000 stored bytes, start 512 and wanted 1024, 488 bytes come from contents and 536
        // are zeros.
        const uint64_t fromContents = start >= stored ? 0 : std::min(wanted, stored - start);
        if (fromContents != 0)
            std::memcpy(out, device.contents.data() + start, fromContents);
        std::memset(out + fromContents, 0, wanted - fromContents);
    }
    request.SRB_Status = SS_COMP;
}

}  // namespace

const Device* FindDevice(const State& state, uint8_t adapter, uint8_t target, uint8_t lun)
{
    // If two devices share an address, the one added first answers.
    for (const Device& device : state.devices)
        if (device.adapter == adapter && device.target == target && device.lun == lun)
            return &device;
    return nullptr;
}

Outcome TakeOutcome(State& state, const SRB_ExecSCSICmd& request)
{
    // Scripts are checked in insertion order; the first that matches on all four fields is used.
    for (auto it = state.scripts.begin(); it != state.scripts.end(); ++it) {
        if (!Matches(it->opcode, request.CDBByte[0]) || !Matches(it->adapter, request.SRB_HaId) ||
            !Matches(it->target, request.SRB_Target) || !Matches(it->lun, request.SRB_Lun))
            continue;
        const Outcome outcome = it->outcome;
        // The outcome is copied before erase, which invalidates the iterator; returning at once
        // keeps the loop from using it again.
        if (--it->times <= 0)
            state.scripts.erase(it);
        return outcome;
    }
    return state.defaultOutcome;
}

void FinishCommand(const State& state, SRB_ExecSCSICmd& request, const Outcome& outcome)
{
    // A failing outcome wins even when no device sits at the address.
    if (outcome.status != SS_COMP) {
        Fail(request, outcome.status, outcome.senseKey, outcome.asc, outcome.ascq);
        return;
    }
    const Device* device = FindDevice(state, request.SRB_HaId, request.SRB_Target, request.SRB_Lun);
    // No sense data is written for a missing device.
    if (device == nullptr) {
        request.SRB_Status = SS_NO_DEVICE;
        return;
    }
    switch (request.CDBByte[0]) {
    case kInquiry:
        ServeInquiry(*device, request);
        break;
    case kReadCapacity:
        ServeReadCapacity(*device, request);
        break;
    case kRead10:
        ServeRead10(*device, request);
        break;
    default:
        Fail(request, SS_ERR, kIllegalRequest, 0x20, 0x00);
        break;
    }
}

}  // namespace fake_aspi
