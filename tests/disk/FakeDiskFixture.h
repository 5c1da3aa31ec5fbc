// A disk object over the scripted fake provider: one adapter, devices added
// by the test, and a sleep that only records what it was asked to wait.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "disk/AkaiDisk.h"
#include "tests/support/FakeAspi.h"

class FakeDiskTest : public ::testing::Test {
protected:
    static constexpr uint8_t kReadCapacity = 0x25;
    static constexpr uint8_t kRead10 = 0x28;

    void SetUp() override
    {
        fake_aspi::Reset();
        fake_aspi::SetAdapters({8});
    }

    void TearDown() override
    {
        m_disk.reset();
        fake_aspi::Reset();
    }

    // A device at target `target` of adapter 0 holding these bytes.
    static void AddDevice(uint32_t blockSize, std::vector<uint8_t> contents = {},
                          uint8_t target = 0)
    {
        fake_aspi::Device device;
        device.target = target;
        device.blockSize = blockSize;
        const size_t blocks = blockSize ? (contents.size() + blockSize - 1) / blockSize : 0;
        device.blockCount = static_cast<uint32_t>(blocks < 1 ? 1 : blocks);
        device.contents = std::move(contents);
        fake_aspi::AddDevice(device);
    }

    // The next `times` commands of this opcode end with this sense.
    static void FailNext(uint8_t opcode, int times, uint8_t key, uint8_t asc, uint8_t ascq)
    {
        fake_aspi::Script script;
        script.opcode = opcode;
        script.times = times;
        script.outcome = fake_aspi::CheckCondition(key, asc, ascq);
        fake_aspi::AddScript(script);
    }

    // The next `times` commands of this opcode complete normally (so a
    // failure scripted after them hits a later command).
    static void PassNext(uint8_t opcode, int times)
    {
        fake_aspi::Script script;
        script.opcode = opcode;
        script.times = times;
        script.outcome = fake_aspi::Completed();
        fake_aspi::AddScript(script);
    }

    // The disk object, constructed (and the devices scanned) on first use.
    CAkaiDisk& Disk()
    {
        if (!m_disk)
            m_disk = std::make_unique<CAkaiDisk>([this](unsigned ms) { m_sleeps.push_back(ms); });
        return *m_disk;
    }

    // Block address and count of every READ(10) since the last ClearRequests.
    static std::vector<std::pair<uint32_t, uint32_t>> Reads()
    {
        std::vector<std::pair<uint32_t, uint32_t>> reads;
        for (const fake_aspi::Request& r : fake_aspi::ExecRequests(kRead10)) {
            const uint32_t lba = (uint32_t{r.cdb[2]} << 24) | (uint32_t{r.cdb[3]} << 16) |
                                 (uint32_t{r.cdb[4]} << 8) | r.cdb[5];
            reads.emplace_back(lba, (uint32_t{r.cdb[7]} << 8) | r.cdb[8]);
        }
        return reads;
    }

    std::vector<unsigned> m_sleeps;
    std::unique_ptr<CAkaiDisk> m_disk;
};
