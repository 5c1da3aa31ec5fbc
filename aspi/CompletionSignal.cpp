#include "aspi/CompletionSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>

#include "scsi/AspiRecords.h"

namespace aspi {

namespace {

// What the kernel names an eventfd. Every anonymous-inode file (timerfd,
// signalfd, epoll, inotify, ...) shares one device and inode number, so
// fstat cannot tell them apart; the name can.
constexpr char kEventFdName[] = "anon_inode:[eventfd]";
constexpr size_t kEventFdNameLength = sizeof(kEventFdName) - 1;

bool IsEventFdName(const char* target, ssize_t length)
{
    return length == static_cast<ssize_t>(kEventFdNameLength) &&
           std::memcmp(target, kEventFdName, kEventFdNameLength) == 0;
}

}  // namespace

CCompletionSignal::~CCompletionSignal()
{
    if (m_folder >= 0)
        ::close(m_folder);
}

bool CCompletionSignal::HoldFolder()
{
    // A forked child inherits the folder of its parent's descriptors, which
    // says nothing about its own.
    const pid_t self = ::getpid();
    if (m_folder >= 0 && m_folderOwner == self)
        return true;
    if (m_folder >= 0)
        ::close(m_folder);
    m_folder = ::open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC);
    m_folderOwner = self;
    return m_folder >= 0;
}

bool CCompletionSignal::IsEventDescriptor(int descriptor)
{
    char target[kEventFdNameLength + 1];
    if (HoldFolder()) {
        char name[16];
        const auto [end, error] = std::to_chars(name, name + sizeof(name) - 1, descriptor);
        if (error != std::errc())
            return false;
        *end = '\0';
        return IsEventFdName(target, ::readlinkat(m_folder, name, target, sizeof(target)));
    }
    // Without the folder the full path still answers, only more slowly.
    char path[32] = "/proc/self/fd/";
    const size_t prefix = std::strlen(path);
    const auto [end, error] = std::to_chars(path + prefix, path + sizeof(path) - 1, descriptor);
    if (error != std::errc())
        return false;
    *end = '\0';
    return IsEventFdName(target, ::readlink(path, target, sizeof(target)));
}

void CCompletionSignal::Signal(void* postProc)
{
    const int descriptor = AspiEventFromPostProc(postProc);
    if (descriptor < 0 || !IsEventDescriptor(descriptor))
        return;
    const uint64_t one = 1;
    // A full counter only means the event is already signalled.
    [[maybe_unused]] const ssize_t written = ::write(descriptor, &one, sizeof(one));
}

}  // namespace aspi
