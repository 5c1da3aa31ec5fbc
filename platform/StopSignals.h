// Asking a long-running program to stop. While a CStopSignals lives, the
// signals that ask a program to end (SIGINT, SIGTERM and, where the system
// has it, SIGHUP; on Windows Ctrl+C and Ctrl+Break) set Flag() to the
// signal's number instead of ending the process, so the program can clean up
// and say how far it came. Calls under way are restarted rather than failed;
// a second signal of the same kind ends the process at once.
#pragma once

#include <atomic>
#include <csignal>
#include <string>

class CStopSignals {
public:
    CStopSignals();
    ~CStopSignals();
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;

    // The signal that asked to stop; 0 while none has come.
    static const std::atomic<int>& Flag();
};

// "SIGINT", "SIGTERM", ... or "signal N".
std::string StopSignalName(int signal);
