// The devices command: what the scan finds.
#pragma once

#include <cstdio>

class CAkaiDisk;

namespace cli {

// One line per device: number, adapter:target:LUN, vendor, product, and the
// block length and size when the capacity can be read (else why not).
// Returns the number of devices.
int ReportDevices(CAkaiDisk& disk, std::FILE* out);

}  // namespace cli
