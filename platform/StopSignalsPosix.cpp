/*
 * POSIX stop signals: the constructor installs a handler that only records the signal's number,
 * keeping each previous disposition for the destructor to restore.
 */
#include <signal.h>

#include <atomic>

#include "platform/StopSignals.h"

namespace {

// Lock-free, so the handler may set it and any thread read it.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int signal)
{
    g_stopSignal = signal;
}

constexpr size_t kCount = 3;
constexpr int kSignals[kCount] = {SIGINT, SIGTERM, SIGHUP};
// One saved disposition per entry of kSignals, filled by the constructor.
struct sigaction g_previous[kCount] {};

}  // namespace

CStopSignals::CStopSignals()
{
    // Cleared so a signal caught under an earlier instance does not count now.
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND brings back the default action after the first delivery, so a second signal of
    // that kind ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < kCount; ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
}

CStopSignals::~CStopSignals()
{
    for (size_t i = 0; i < kCount; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
}

const std::atomic<int>& CStopSignals::Flag()
{
    return g_stopSignal;
}

std::string StopSignalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        // An unlisted number gives, for example, "signal 10".
        return "signal " + std::to_string(signal);
    }
}
