// Signals the completion event a caller put into SRB_PostProc (an eventfd).
#pragma once

namespace aspi {

// Writes 1 to the descriptor, but only when it really is an eventfd of this
// process: a stray number must never become a write to a file or device.
void SignalCompletion(void* postProc);

}  // namespace aspi
