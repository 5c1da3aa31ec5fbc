#include <windows.h>

#include <vector>

#include "platform/Paths.h"
#include "platform/TextWindows.h"

namespace {

// Long paths exceed MAX_PATH; the buffers grow until the whole path fits and
// this ceiling only stops a runaway loop.
constexpr DWORD kLongestPath = DWORD{1} << 16;

}  // namespace

std::string GetWorkingDirectory()
{
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    if (needed == 0 || needed > kLongestPath)
        return {};
    std::vector<wchar_t> buffer(needed);
    const DWORD length = ::GetCurrentDirectoryW(needed, buffer.data());
    if (length == 0 || length >= needed)
        return {};
    return Utf8FromWide(std::wstring(buffer.data(), length));
}

std::string GetExecutablePath()
{
    for (DWORD size = 256; size <= kLongestPath; size *= 2) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0)
            return {};
        // A full buffer means the path was cut short.
        if (length < size)
            return Utf8FromWide(std::wstring(buffer.data(), length));
    }
    return {};
}

std::string ApplicationNameFromPath(const std::string& path)
{
    // Either separator may appear in a Windows path.
    const std::string::size_type slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string GetApplicationName()
{
    return ApplicationNameFromPath(GetExecutablePath());
}
