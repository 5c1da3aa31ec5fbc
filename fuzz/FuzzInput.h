// How the fuzz target reads its input: four bytes that choose the device's
// block length and a run of failing commands, then the device's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace disk_fuzz {

struct DeviceSetup {
    uint32_t blockLength = 512;
    // Commands after the device scan, counted from 1 (READ CAPACITY and
    // READ(10)); 0: none fails.
    uint32_t failCommand = 0;
    uint32_t failTimes = 0;
    uint8_t senseKey = 0;
    uint8_t asc = 0;
    uint8_t ascq = 0;
    const uint8_t* device = nullptr;
    size_t deviceSize = 0;
};

constexpr size_t kControlBytes = 4;

// False when the input is too short to choose anything.
bool ParseInput(const uint8_t* data, size_t size, DeviceSetup& setup);

// The control bytes that make ParseInput choose this block length and no
// failure, followed by the device's bytes.
std::vector<uint8_t> MakeInput(uint32_t blockLength, const std::vector<uint8_t>& device);

}  // namespace disk_fuzz
