// An open image file or block device: the provider's CByteSource over the
// system's file calls (pread on POSIX systems, ReadFile on Windows).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "aspi/ByteSource.h"

namespace aspi {

class CFileByteSource : public CByteSource {
public:
    // Takes the descriptor (on Windows: the file's HANDLE) over and closes
    // it at the end.
    CFileByteSource(intptr_t descriptor, bool blockDevice);
    ~CFileByteSource() override;
    CFileByteSource(const CFileByteSource&) = delete;
    CFileByteSource& operator=(const CFileByteSource&) = delete;

    bool Size(uint64_t& size) const override;
    ReadStatus ReadAt(uint64_t offset, uint8_t* data, size_t length, size_t& got) const override;

    bool IsBlockDevice() const { return m_blockDevice; }
    // A block device's logical block length; 0 when it cannot be told.
    uint32_t LogicalBlockLength() const;

private:
    intptr_t m_descriptor;
    bool m_blockDevice;
    // On Windows a read moves the handle's one file position and then reads
    // from it; this keeps each move with its read when threads share the file.
    // (Reads that carry their offset in an OVERLAPPED cost a round trip to
    // the Wine server each, many times slower.) pread needs no lock.
    mutable std::mutex m_positionLock;
};

// An image named by the user: a regular file or a block device (on Windows
// a device path such as \\.\PhysicalDrive1), opened read-only without
// waiting for a medium; nullptr with the reason when it cannot be.
std::unique_ptr<CFileByteSource> OpenImageFile(const std::string& path, std::string& reason);

// A regular file named relative to folder, opened read-only; nullptr with
// the system's reason when it cannot be.
std::unique_ptr<CByteSource> OpenFileBeside(const std::string& folder, const std::string& relative,
                                            std::string& reason);

// The part before the last separator ("." when there is none); on Windows
// both '/' and '\\' separate.
std::string FolderOf(const std::string& path);

}  // namespace aspi
