// An open image file or block device read with pread: the provider's
// CByteSource on POSIX systems.
#pragma once

#include <memory>
#include <string>

#include "aspi/ByteSource.h"

namespace aspi {

class CFileByteSource : public CByteSource {
public:
    // Takes the descriptor over and closes it at the end.
    CFileByteSource(int descriptor, bool blockDevice);
    ~CFileByteSource() override;
    CFileByteSource(const CFileByteSource&) = delete;
    CFileByteSource& operator=(const CFileByteSource&) = delete;

    bool Size(uint64_t& size) const override;
    ReadStatus ReadAt(uint64_t offset, uint8_t* data, size_t length, size_t& got) const override;

    int Descriptor() const { return m_descriptor; }
    bool IsBlockDevice() const { return m_blockDevice; }

private:
    int m_descriptor;
    bool m_blockDevice;
};

// A regular file named relative to folder, opened read-only; nullptr with
// the system's reason when it cannot be.
std::unique_ptr<CByteSource> OpenFileBeside(const std::string& folder, const std::string& relative,
                                            std::string& reason);

// The part before the last '/' ("." when there is none).
std::string FolderOf(const std::string& path);

}  // namespace aspi
