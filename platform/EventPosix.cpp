#include "platform/Event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

// The descriptor is non-blocking so that neither a reset of a clear event nor
// a set of an event whose counter is somehow full can hang the caller.
EventHandle CreateManualResetEvent()
{
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return fd < 0 ? kNoEvent : fd;
}

void SetEvent(EventHandle event)
{
    if (event < 0)
        return;
    const uint64_t one = 1;
    // EAGAIN means the counter cannot grow: the event is signalled already.
    while (write(event, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void ResetEvent(EventHandle event)
{
    if (event < 0)
        return;
    // One read takes the whole counter back to zero; EAGAIN means it was zero.
    uint64_t count = 0;
    while (read(event, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

bool WaitForEvent(EventHandle event)
{
    // poll ignores a negative descriptor and would then wait for ever.
    if (event < 0)
        return false;
    pollfd entry{event, POLLIN, 0};
    for (;;) {
        entry.revents = 0;
        const int ready = poll(&entry, 1, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (entry.revents & (POLLNVAL | POLLERR))
            return false;
        if (entry.revents & POLLIN)
            return true;
    }
}

void CloseEvent(EventHandle event)
{
    if (event >= 0)
        close(event);
}
