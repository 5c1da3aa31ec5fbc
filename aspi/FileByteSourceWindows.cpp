/*
 * Gives the provider its byte source and file-opening helpers on Windows, storing a HANDLE in the
 * intptr_t field. Device paths are opened as block devices, whose size and sector length come from
 * disk IOCTLs. Any other path must open as a disk file that is not a directory. ReadAt holds the
 * position lock across the pointer move and its whole ReadFile loop, so threads sharing the handle
 * cannot move its position between the two. OpenFileBeside reuses OpenImageFile and refuses what
 * turns out to be a device.
 */
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "aspi/FileByteSource.h"
#include "platform/TextWindows.h"

namespace aspi {

namespace {

HANDLE Native(intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// A device path ("\\.\PhysicalDrive1", "\\.\D:") names a whole device,
// read in its own blocks; anything else is a file.
bool IsDevicePath(const std::string& path)
{
    // The path must be longer than its four-character prefix. Both the backslash form and the
    // forward-slash form "//./" count.
    return path.size() > 4 &&
           (path.compare(0, 4, "\\\\.\\") == 0 || path.compare(0, 4, "//./") == 0);
}

}  // namespace

CFileByteSource::CFileByteSource(intptr_t descriptor, bool blockDevice)
    : m_descriptor(descriptor), m_blockDevice(blockDevice)
{
}

CFileByteSource::~CFileByteSource()
{
    // A handle equal to INVALID_HANDLE_VALUE is never closed.
    if (Native(m_descriptor) != INVALID_HANDLE_VALUE)
        ::CloseHandle(Native(m_descriptor));
}

uint32_t CFileByteSource::LogicalBlockLength() const
{
    if (!m_blockDevice)
        return 0;
    DISK_GEOMETRY geometry{};
    DWORD returned = 0;
    // The sector length comes from the drive geometry. A failed call yields 0, so the caller keeps
    // its own block length.
    if (!::DeviceIoControl(Native(m_descriptor), IOCTL_DISK_GET_DRIVE_GEOMETRY, nullptr, 0,
                           &geometry, sizeof geometry, &returned, nullptr))
        return 0;
    return geometry.BytesPerSector;
}

bool CFileByteSource::Size(uint64_t& size) const
{
    if (m_blockDevice) {
        GET_LENGTH_INFORMATION length{};
        DWORD returned = 0;
        // A device's length comes from IOCTL_DISK_GET_LENGTH_INFO. A file's comes from
        // GetFileSizeEx, where a negative size counts as failure.
        if (!::DeviceIoControl(Native(m_descriptor), IOCTL_DISK_GET_LENGTH_INFO, nullptr, 0,
                               &length, sizeof length, &returned, nullptr))
            return false;
        size = static_cast<uint64_t>(length.Length.QuadPart);
        return true;
    }
    LARGE_INTEGER fileSize{};
    if (!::GetFileSizeEx(Native(m_descriptor), &fileSize) || fileSize.QuadPart < 0)
        return false;
    size = static_cast<uint64_t>(fileSize.QuadPart);
    return true;
}

ReadStatus CFileByteSource::ReadAt(uint64_t offset, uint8_t* data, size_t length, size_t& got) const
{
    got = 0;
    // The lock is taken before the pointer moves and is held until the last ReadFile returns.
    const std::lock_guard<std::mutex> lock(m_positionLock);
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    // An offset above INT64_MAX would turn negative as a LONGLONG, so it fails before the pointer
    // is moved.
    if (offset > static_cast<uint64_t>(INT64_MAX) ||
        !::SetFilePointerEx(Native(m_descriptor), position, nullptr, FILE_BEGIN))
        return ReadStatus::kFailed;
    while (got < length) {
        // Each ReadFile asks for at most 1 GiB (1 << 30), which keeps the count within a DWORD. A
        // 3 GiB request therefore takes three calls.
        const DWORD asked = static_cast<DWORD>(std::min<size_t>(length - got, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(Native(m_descriptor), data + got, asked, &read, nullptr)) {
            const DWORD error = ::GetLastError();
            // ERROR_HANDLE_EOF ends the loop like a zero-byte read: the result is kOk with got
            // short.
            if (error == ERROR_HANDLE_EOF)
                break;
            // A drive that is not ready or has no medium gives kNoMedium. Every other error gives
            // kFailed.
            return error == ERROR_NOT_READY || error == ERROR_NO_MEDIA_IN_DRIVE
                       ? ReadStatus::kNoMedium
                       : ReadStatus::kFailed;
        }
        if (read == 0)
            break;
        got += read;
    }
    return ReadStatus::kOk;
}

std::unique_ptr<CFileByteSource> OpenImageFile(const std::string& path, std::string& reason)
{
    // Whether the source is a device is decided by the name alone.
    const bool device = IsDevicePath(path);
    // Shared for reading and writing: another program may hold the image
    // open; this one never writes to it.
    const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = ReasonOfSystemError(::GetLastError());
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    // Device paths skip both checks. A file must not be a directory, and GetFileType must report a
    // disk file, which rules out pipes and character devices. If GetFileInformationByHandle fails,
    // only the type check applies.
    if (!device && ::GetFileInformationByHandle(file, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = "not a regular file or block device";
    } else if (!device && ::GetFileType(file) != FILE_TYPE_DISK) {
        reason = "not a regular file or block device";
    } else {
        return std::make_unique<CFileByteSource>(reinterpret_cast<intptr_t>(file), device);
    }
    ::CloseHandle(file);
    return nullptr;
}

std::unique_ptr<CByteSource> OpenFileBeside(const std::string& folder, const std::string& relative,
                                            std::string& reason)
{
    std::string own;
    // When the joined path opens as a device, it is closed and refused, so only files are
    // returned.
    auto file = OpenImageFile(folder + "/" + relative, own);
    if (file != nullptr && file->IsBlockDevice()) {
        file.reset();
        own = "not a regular file";
    }
    if (file == nullptr)
        reason = own;
    return file;
}

std::string FolderOf(const std::string& path)
{
    // "C:\img\a.cue" gives "C:\img", "C:\a.cue" gives "C:\", "\a.cue" gives "\", and "a.cue" gives
    // ".".
    const std::string::size_type slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return ".";
    // "C:\image.img" keeps its root: "C:\".
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

}  // namespace aspi
