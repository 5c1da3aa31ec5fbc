#include "fuzz/FuzzInput.h"

#include <algorithm>

namespace disk_fuzz {

namespace {

// The common lengths most often, then the odd ones the reader must refuse
// or survive.
constexpr uint32_t kBlockLengths[16] = {512,  2048, 512,  2048,  512,   2048, 512, 2048,
                                        1024, 4096, 8192, 16384, 16385, 0,    1,   3};

struct Sense {
    uint8_t key, asc, ascq;
};

// Becoming ready, medium changed, reset, no medium, read error, out of range.
constexpr Sense kSenses[8] = {{2, 0x04, 0x01}, {6, 0x28, 0x00}, {6, 0x29, 0x00}, {6, 0x29, 0x02},
                              {2, 0x3A, 0x00}, {3, 0x11, 0x00}, {5, 0x21, 0x00}, {0, 0, 0}};

}  // namespace

bool ParseInput(const uint8_t* data, size_t size, DeviceSetup& setup)
{
    if (size < kControlBytes)
        return false;
    setup = DeviceSetup{};
    setup.blockLength = kBlockLengths[data[0] & 0x0F];
    setup.failCommand = data[1];
    setup.failTimes = 1 + (data[2] & 0x07);
    const Sense& sense = kSenses[data[3] & 0x07];
    setup.senseKey = sense.key;
    setup.asc = sense.asc;
    setup.ascq = sense.ascq;
    setup.device = data + kControlBytes;
    setup.deviceSize = size - kControlBytes;
    return true;
}

std::vector<uint8_t> MakeInput(uint32_t blockLength, const std::vector<uint8_t>& device)
{
    uint8_t selector = 0;
    for (uint8_t i = 0; i < 16; ++i)
        if (kBlockLengths[i] == blockLength) {
            selector = i;
            break;
        }
    std::vector<uint8_t> input(kControlBytes + device.size(), 0);
    input[0] = selector;
    std::copy(device.begin(), device.end(), input.begin() + kControlBytes);
    return input;
}

}  // namespace disk_fuzz
