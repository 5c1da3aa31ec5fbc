// An ASPI provider over a buffer in memory: one adapter with one disk at
// target 0, LUN 0, whose blocks are the bytes it was given. Built as
// libwnaspi32.so beside the fuzz target, which links it, so the bus binds
// this very library through its normal path. Every request completes before
// SendASPI32Command returns.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct MemoryDeviceSetup {
    const uint8_t* bytes;
    size_t size;
    uint32_t blockLength;  // reported by READ CAPACITY
    // Commands after the device scan are counted from 1; commands
    // failCommand to failCommand + failTimes - 1 end in CHECK CONDITION with
    // this sense. 0: none fails.
    uint32_t failCommand;
    uint32_t failTimes;
    uint8_t senseKey;
    uint8_t asc;
    uint8_t ascq;
};

// Replaces the device and restarts the counts. The bytes must stay valid
// while the device is used.
__attribute__((visibility("default"))) void MemoryDeviceLoad(const MemoryDeviceSetup* setup);
// READ CAPACITY and READ(10) commands answered since the last load.
__attribute__((visibility("default"))) uint64_t MemoryDeviceCommands();
// Bytes served by READ(10) since the last load.
__attribute__((visibility("default"))) uint64_t MemoryDeviceBytesServed();
}
