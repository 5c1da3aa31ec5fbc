// The fake provider's inner state, shared by its entry points and its
// control functions. Everything in it is guarded by `mutex`.
#pragma once

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "tests/support/FakeAspi.h"

namespace fake_aspi {

struct State {
    std::mutex mutex;

    std::vector<int> adapterTargets;
    std::set<int> failingAdapters;
    bool supportOverridden = false;
    uint8_t supportStatus = SS_COMP;
    uint8_t supportCount = 0;

    std::vector<Device> devices;
    int deviceTypePending = 0;

    Outcome defaultOutcome;
    std::vector<Script> scripts;

    bool failBufferRequests = false;
    int lentBuffers = 0;

    std::vector<Request> requests;
    int signalledCompletions = 0;

    // Threads finishing pending requests; joined by Reset and at unload.
    std::vector<std::thread> workers;

    ~State();
};

State& GetState();

// The device at an address, or null. Caller holds the mutex.
const Device* FindDevice(const State& state, uint8_t adapter, uint8_t target, uint8_t lun);

// Decides how an execute-command request ends and consumes the script that
// said so. Caller holds the mutex.
Outcome TakeOutcome(State& state, const SRB_ExecSCSICmd& request);

// Fills data, sense and finally SRB_Status of a request as the outcome says.
// Caller holds the mutex.
void FinishCommand(const State& state, SRB_ExecSCSICmd& request, const Outcome& outcome);

// Waits for every pending completion still running.
void JoinWorkers(State& state);

}  // namespace fake_aspi
