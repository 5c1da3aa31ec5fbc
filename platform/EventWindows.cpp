/*
 * Windows events: an EventHandle is the system's HANDLE cast to another pointer type, and each
 * call casts it back for the system function of the same name.
 */
#include <windows.h>

#include "platform/Event.h"

namespace {

HANDLE Native(EventHandle event)
{
    return reinterpret_cast<HANDLE>(event);
}

}  // namespace

EventHandle CreateManualResetEvent()
{
    // TRUE makes the event manual-reset; FALSE starts it clear.
    const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event == nullptr ? kNoEvent : reinterpret_cast<EventHandle>(event);
}

void SetEvent(EventHandle event)
{
    if (event != kNoEvent)
        ::SetEvent(Native(event));
}

void ResetEvent(EventHandle event)
{
    if (event != kNoEvent)
        ::ResetEvent(Native(event));
}

bool WaitForEvent(EventHandle event)
{
    if (event == kNoEvent)
        return false;
    // Any other result, such as WAIT_FAILED, counts as false.
    return ::WaitForSingleObject(Native(event), INFINITE) == WAIT_OBJECT_0;
}

void CloseEvent(EventHandle event)
{
    if (event != kNoEvent)
        ::CloseHandle(Native(event));
}
