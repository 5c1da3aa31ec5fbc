/*
 * Builds the provider's image list from paths and splits such a list back into paths. Each path is
 * made absolute with GetFullPathNameW and joined with kPathListSeparator, and a path that cannot
 * be carried is dropped. Rescan passes the joined list to HandImageListToProvider and returns a
 * new CAkaiDisk.
 */
#include "win/WindowsImageList.h"

#include "win/NativeWindows.h"

#include "disk/AkaiDisk.h"
#include "platform/PathList.h"
#include "platform/ProviderImages.h"
#include "platform/TextWindows.h"

namespace {

// The full path, or empty when the list cannot carry it.
std::string Absolute(const std::string& path)
{
    // A path holding the separator would read back as two entries, so it is left out.
    if (path.empty() || path.find(kPathListSeparator) != std::string::npos)
        return {};
    const std::wstring wide = WideFromUtf8(path);
    // The sizing call counts the terminating null and the filling call does not, so a written
    // count not below length is treated like a failure, and either failure keeps the path as
    // given.
    const DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return Utf8FromWide(full);
}

}  // namespace

std::string JoinImageList(const std::vector<std::string>& paths)
{
    std::string list;
    for (const std::string& path : paths) {
        const std::string full = Absolute(path);
        if (full.empty())
            continue;
        if (!list.empty())
            list += kPathListSeparator;
        list += full;
    }
    return list;
}

std::vector<std::string> SplitImageList(const std::string& list)
{
    std::vector<std::string> paths;
    size_t start = 0;
    // The <= lets the entry after the last separator be read. Two separators in a row yield no
    // entry, and an empty list yields none.
    while (start <= list.size()) {
        size_t end = list.find(kPathListSeparator, start);
        if (end == std::string::npos)
            end = list.size();
        if (end > start)
            paths.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

std::string CWindowsImageList::Listed(const std::string& path)
{
    return Absolute(path);
}

std::unique_ptr<CAkaiDisk> CWindowsImageList::Rescan(const std::vector<std::string>& paths)
{
    HandImageListToProvider(JoinImageList(paths));
    return std::make_unique<CAkaiDisk>();
}
