// Where a file of a volume lies on the device, as its directory entry and
// its partition give it: enough to read it again without the directory.
#pragma once

#include <cstdint>

namespace akai {

struct FileLocation {
    int32_t firstBlock = 0;  // device block of its first byte
    uint32_t bytes = 0;      // its length as the directory gives it
    uint8_t type = 0;        // its directory type byte
};

}  // namespace akai
