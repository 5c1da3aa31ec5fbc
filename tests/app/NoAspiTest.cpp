// The window where no ASPI provider can be found: it opens all the same and
// says what is missing.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QtTest/QTest>

#include "app/BrowserDlg.h"
#include "res/ResourceIds.h"
#include "tests/app/AppTestSupport.h"

void PrepareTestProcess(const std::filesystem::path&) {}

namespace {

TEST(NoAspiTest, TheMessageAsksForTheDriverAndTheDropDownStaysEmpty)
{
    CBrowserDlg window;
    ASSERT_TRUE(ShowAndActivate(window));
    EXPECT_EQ(TextOf(window, IDC_MESSAGE), "Aspi driver not found, please install aspi driver");
    EXPECT_EQ(TextOf(window, IDC_AKAI_TYPE), "");
    EXPECT_EQ(DeviceComboOf(window)->count(), 0);
}

TEST(NoAspiTest, ReloadSaysNoDeviceIsSelected)
{
    CBrowserDlg window;
    ASSERT_TRUE(ShowAndActivate(window));
    QTest::mouseClick(window.GetDlgItem(IDC_RELOAD), Qt::LeftButton);
    EXPECT_EQ(TextOf(window, IDC_MESSAGE), "No device is selected");
    EXPECT_EQ(TextOf(window, IDC_AKAI_TYPE), "Unknown");
    EXPECT_TRUE(Rows(window.GetDlgItem(IDC_PARTITIONS)).empty());
}

}  // namespace
