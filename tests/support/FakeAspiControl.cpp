// The control functions a test uses to set the fake up and read what it saw.
#include <algorithm>

#include "tests/support/FakeAspiState.h"

namespace fake_aspi {

// Joins pending completion threads before the static state is destroyed; destroying a
// still-joinable std::thread would call std::terminate.
State::~State()
{
    JoinWorkers(*this);
}

// A function-local static built on first use; control functions and entry points share this one
// instance.
State& GetState()
{
    static State state;
    return state;
}

void JoinWorkers(State& state)
{
    // The list is moved out under the lock. Workers started after the swap are not joined by this
    // call.
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        running.swap(state.workers);
    }
    // Outside the lock: a worker takes it to finish its request.
    for (std::thread& worker : running)
        worker.join();
}

std::vector<uint8_t> MakeInquiry(uint8_t peripheralType, const std::string& vendor,
                                 const std::string& product, const std::string& revision)
{
    std::vector<uint8_t> data(36, 0);
    data[0] = peripheralType;
    // The additional length is 36 - 5 = 31.
    data[4] = 31;
    // Pads short text with spaces and cuts longer text to the field width.
    auto put = [&data](size_t offset, size_t width, const std::string& text) {
        for (size_t i = 0; i < width; ++i)
            data[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    };
    put(8, 8, vendor);
    put(16, 16, product);
    put(32, 4, revision);
    return data;
}

Outcome Completed()
{
    return Outcome{};
}

Outcome Pending(unsigned delayMs)
{
    Outcome outcome;
    outcome.pending = true;
    outcome.delayMs = delayMs;
    return outcome;
}

Outcome Failure(uint8_t status, uint8_t senseKey, uint8_t asc, uint8_t ascq)
{
    Outcome outcome;
    outcome.status = status;
    outcome.senseKey = senseKey;
    outcome.asc = asc;
    outcome.ascq = ascq;
    return outcome;
}

Outcome CheckCondition(uint8_t senseKey, uint8_t asc, uint8_t ascq)
{
    return Failure(SS_ERR, senseKey, asc, ascq);
}

std::vector<uint8_t> Request::Cdb() const
{
    // cdbLength comes from the caller and may exceed 16, so it is clamped.
    const size_t length = std::min<size_t>(cdbLength, cdb.size());
    return std::vector<uint8_t>(cdb.begin(), cdb.begin() + length);
}

void Reset()
{
    State& state = GetState();
    // Joins before taking the lock: each worker needs the lock to finish, so joining while holding
    // it would never end.
    JoinWorkers(state);
    std::lock_guard<std::mutex> lock(state.mutex);
    state.adapterTargets.clear();
    state.failingAdapters.clear();
    state.supportOverridden = false;
    state.supportStatus = SS_COMP;
    state.supportCount = 0;
    state.devices.clear();
    state.deviceTypePending = 0;
    state.defaultOutcome = Completed();
    state.scripts.clear();
    state.failBufferRequests = false;
    state.requests.clear();
    state.signalledCompletions = 0;
    // lentBuffers is left alone: it counts what a bus still holds.
}

void SetAdapters(const std::vector<int>& targetCounts)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.adapterTargets = targetCounts;
}

void SetSupportInfo(uint8_t status, uint8_t adapterCount)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.supportOverridden = true;
    state.supportStatus = status;
    state.supportCount = adapterCount;
}

void FailAdapterInquiry(int adapter)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.failingAdapters.insert(adapter);
}

void AddDevice(const Device& device)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.devices.push_back(device);
}

void SetDeviceTypePending(int times)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.deviceTypePending = times;
}

void SetDefaultOutcome(const Outcome& outcome)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.defaultOutcome = outcome;
}

void AddScript(const Script& script)
{
    // A script with no uses is never stored, so every stored script has at least one use left.
    if (script.times <= 0)
        return;
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.scripts.push_back(script);
}

bool OffersBufferEntryPoints()
{
#ifdef FAKE_ASPI_WITHOUT_BUFFER_ENTRY_POINTS
    return false;
#else
    return true;
#endif
}

void FailBufferRequests(bool fail)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.failBufferRequests = fail;
}

int LentBufferCount()
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Read under the lock, because the buffer entry points change it.
    return state.lentBuffers;
}

std::vector<Request> Requests()
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Returns a copy, so a test can inspect it while workers keep recording.
    return state.requests;
}

std::vector<Request> ExecRequests(int opcode)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    std::vector<Request> chosen;
    // Adapter inquiries, device-type queries and unknown commands are left out.
    for (const Request& request : state.requests)
        if (request.command == SC_EXEC_SCSI_CMD && (opcode == kAny || request.Opcode() == opcode))
            chosen.push_back(request);
    return chosen;
}

void ClearRequests()
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.requests.clear();
}

int SignalledCompletions()
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.signalledCompletions;
}

}  // namespace fake_aspi
