#include "aspi/CompletionSignal.h"

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "scsi/AspiRecords.h"

namespace aspi {

namespace {

bool IsEventDescriptor(int descriptor)
{
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    char target[64];
    const ssize_t length = readlink(link.c_str(), target, sizeof(target));
    static constexpr char kEventFd[] = "anon_inode:[eventfd]";
    return length == static_cast<ssize_t>(sizeof(kEventFd) - 1) &&
           std::memcmp(target, kEventFd, sizeof(kEventFd) - 1) == 0;
}

}  // namespace

void SignalCompletion(void* postProc)
{
    const int descriptor = AspiEventFromPostProc(postProc);
    if (descriptor < 0 || !IsEventDescriptor(descriptor))
        return;
    const uint64_t one = 1;
    // A full counter only means the event is already signalled.
    [[maybe_unused]] const ssize_t written = write(descriptor, &one, sizeof(one));
}

}  // namespace aspi
