// A test that starts and ends with the fake provider in its initial state.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "tests/support/FakeAspi.h"

class FakeAspiTest : public ::testing::Test {
protected:
    void SetUp() override { fake_aspi::Reset(); }
    void TearDown() override { fake_aspi::Reset(); }

    // One adapter of eight targets with a disk at target 0, LUN 0.
    static void OneDisk(uint32_t blockSize = 512, uint32_t blockCount = 1024)
    {
        fake_aspi::SetAdapters({8});
        fake_aspi::Device disk;
        disk.blockSize = blockSize;
        disk.blockCount = blockCount;
        fake_aspi::AddDevice(disk);
    }

    static fake_aspi::Device DeviceAt(uint8_t adapter, uint8_t target, uint8_t lun)
    {
        fake_aspi::Device device;
        device.adapter = adapter;
        device.target = target;
        device.lun = lun;
        return device;
    }

    // The (adapter, target, LUN) of every device-type query, in order.
    static std::vector<std::tuple<int, int, int>> ProbedAddresses()
    {
        std::vector<std::tuple<int, int, int>> probed;
        for (const fake_aspi::Request& request : fake_aspi::Requests())
            if (request.command == SC_GET_DEV_TYPE)
                probed.emplace_back(request.adapter, request.target, request.lun);
        return probed;
    }
};
