// The one door to SCSI hardware: binds the ASPI provider ("WNASPI32") at run
// time, owns the transfer buffer and the request block, executes data-in
// commands one at a time, scans for devices and keeps the last failure.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Event.h"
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
    // The same command, but its data comes straight into the caller's memory
    // (at least m_transferLength bytes), so a long read is not copied out of
    // the transfer buffer piece by piece. That memory is not cleared first: a
    // command that completes has filled every byte it was asked for.
    SRB_ExecSCSICmd* PrepareCommandInto(uint8_t adapter, uint8_t flags, uint8_t target, uint8_t lun,
                                        uint8_t opcode, uint8_t* data);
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

private:
    // Zeroes the request block and fills it for a command whose data goes to
    // data; null when the transfer is longer than capacity.
    SRB_ExecSCSICmd* FillRequest(uint8_t adapter, uint8_t flags, uint8_t target, uint8_t lun,
                                 uint8_t opcode, uint8_t* data, uint32_t capacity);
    // Closes the completion event, if one is held.
    void CloseCompletionEvent();

    // The completion event of every command, made on the first one and kept
    // until the provider is released: an event made and closed around each
    // command costs three system calls a command, thousands in a long read.
    // It is clear before each send; only a request answered as pending has
    // it signalled, and it is cleared again once that request is waited for.
    EventHandle m_completion = kNoEvent;
};
