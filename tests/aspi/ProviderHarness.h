// Runs requests through a provider built over chosen images and a sysfs root
// of the test's own (never the machine's), as the entry points would.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "aspi/AspiProvider.h"
#include "aspi/DeviceTable.h"

struct CommandResult {
    uint8_t returned = 0;
    SRB_ExecSCSICmd srb{};
    std::vector<uint8_t> data;

    uint8_t SenseKey() const { return srb.SenseArea[2] & 0x0F; }
    uint16_t AscAscq() const
    {
        return static_cast<uint16_t>(srb.SenseArea[12] << 8 | srb.SenseArea[13]);
    }
};

class ProviderHarness {
public:
    // sysfsRoot: a folder laid out by FakeSysfsTree, or an empty one.
    ProviderHarness(const std::vector<std::string>& images, const std::string& sysfsRoot)
    {
        auto table = std::make_unique<aspi::CDeviceTable>();
        table->AddImages(images);
        table->AddKernelDevices(sysfsRoot);
        m_provider = std::make_unique<aspi::CAspiProvider>(std::move(table));
    }

    aspi::CAspiProvider& Provider() { return *m_provider; }

    // A request as the bus builds it: zeroed, data-in with event notification,
    // 14 bytes of sense, the CDB length the opcode's group gives.
    static SRB_ExecSCSICmd Request(uint8_t adapter, uint8_t target, uint8_t lun,
                                   const std::vector<uint8_t>& cdb)
    {
        SRB_ExecSCSICmd srb;
        std::memset(&srb, 0, sizeof(srb));
        srb.SRB_Cmd = SC_EXEC_SCSI_CMD;
        srb.SRB_HaId = adapter;
        srb.SRB_Flags = SRB_DIR_IN | SRB_EVENT_NOTIFY;
        srb.SRB_Target = target;
        srb.SRB_Lun = lun;
        srb.SRB_SenseLen = SENSE_LEN;
        srb.SRB_CDBLen = static_cast<uint8_t>(cdb.size());
        std::memcpy(srb.CDBByte, cdb.data(), cdb.size());
        return srb;
    }

    CommandResult Send(SRB_ExecSCSICmd srb, uint32_t bufferLength)
    {
        CommandResult result;
        // Filled with 0xCC, so zeros in the answer are the provider's own.
        result.data.assign(bufferLength, 0xCC);
        srb.SRB_BufLen = bufferLength;
        srb.SRB_BufPointer = bufferLength > 0 ? result.data.data() : nullptr;
        result.returned = static_cast<uint8_t>(m_provider->Send(&srb));
        result.srb = srb;
        return result;
    }

    CommandResult Execute(uint8_t adapter, uint8_t target, const std::vector<uint8_t>& cdb,
                          uint32_t bufferLength)
    {
        return Send(Request(adapter, target, 0, cdb), bufferLength);
    }

    CommandResult Inquiry(uint8_t adapter, uint8_t target, uint8_t lun = 0)
    {
        return Send(Request(adapter, target, lun, {0x12, 0, 0, 0, 128, 0}), 128);
    }
    CommandResult ReadCapacity(uint8_t adapter, uint8_t target, uint8_t lun = 0)
    {
        return Send(Request(adapter, target, lun, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 8);
    }
    CommandResult Read(uint8_t adapter, uint8_t target, uint32_t lba, uint16_t count,
                       uint32_t bufferLength)
    {
        return Execute(adapter, target, Read10(lba, count), bufferLength);
    }

    static std::vector<uint8_t> Read10(uint32_t lba, uint16_t count)
    {
        return {0x28,
                0,
                static_cast<uint8_t>(lba >> 24),
                static_cast<uint8_t>(lba >> 16),
                static_cast<uint8_t>(lba >> 8),
                static_cast<uint8_t>(lba),
                0,
                static_cast<uint8_t>(count >> 8),
                static_cast<uint8_t>(count),
                0};
    }

private:
    std::unique_ptr<aspi::CAspiProvider> m_provider;
};
