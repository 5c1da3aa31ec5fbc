// The devices command: what the scan finds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CAkaiDisk;

namespace cli {

// One line per device: number, adapter:target:LUN, vendor, product, and the
// block length and size when the capacity can be read (else why not).
// Returns the number of devices.
int ReportDevices(CAkaiDisk& disk, std::FILE* out);

// "1.5 MB", "512 bytes", ...
std::string HumanSize(uint64_t bytes);

}  // namespace cli
