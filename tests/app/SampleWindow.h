// A window over the sample image with its one device chosen, and the few
// things the information, preview and save tests look at or do.
#pragma once

#include <gtest/gtest.h>
#include <QListWidget>
#include <string>
#include <vector>

#include "app/BrowserDlg.h"
#include "res/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/SampleImages.h"

class SampleWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowAndActivate(m_window));
        PickFromPopup(DeviceComboOf(m_window), 1);
        ASSERT_EQ(Rows(Volumes()).size(), 2u) << "the sample image is not browsed";
    }

    QListWidget* Volumes() const { return ListBoxOf(m_window, IDC_VOLUMES); }
    QListWidget* Files() const { return ListBoxOf(m_window, IDC_FILES); }
    QListWidget* Information() const { return ListBoxOf(m_window, IDC_INFO); }
    std::string Message() const { return TextOf(m_window, IDC_MESSAGE); }

    void ChooseVolume(SampleVolumeRow row) { ClickRow(Volumes(), row); }
    void ChooseFile(int row) { ClickRow(Files(), row); }

    CBrowserDlg m_window;
};
