// A disk image file or a block device named by the user, offered as a SCSI
// disk (or CD-ROM drive, for 2048-byte blocks) and read with pread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aspi/InquiryData.h"
#include "aspi/ProviderDevice.h"

namespace aspi {

class CImageDevice : public CProviderDevice {
public:
    // Opens the path read-only. A path that cannot be opened still gives a
    // device, one without medium, so the user sees why; the reason is written
    // to standard error once.
    static std::unique_ptr<CImageDevice> Open(const std::string& path);
    ~CImageDevice() override;
    CImageDevice(const CImageDevice&) = delete;
    CImageDevice& operator=(const CImageDevice&) = delete;

    uint8_t PeripheralType() const override;
    uint32_t BlockLengthForRead(CommandOutcome& failure) override;
    CommandOutcome Execute(const uint8_t* cdb, uint8_t* data, uint32_t transfer) override;

    uint32_t BlockLength() const { return m_blockLength; }

    static constexpr uint32_t kCdBlockLength = 2048;
    static constexpr uint32_t kDiskBlockLength = 512;

private:
    CImageDevice(const std::string& path, int descriptor);

    CommandOutcome Inquiry(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const;
    CommandOutcome ReadCapacity(uint8_t* data, uint32_t transfer);
    CommandOutcome Read(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const;
    // Size in bytes now; false when it cannot be read.
    bool CurrentSize(uint64_t& size) const;
    uint64_t BlockCount() const;

    int m_descriptor = -1;
    bool m_blockDevice = false;
    uint32_t m_blockLength = kDiskBlockLength;
    uint64_t m_size = 0;
    InquiryFields m_inquiry;
};

// "name.iso" in any case.
bool HasIsoExtension(const std::string& path);
// The part after the last '/'.
std::string BaseName(const std::string& path);

}  // namespace aspi
