/*
 * Windows answers to what a path names: a path starting "\\.\" or "//./" counts as a block device
 * without asking the system, and any other path is either a folder or a regular file, judged by
 * its attributes.
 */
#include <windows.h>

#include "platform/FileFacts.h"
#include "platform/TextWindows.h"

namespace {

bool IsDevicePath(const std::string& path)
{
    // Longer than 4, so the prefix alone is no device: "\\.\X" passes, "\\.\" does not.
    return path.size() > 4 &&
           (path.compare(0, 4, "\\\\.\\") == 0 || path.compare(0, 4, "//./") == 0);
}

}  // namespace

FileFacts LookAtFile(const std::string& path)
{
    FileFacts facts;
    // A device's size is not read and stays 0.
    if (IsDevicePath(path)) {
        facts.kind = FileKind::BlockDevice;
        return facts;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data)) {
        facts.reason = ReasonOfSystemError(::GetLastError());
        return facts;
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        facts.kind = FileKind::Folder;
        return facts;
    }
    facts.kind = FileKind::Regular;
    // The size arrives as two 32-bit halves: high 1 and low 0 give 4294967296 bytes.
    facts.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return facts;
}

bool CanOpenForReading(const std::string& path, std::string& reason)
{
    // A device path is only widened, not passed through SystemPath like other paths.
    const std::wstring name = IsDevicePath(path) ? WideFromUtf8(path) : SystemPath(path);
    // Sharing read and write lets the check succeed while another process has the file open.
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = ReasonOfSystemError(::GetLastError());
        return false;
    }
    ::CloseHandle(file);
    return true;
}
