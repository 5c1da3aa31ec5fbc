// A presenter over the test images, with a recording view and fake ports;
// Start() has run, as when the window is first shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/presenter/FakeBrowserView.h"
#include "tests/presenter/PresenterImages.h"

using Strings = std::vector<std::string>;

inline const std::string kRule = "===================";

// The Information rows of a sample of the test images: 64 words, no loops
// unless said (loopRows are the rows of those an export keeps).
inline Strings SampleRows(const std::string& name, const std::string& channel, int rate,
                          const std::string& pitch = "C3   (60)", int loops = 0,
                          const Strings& loopRows = {})
{
    Strings rows = {"Sample information",
                    kRule,
                    "Name: " + name,
                    "Channel: " + channel,
                    "Freq: " + std::to_string(rate) + " Hz",
                    "Size: 128 bytes",
                    std::string("Length: ") + (rate == 44100 ? "0.001" : "0.003") + " s",
                    "Pitch: " + pitch,
                    "Tune: 0",
                    "Number of loops: " + std::to_string(loops)};
    rows.insert(rows.end(), loopRows.begin(), loopRows.end());
    return rows;
}

// Public, so that the cases of a table can act through it.
class PresenterTest : public testing::Test {
public:
    void SetUp() override { m_presenter.Start(); }

    // Chooses the image's entry in the Device drop-down.
    void Choose(const std::string& key)
    {
        const int device = image_devices::DeviceIndex(key);
        for (size_t entry = 0; entry < m_view.devices.size(); ++entry) {
            if (m_view.devices[entry].device == device) {
                m_view.deviceEntry = static_cast<int>(entry);
                m_presenter.OnDeviceChosen(static_cast<int>(entry));
                return;
            }
        }
        ADD_FAILURE() << "no entry for " << key;
    }

    // A click on a row of the files list, which selects it alone.
    void ClickFile(int row)
    {
        m_view.current[BrowserList::Files] = row;
        m_presenter.OnFileSelected(Files());
    }

    // The files list's selection as the view holds it.
    FileSelection Files()
    {
        const int row = m_view.current[BrowserList::Files];
        return FileSelection{row, row >= 0 ? std::vector<int>{row} : std::vector<int>{}};
    }

    Strings Rows(BrowserList list) { return m_view.rows[list]; }

    void ExpectAllListsEmpty()
    {
        for (BrowserList list : {BrowserList::Partitions, BrowserList::Volumes, BrowserList::Files,
                                 BrowserList::Information})
            EXPECT_EQ(Rows(list), Strings{}) << static_cast<int>(list);
    }

    FakeBrowserView m_view;
    FakePreview m_preview;
    FixedImageList m_images;
    CBrowserPresenter m_presenter{m_view, m_preview, m_images, {}};
};
