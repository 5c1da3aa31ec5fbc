// Start-up: the head of the log, the sound library, and the window run
// modally until it is closed; or, when sound cannot start, one alert and no
// window.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdlib>

#include "app/AlertBox.h"
#include "app/BrowserApp.h"
#include "app/BrowserDlg.h"
#include "app/BuildStamp.h"
#include "log/Log.h"
#include "platform/Paths.h"
#include "res/ResourceIds.h"
#include "sound/SoundLibrary.h"
#include "tests/app/AppTestSupport.h"

// An empty image list offers no sample image; alerts go to the message box, which the tests
// answer.
void PrepareTestProcess(const std::filesystem::path&)
{
    setenv("WNASPI32_IMAGES", "", 1);
    InstallAlertBox();
}

namespace {

// Starts with a newline, so in the log it follows the head after an empty line.
constexpr char kSoundAlert[] =
    "\nCannot initialize sound system:\nMixrate: 44100\nChannels :32\nFlags: 2";

// The first three parts of every log: header, rule, system information.
std::string LogHead()
{
    // Must match the log byte for byte: the name, ", last build on ", the stamp, a newline, a rule
    // of 70 '=', a newline, the system information and a newline.
    std::string info;
    GetSystemInfoText(info);
    return GetApplicationName() + ", last build on " + BuildStamp() + "\n" + std::string(70, '=') +
           "\n" + info + "\n";
}

// Searches every widget of the application, so a browser window that exists but is not shown still
// counts.
bool AnyBrowserWindow()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (dynamic_cast<CBrowserDlg*>(widget) != nullptr)
            return true;
    }
    return false;
}

TEST(StartupTest, WhenSoundCannotStartOneAlertIsShownAndNoWindow)
{
    // Sound output is closed, and SDL is pointed at an audio driver that does not exist, so the
    // sound start in InitInstance fails.
    CloseSoundOutput();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    std::string caption;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    bool parentless = false;
    bool windowDuringAlert = true;
    // Records how the box looks and whether any browser window exists while it is up, then presses
    // Ok.
    CModalHandler handler([&](QWidget* modal) {
        auto* box = dynamic_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle().toStdString();
        text = box->text().toStdString();
        icon = box->icon();
        buttons = box->standardButtons();
        parentless = box->parentWidget() == nullptr;
        windowDuringAlert = AnyBrowserWindow();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

    CBrowserApp app;
    EXPECT_FALSE(app.InitInstance());
    // Set back to the dummy driver straight away, so later tests in this process can start sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(caption, GetApplicationName());
    EXPECT_EQ(text, kSoundAlert);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(parentless);
    // The alert came before any window was made, and none was made after it.
    EXPECT_FALSE(windowDuringAlert);
    EXPECT_FALSE(AnyBrowserWindow());
    // After the head the log holds only the alert text and a newline.
    EXPECT_EQ(ReadLog(), LogHead() + kSoundAlert + "\n");
}

enum class CloseBy { CloseButton, CtrlQ, SystemMenu };

void PrintTo(CloseBy way, std::ostream* out)
{
    *out << static_cast<int>(way);
}

class ClosingTest : public testing::TestWithParam<CloseBy> {};

// The single modal seen must be the browser window itself, shown modally, and it must be gone by
// the time InitInstance returns.
TEST_P(ClosingTest, TheWindowRunsModallyUntilClosedAndIsThenDestroyed)
{
    QPointer<CBrowserDlg> shown;
    bool wasModal = false;
    std::string message;
    CModalHandler handler([&](QWidget* modal) {
        // QPointer becomes null once the window is deleted, which is how the last checks see that
        // it was destroyed.
        shown = dynamic_cast<CBrowserDlg*>(modal);
        ASSERT_FALSE(shown.isNull());
        wasModal = shown->isModal();
        message = TextOf(shown->GetDlgItem(IDC_MESSAGE));
        switch (GetParam()) {
        case CloseBy::CloseButton:
            QTest::mouseClick(shown->GetDlgItem(IDOK), Qt::LeftButton);
            break;
        case CloseBy::CtrlQ:
            // A shortcut reaches only the active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
            QTest::keyClick(shown, Qt::Key_Q, Qt::ControlModifier);
            break;
        case CloseBy::SystemMenu:
            // Calls the window's system-command handler directly, as choosing Close on the system
            // menu does.
            shown->OnSysCommand(SC_CLOSE, 0);
            break;
        }
    });

    CBrowserApp app;
    // InitInstance returns false here as well, once the modal window has closed.
    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(handler.Count(), 1);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(message, "Ok");
    EXPECT_TRUE(shown.isNull()) << "the window is destroyed before InitInstance returns";
    // A normal close adds nothing to the log after its head.
    EXPECT_EQ(ReadLog(), LogHead());
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTest,
                         testing::Values(CloseBy::CloseButton, CloseBy::CtrlQ, CloseBy::SystemMenu),
                         [](const testing::TestParamInfo<CloseBy>& info) {
                             // Each value gets a readable instance name; "Unknown" is only reached
                             // for a value outside the three listed.
                             switch (info.param) {
                             case CloseBy::CloseButton:
                                 return "CloseButton";
                             case CloseBy::CtrlQ:
                                 return "CtrlQ";
                             case CloseBy::SystemMenu:
                                 return "SystemMenu";
                             }
                             return "Unknown";
                         });

}  // namespace
