/*
 * Stores the recent-image list as a REG_MULTI_SZ value and the window placement as a raw
 * REG_BINARY copy of WINDOWPLACEMENT, both under the settings key in HKEY_CURRENT_USER. Reads go
 * through RegGetValueW without opening the key, and a value that is missing, empty or of another
 * type reads as nothing. Writes create the key when it is not there yet. AddRecentImages reads the
 * stored list, merges the new paths into it and writes the whole list back.
 */
#include "win/WindowSettings.h"

#include <algorithm>

namespace {

constexpr wchar_t kRecentValue[] = L"RecentImages";
constexpr wchar_t kPlacementValue[] = L"WindowPlacement";

// A value's bytes; nothing when it is not there or not of that type.
std::optional<std::vector<BYTE>> ReadValue(const std::wstring& key, const wchar_t* name, DWORD type)
{
    DWORD size = 0;
    // The RRF_RT flag makes both calls fail for a value of any other type, so a binary value under
    // the recent name reads as nothing.
    DWORD flags = type == REG_MULTI_SZ ? RRF_RT_REG_MULTI_SZ : RRF_RT_REG_BINARY;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, flags, nullptr, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0)
        return std::nullopt;
    std::vector<BYTE> bytes(size);
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, flags, nullptr, bytes.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The second call may report fewer bytes than the first did, so the vector is trimmed to what
    // was actually written.
    bytes.resize(size);
    return bytes;
}

void WriteValue(const std::wstring& key, const wchar_t* name, DWORD type, const void* data,
                size_t size)
{
    HKEY handle = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &handle, nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(data),
                     static_cast<DWORD>(size));
    ::RegCloseKey(handle);
}

}  // namespace

std::vector<std::wstring> CWindowSettings::RecentImages() const
{
    std::vector<std::wstring> paths;
    const auto bytes = ReadValue(m_keyPath, kRecentValue, REG_MULTI_SZ);
    if (!bytes)
        return paths;
    // A trailing odd byte is dropped by the division, and the remaining bytes are copied into the
    // wide string as they are.
    const size_t count = bytes->size() / sizeof(wchar_t);
    std::wstring text(count, L'\0');
    std::copy_n(bytes->data(), count * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    size_t start = 0;
    while (start < text.size()) {
        // Each string ends at a null, and empty entries, such as the double null that closes a
        // multi-string, are skipped: L"a\0b\0\0" yields "a" and "b".
        const size_t end = std::min(text.find(L'\0', start), text.size());
        if (end > start)
            paths.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

void CWindowSettings::AddRecentImages(const std::vector<std::wstring>& paths, size_t most)
{
    std::vector<std::wstring> recent = RecentImages();
    // Walking the new paths backwards and moving each to the front leaves them first in their
    // given order: adding {x, y} to {y, z} gives {x, y, z}.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        recent.erase(std::remove(recent.begin(), recent.end(), *path), recent.end());
        recent.insert(recent.begin(), *path);
    }
    // Entries past `most` are dropped from the oldest end, and a `most` of 0 clears the list.
    if (recent.size() > most)
        recent.resize(most);
    std::wstring text;
    for (const std::wstring& path : recent) {
        text += path;
        text.push_back(L'\0');
    }
    // The extra null closes the multi-string, so an empty list is written as a single null
    // character.
    text.push_back(L'\0');
    WriteValue(m_keyPath, kRecentValue, REG_MULTI_SZ, text.data(), text.size() * sizeof(wchar_t));
}

std::optional<WINDOWPLACEMENT> CWindowSettings::Placement() const
{
    const auto bytes = ReadValue(m_keyPath, kPlacementValue, REG_BINARY);
    // Both the stored size and the length field must match this build's WINDOWPLACEMENT, so a
    // value of another layout reads as nothing.
    if (!bytes || bytes->size() != sizeof(WINDOWPLACEMENT))
        return std::nullopt;
    WINDOWPLACEMENT placement{};
    std::copy(bytes->begin(), bytes->end(), reinterpret_cast<BYTE*>(&placement));
    if (placement.length != sizeof(WINDOWPLACEMENT))
        return std::nullopt;
    return placement;
}

void CWindowSettings::SetPlacement(const WINDOWPLACEMENT& placement)
{
    WriteValue(m_keyPath, kPlacementValue, REG_BINARY, &placement, sizeof(placement));
}
