// An unnamed manual-reset event over eventfd. The descriptor is the event's
// handle; it travels in a request block, so another library can signal it by
// writing to it without sharing any C++ type.
#pragma once

using EventHandle = int;
constexpr EventHandle kNoEvent = -1;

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
