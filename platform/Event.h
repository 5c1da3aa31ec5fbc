// An unnamed manual-reset event: an eventfd descriptor on Linux, an event
// object on Windows. The handle travels in a request block, so another
// library can signal it with the system's own call (a write of 1 to the
// descriptor, SetEvent on the object) without sharing any C++ type.
#pragma once

#ifdef _WIN32
// The system's HANDLE, as a type of its own so that these functions do not
// collide with the system's functions of the same names.
struct EventObject;
using EventHandle = EventObject*;
constexpr EventHandle kNoEvent = nullptr;
#else
using EventHandle = int;
constexpr EventHandle kNoEvent = -1;
#endif

// A new event, not signalled; kNoEvent when it cannot be created.
EventHandle CreateManualResetEvent();
// Signals the event; it stays signalled until reset.
void SetEvent(EventHandle event);
// Clears the event.
void ResetEvent(EventHandle event);
// Waits without time limit until the event is signalled; does not clear it.
// False when the handle is not a usable event.
bool WaitForEvent(EventHandle event);
void CloseEvent(EventHandle event);
