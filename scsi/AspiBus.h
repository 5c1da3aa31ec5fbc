// The one door to SCSI hardware: binds the ASPI provider ("WNASPI32") at run
// time, owns the transfer buffer and the request block, executes data-in
// commands one at a time, scans for devices and keeps the last failure.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Library.h"
#include "scsi/AspiRecords.h"
#include "scsi/DeviceList.h"

class CAspiBus {
public:
    CAspiBus();
    virtual ~CAspiBus();
    CAspiBus(const CAspiBus&) = delete;
    CAspiBus& operator=(const CAspiBus&) = delete;

    // Binding.
    int BindAspi();
    void UnbindAspi();
    int IsAspiLoaded() const;

    // Transfer buffer and request block.
    int AllocTransferBuffer();
    void FreeTransferBuffer();

    // Commands.
    int GetHostAdapterCount();
    static uint8_t CdbLengthForOpcode(uint8_t opcode);
    SRB_ExecSCSICmd* PrepareCommand(uint8_t adapter, uint8_t flags, uint8_t target, uint8_t lun,
                                    uint8_t opcode);
    uint8_t ExecuteCommand();
    uint16_t GetSenseCode() const;
    // English text for the sense code of the request block.
    const char* GetSenseText();

    // Device discovery.
    int GetMaxTargets(int adapter);
    uint8_t StartScan();
    uint8_t ScanNext();
    uint8_t ScanDevices();
    int GetDeviceCount() const;
    int SelectDevice(int index);
    int32_t GetHostAdapter() const;
    int32_t GetTarget() const;
    int32_t GetLun() const;
    int GetVendorId(char* out) const;   // at least 9 bytes
    int GetProductId(char* out) const;  // at least 17 bytes

    // Size of the own-block allocation: the request block with the data area
    // right behind it.
    static constexpr size_t kDataAreaBytes = 131072;
    static constexpr size_t kOwnBlockBytes = sizeof(SRB_ExecSCSICmd) + kDataAreaBytes;
    // Largest data-in transfer of one command.
    static constexpr uint32_t kMaxTransfer = 32768;

    int32_t m_maxLuns = 7;
    int32_t m_scanTarget = 0;
    int32_t m_scanAdapter = 0;
    int32_t m_scanLun = 0;
    std::unique_ptr<CDeviceList> m_devices;
    SRB_ExecSCSICmd* m_srb = nullptr;
    ASPI32BUFF m_aspiBuffer{};
    int32_t m_useAspiBuffer = 0;
    uint8_t* m_ownBlock = nullptr;
    uint32_t m_transferLength = 64;
    uint8_t* m_transferBuffer = nullptr;
    LibraryHandle m_hAspi = nullptr;
    GetASPI32SupportInfoFn m_getSupportInfo = nullptr;
    SendASPI32CommandFn m_sendCommand = nullptr;
    GetASPI32BufferFn m_getBuffer = nullptr;
    FreeASPI32BufferFn m_freeBuffer = nullptr;
    int32_t m_lastStatus = 0;
    uint16_t m_lastSense = 0;
};
