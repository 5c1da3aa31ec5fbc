#include <csignal>

#include <atomic>

#include "platform/StopSignals.h"

namespace {

// Lock-free, so the handler may set it and any thread read it.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The C library runs the handler on the console's control thread and puts
// the default back before it does, so a second Ctrl+C ends the process.
extern "C" void OnStopSignal(int signal)
{
    g_stopSignal = signal;
}

constexpr size_t kCount = 3;
constexpr int kSignals[kCount] = {SIGINT, SIGTERM, SIGBREAK};
using Handler = void (*)(int);
Handler g_previous[kCount]{};

}  // namespace

CStopSignals::CStopSignals()
{
    g_stopSignal = 0;
    for (size_t i = 0; i < kCount; ++i)
        g_previous[i] = std::signal(kSignals[i], OnStopSignal);
}

CStopSignals::~CStopSignals()
{
    for (size_t i = 0; i < kCount; ++i)
        std::signal(kSignals[i], g_previous[i] == SIG_ERR ? SIG_DFL : g_previous[i]);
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
    case SIGBREAK:
        return "SIGBREAK";
    default:
        return "signal " + std::to_string(signal);
    }
}
