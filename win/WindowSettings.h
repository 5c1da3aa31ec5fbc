// What the window keeps between runs, below one key of the user's registry:
// the recently opened images (newest first) and the window's place.
#pragma once

#include "win/NativeWindows.h"

#include <optional>
#include <string>
#include <vector>

class CWindowSettings {
public:
    // keyPath below HKEY_CURRENT_USER, e.g. "Software\\Quillaxon\\quillaxon".
    explicit CWindowSettings(std::wstring keyPath) : m_keyPath(std::move(keyPath)) {}

    std::vector<std::wstring> RecentImages() const;
    // Puts the paths first, in their order, without repeats, keeping at most
    // `most` entries.
    void AddRecentImages(const std::vector<std::wstring>& paths, size_t most);

    std::optional<WINDOWPLACEMENT> Placement() const;
    void SetPlacement(const WINDOWPLACEMENT& placement);

private:
    std::wstring m_keyPath;
};
