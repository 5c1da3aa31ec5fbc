// The four entry points the bus looks up by name.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "tests/support/FakeAspiState.h"

// extern "C" stops name mangling, and default visibility keeps the symbols exported even under
// hidden-by-default builds; the bus finds them by name.
#define FAKE_ASPI_EXPORT extern "C" __attribute__((visibility("default")))

namespace fake_aspi {
namespace {

// Returns an index rather than a reference, because later push_backs can reallocate requests.
size_t Record(State& state, const Request& request)
{
    state.requests.push_back(request);
    return state.requests.size() - 1;
}

uint32_t Answer(State& state, size_t index, uint32_t answer)
{
    state.requests[index].answered = answer;
    return answer;
}

// Runs with state.mutex already held by SendASPI32Command; the same holds for DeviceTypeQuery and
// ExecuteScsiCommand.
uint32_t HostAdapterInquiry(State& state, SRB_HAInquiry& inquiry)
{
    Request seen;
    seen.command = inquiry.SRB_Cmd;
    seen.adapter = inquiry.SRB_HaId;
    seen.flags = inquiry.SRB_Flags;
    const size_t index = Record(state, seen);

    const int adapter = inquiry.SRB_HaId;
    // Fails for an adapter number at or past the configured count, or one named in
    // FailAdapterInquiry.
    if (adapter >= static_cast<int>(state.adapterTargets.size()) ||
        state.failingAdapters.count(adapter) != 0) {
        inquiry.SRB_Status = SS_INVALID_HA;
        return Answer(state, index, SS_INVALID_HA);
    }
    inquiry.HA_Count = static_cast<uint8_t>(state.adapterTargets.size());
    inquiry.HA_SCSI_ID = 7;
    // Copies fixed byte counts with no terminator.
    std::memcpy(inquiry.HA_ManagerId, "FAKE ASPI", 9);
    std::memcpy(inquiry.HA_Identifier, "FAKE ADAPTER", 12);
    inquiry.HA_Unique[3] = static_cast<uint8_t>(state.adapterTargets[adapter]);
    inquiry.SRB_Status = SS_COMP;
    return Answer(state, index, SS_COMP);
}

uint32_t DeviceTypeQuery(State& state, SRB_GDEVBlock& query)
{
    Request seen;
    seen.command = query.SRB_Cmd;
    seen.adapter = query.SRB_HaId;
    seen.target = query.SRB_Target;
    seen.lun = query.SRB_Lun;
    seen.flags = query.SRB_Flags;
    const size_t index = Record(state, seen);

    // Each query uses up one pending answer and writes nothing but the status.
    if (state.deviceTypePending > 0) {
        --state.deviceTypePending;
        query.SRB_Status = SS_PENDING;
        return Answer(state, index, SS_PENDING);
    }
    const Device* device = FindDevice(state, query.SRB_HaId, query.SRB_Target, query.SRB_Lun);
    if (device == nullptr) {
        query.SRB_Status = SS_NO_DEVICE;
        return Answer(state, index, SS_NO_DEVICE);
    }
    // The low five bits of INQUIRY byte 0 are the peripheral type; an empty inquiry reports 0.
    query.SRB_DeviceType = device->inquiry.empty() ? 0 : (device->inquiry[0] & 0x1F);
    query.SRB_Status = SS_COMP;
    return Answer(state, index, SS_COMP);
}

// Runs on its own thread: the request is finished, its status written, and
// only then is the caller's event signalled.
void CompleteLater(State* owner, SRB_ExecSCSICmd* request, Outcome outcome)
{
    // Sleeps before taking the lock, so other requests are served during the delay.
    std::this_thread::sleep_for(std::chrono::milliseconds(outcome.delayMs));
    State& state = *owner;
    // The count is raised under the same lock as the signal, so a test that
    // reads it once the bus has woken up already sees it.
    std::lock_guard<std::mutex> lock(state.mutex);
    // Writes the final status before the event is signalled.
    FinishCommand(state, *request, outcome);
    const int event = AspiEventFromPostProc(request->SRB_PostProc);
    const uint64_t one = 1;
    // An eventfd takes an 8-byte counter; the completion counts only if all 8 bytes were written.
    if (write(event, &one, sizeof one) == sizeof one)
        ++state.signalledCompletions;
}

uint32_t ExecuteScsiCommand(State& state, SRB_ExecSCSICmd& request)
{
    Request seen;
    seen.command = request.SRB_Cmd;
    seen.adapter = request.SRB_HaId;
    seen.target = request.SRB_Target;
    seen.lun = request.SRB_Lun;
    seen.flags = request.SRB_Flags;
    seen.length = request.SRB_BufLen;
    seen.cdbLength = request.SRB_CDBLen;
    // Copies all 16 CDB bytes whatever SRB_CDBLen says; Request::Cdb trims them later.
    std::memcpy(seen.cdb.data(), request.CDBByte, seen.cdb.size());
    seen.senseLength = request.SRB_SenseLen;
    seen.buffer = request.SRB_BufPointer;
    seen.event = AspiEventFromPostProc(request.SRB_PostProc);
    const size_t index = Record(state, seen);

    // The script is used up at send time, even for a pending outcome.
    const Outcome outcome = TakeOutcome(state, request);
    if (outcome.pending) {
        // The worker writes through the caller's SRB pointer, so the SRB must outlive the
        // completion; Reset and the state's destructor join the worker.
        request.SRB_Status = SS_PENDING;
        // The new thread blocks on the mutex held here until this call returns.
        state.workers.emplace_back(CompleteLater, &state, &request, outcome);
        return Answer(state, index, SS_PENDING);
    }
    FinishCommand(state, request, outcome);
    return Answer(state, index, request.SRB_Status);
}

}  // namespace
}  // namespace fake_aspi

using namespace fake_aspi;

FAKE_ASPI_EXPORT uint32_t GetASPI32SupportInfo()
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The override wins. The status sits in the second byte and the count in the low byte, so 3
    // adapters make a low byte of 3.
    if (state.supportOverridden)
        return uint32_t{state.supportStatus} << 8 | state.supportCount;
    return uint32_t{SS_COMP} << 8 | static_cast<uint8_t>(state.adapterTargets.size());
}

FAKE_ASPI_EXPORT uint32_t SendASPI32Command(void* srb)
{
    // A null SRB is answered before the lock is taken and is not recorded.
    if (srb == nullptr)
        return SS_INVALID_CMD;
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto* header = static_cast<SRB_Header*>(srb);
    switch (header->SRB_Cmd) {
    case SC_HA_INQUIRY:
        return HostAdapterInquiry(state, *static_cast<SRB_HAInquiry*>(srb));
    case SC_GET_DEV_TYPE:
        return DeviceTypeQuery(state, *static_cast<SRB_GDEVBlock*>(srb));
    case SC_EXEC_SCSI_CMD:
        return ExecuteScsiCommand(state, *static_cast<SRB_ExecSCSICmd*>(srb));
    // Unknown commands are recorded too, with their answer set directly.
    default: {
        Request seen;
        seen.command = header->SRB_Cmd;
        seen.adapter = header->SRB_HaId;
        seen.flags = header->SRB_Flags;
        seen.answered = SS_INVALID_CMD;
        state.requests.push_back(seen);
        header->SRB_Status = SS_INVALID_CMD;
        return SS_INVALID_CMD;
    }
    }
}

#ifndef FAKE_ASPI_WITHOUT_BUFFER_ENTRY_POINTS

FAKE_ASPI_EXPORT int GetASPI32Buffer(ASPI32BUFF* buffer)
{
    if (buffer == nullptr)
        return 0;
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // A failure switch or a zero length refuses the buffer, and no count changes.
    if (state.failBufferRequests || buffer->AB_BufLen == 0)
        return 0;
    // A nonzero AB_ZeroFill asks for zeroed memory through calloc.
    void* memory = buffer->AB_ZeroFill != 0 ? std::calloc(1, buffer->AB_BufLen)
                                            : std::malloc(buffer->AB_BufLen);
    if (memory == nullptr)
        return 0;
    buffer->AB_BufPointer = static_cast<uint8_t*>(memory);
    ++state.lentBuffers;
    return 1;
}

FAKE_ASPI_EXPORT int FreeASPI32Buffer(ASPI32BUFF* buffer)
{
    // Because the pointer is cleared below, a second free of the same record returns 0 and leaves
    // the count alone.
    if (buffer == nullptr || buffer->AB_BufPointer == nullptr)
        return 0;
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    std::free(buffer->AB_BufPointer);
    buffer->AB_BufPointer = nullptr;
    --state.lentBuffers;
    return 1;
}

#endif
