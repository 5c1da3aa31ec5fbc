// A disk image file or a block device named by the user, offered as a SCSI
// disk (or CD-ROM drive, for 2048-byte blocks) and read with pread. A CD
// image in a container (raw sectors, a cue sheet, a Nero-style image) is
// offered as the 2048-byte blocks of its first data track.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aspi/ByteSource.h"
#include "aspi/InquiryData.h"
#include "aspi/ProviderDevice.h"
#include "aspi/SectorLayout.h"

namespace aspi {

class CFileByteSource;

class CImageDevice : public CProviderDevice {
public:
    // Opens the path read-only. A path that cannot be opened, a container
    // that cannot be followed or a sheet whose data file is missing still
    // gives a device, one without medium, so the user sees why; the reason
    // is written to standard error once, and so is how a container was
    // read where it contradicts itself.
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
    CImageDevice(const std::string& path, std::unique_ptr<CFileByteSource> file);
    // Looks into a regular file for a container; false when it is refused.
    bool Recognise(const std::string& path);

    CommandOutcome Inquiry(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const;
    CommandOutcome ReadCapacity(uint8_t* data, uint32_t transfer);
    CommandOutcome Read(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const;
    CommandOutcome ReadStored(uint64_t lba, uint8_t* data, uint64_t wanted) const;
    CommandOutcome ReadMapped(uint64_t lba, uint8_t* data, uint64_t wanted) const;
    bool HasMedium() const { return m_file != nullptr; }
    uint64_t BlockCount() const;

    std::unique_ptr<CFileByteSource> m_file;
    // The file the blocks are read from: the image itself or a sheet's data file.
    const CByteSource* m_blocks = nullptr;
    std::unique_ptr<CByteSource> m_dataFile;
    // Set for a container: the blocks are user data within stored sectors.
    bool m_mapped = false;
    SectorLayout m_layout;
    uint32_t m_blockLength = kDiskBlockLength;
    // The image's size when last looked at; reads within it must find it all.
    uint64_t m_size = 0;
    InquiryFields m_inquiry;
};

// The part after the last '/'.
std::string BaseName(const std::string& path);

}  // namespace aspi
