// The Windows window over the test images, driven as a person drives it but
// by messages: rows chosen with LB_SETCURSEL (LB_SETSEL in the files list,
// which selects several) and the selection-change notification, buttons
// pressed with BM_CLICK. Previews go to the recording output the test
// program opened.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "presenter/SoundPreview.h"
#include "sound/RecordingOutput.h"
#include "win/BrowserWindow.h"

using Strings = std::vector<std::string>;

// The test program's images, by key: the demo disk and the disk of known
// samples, devices 0 and 1.
inline const std::string kDemoKey = "demo";
inline const std::string kSamplesKey = "samples";
int DeviceOf(const std::string& key);

// The recording output every preview of the test program goes to.
RecordingOutput& Recording();

// The files below a folder, by their paths relative to it with "/", and
// their bytes.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder);
std::string FileBytes(const std::filesystem::path& path);
// Two files' bytes equal; else where they first differ, not the bytes.
testing::AssertionResult SameBytes(const std::string& written, const std::string& expected);

// The demo disk written into a folder of its own; its path (UTF-8).
std::string WriteDemoImage(const std::string& folder, const std::string& name = "demo.img");

class WindowTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    HWND Window() const { return m_window->Window(); }
    HWND Item(int id) const { return m_window->Item(id); }

    // The entry of the image with that key, chosen as from the drop-down.
    void ChooseDevice(const std::string& key);
    // The entry at that place, chosen as from the drop-down.
    void ChooseEntry(int entry);
    // A row of the partitions or volumes list chosen.
    void ChooseRow(int list, int row);
    // Rows of the files list, selected alone (one) or together, the last
    // with the focus.
    void ClickFile(int row) { SelectFiles({row}); }
    void SelectFiles(const std::vector<int>& rows);
    // The row of the files list whose text starts with the name.
    int FileRow(const std::string& name);
    void Press(int id);

    Strings Rows(int list) const;
    int CurrentRow(int list) const;
    Strings DeviceEntries() const;
    int CurrentEntry() const;
    std::string Text(int id) const;

    std::unique_ptr<CSoundPreview> m_preview;
    std::unique_ptr<CBrowserWindow> m_window;
};
