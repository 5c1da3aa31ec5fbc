// What stands behind the four entry points: host adapter inquiry, device type
// query and command execution over the device table, and the lent buffers.
// Every request is complete when Send returns; none is left pending.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "aspi/DeviceTable.h"
#include "scsi/AspiRecords.h"

namespace aspi {

class CAspiProvider {
public:
    explicit CAspiProvider(std::unique_ptr<CDeviceTable> table);
    CAspiProvider(const CAspiProvider&) = delete;
    CAspiProvider& operator=(const CAspiProvider&) = delete;
    ~CAspiProvider();

    // Status in bits 8-15 (1, or 232 when there is no adapter), adapter
    // count in bits 0-7.
    uint32_t SupportInfo() const;
    // Dispatches on SRB_Cmd; the return equals the request's final SRB_Status.
    uint32_t Send(void* request);
    // Lends a zeroed buffer of AB_BufLen bytes (1 to 32768); 1 on success.
    int LendBuffer(ASPI32BUFF* buffer);
    // Takes back a buffer this provider lent; 1 on success, 0 for any other.
    int TakeBackBuffer(ASPI32BUFF* buffer);

private:
    uint8_t InquireHostAdapter(SRB_HAInquiry& request) const;
    uint8_t QueryDeviceType(SRB_GDEVBlock& request) const;
    uint8_t ExecuteCommand(SRB_ExecSCSICmd& request);
    // Puts a device's outcome into the request block; the sense goes no
    // further than SRB_SenseLen allows.
    static uint8_t Report(SRB_ExecSCSICmd& request, const CommandOutcome& outcome);

    std::unique_ptr<CDeviceTable> m_table;
    // One command at a time: devices keep state between commands.
    std::mutex m_commandLock;
    std::mutex m_bufferLock;
    std::set<uint8_t*> m_lentBuffers;
};

}  // namespace aspi
