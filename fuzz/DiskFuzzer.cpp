// libFuzzer target: arbitrary bytes as a device, read through the whole disk
// model over the in-memory provider.
#include <cstddef>
#include <cstdint>

#include "disk/AkaiDisk.h"
#include "fuzz/DiskWalk.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/MemoryDevice.h"

namespace {

// Bounds the work of one input: a directory may point every entry at the
// same large file.
constexpr uint64_t kMaxCommands = 4000;
constexpr uint64_t kMaxBytes = 64u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    disk_fuzz::DeviceSetup input;
    if (!disk_fuzz::ParseInput(data, size, input))
        return 0;
    const MemoryDeviceSetup setup{input.device,      input.deviceSize, input.blockLength,
                                  input.failCommand, input.failTimes,  input.senseKey,
                                  input.asc,         input.ascq};
    MemoryDeviceLoad(&setup);

    CAkaiDisk disk([](unsigned) {});
    if (!disk.OpenDevice(0))
        return 0;
    disk_fuzz::WalkDisk(disk, [] {
        return MemoryDeviceCommands() < kMaxCommands && MemoryDeviceBytesServed() < kMaxBytes;
    });
    return 0;
}
