// Signals the completion event a caller put into SRB_PostProc (an eventfd).
#pragma once

#include <sys/types.h>

namespace aspi {

class CCompletionSignal {
public:
    CCompletionSignal() = default;
    ~CCompletionSignal();
    CCompletionSignal(const CCompletionSignal&) = delete;
    CCompletionSignal& operator=(const CCompletionSignal&) = delete;

    // Writes 1 to the descriptor, but only when it really is an eventfd of
    // this process: a stray number must never become a write to a file or
    // device. One caller at a time (the provider's command lock).
    void Signal(void* postProc);

private:
    bool IsEventDescriptor(int descriptor);
    // The process's descriptor folder, opened once: looking a descriptor up
    // relative to it skips the walk down /proc/self on every command.
    // Reopened when a forked child finds its parent's folder here.
    bool HoldFolder();

    int m_folder = -1;
    pid_t m_folderOwner = 0;
};

}  // namespace aspi
