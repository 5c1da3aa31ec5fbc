// The window without disk images: its face as the template lays it out, the
// idle state, the system menu and the About box.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdlib>

#include "app/AboutDlg.h"
#include "app/BrowserDlg.h"
#include "app/DialogUnits.h"
#include "disk/AkaiDisk.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "tests/app/AppTestSupport.h"

using Strings = std::vector<std::string>;

void PrepareTestProcess(const std::filesystem::path&)
{
    // The provider finds no image; only the machine's own devices, if any.
    setenv("WNASPI32_IMAGES", "", 1);
}

namespace {

class WindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ShowAndActivate(m_window)); }

    std::string Message() const { return TextOf(m_window, IDC_MESSAGE); }
    std::string AkaiType() const { return TextOf(m_window, IDC_AKAI_TYPE); }

    // The system menu that is open now, or null.
    static QMenu* OpenMenu() { return dynamic_cast<QMenu*>(QApplication::activePopupWidget()); }

    static Strings MenuTexts(const QMenu* menu)
    {
        Strings texts;
        for (const QAction* action : menu->actions())
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return texts;
    }

    static void ClickMenuEntry(QMenu* menu, int index)
    {
        QAction* action = menu->actions().at(index);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
    }

    // A right click as the window system delivers it, which also asks for a
    // context menu.
    void RightClickAt(const QPoint& position)
    {
        QTest::mouseClick(m_window.windowHandle(), Qt::RightButton, Qt::NoModifier, position);
    }

    // A point of the window where no control is.
    QPoint FreePoint() const
    {
        const CDialogUnits units(m_window.font());
        return QPoint(units.ToPixelsX(280), units.ToPixelsY(8));
    }

    CBrowserDlg m_window;
};

TEST_F(WindowTest, EveryControlSitsWhereTheTemplatePlacesIt)
{
    const DialogTemplate& layout = BrowserDialogTemplate();
    const CDialogUnits units(m_window.font());
    EXPECT_EQ(m_window.size(),
              QSize(units.ToPixelsX(layout.width), units.ToPixelsY(layout.height)));
    EXPECT_EQ(m_window.windowTitle().toStdString(), "Quillaxon");

    for (const ControlTemplate& control : layout.controls) {
        SCOPED_TRACE(control.caption);
        SCOPED_TRACE(control.id);
        if (control.id == IDC_STATIC)
            continue;
        const QWidget* widget = m_window.GetDlgItem(control.id);
        ASSERT_NE(widget, nullptr);
        const QRect place = units.ToPixels(control.x, control.y, control.width, control.height);
        EXPECT_EQ(widget->pos(), place.topLeft());
        EXPECT_GE(widget->width(), place.width());
        if (control.kind != ControlKind::DropDownCombo && control.kind != ControlKind::Text) {
            EXPECT_EQ(widget->size(), place.size());
        }
    }
}

TEST_F(WindowTest, LabelsSitInPlaceAndShowTheirWholeCaption)
{
    const CDialogUnits units(m_window.font());
    for (const ControlTemplate& control : BrowserDialogTemplate().controls) {
        if (control.kind != ControlKind::Label)
            continue;
        SCOPED_TRACE(control.caption);
        const QLabel* found = nullptr;
        for (const QObject* child : m_window.children()) {
            const auto* label = dynamic_cast<const QLabel*>(child);
            if (label != nullptr && label->text() == QString::fromLatin1(control.caption))
                found = label;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->pos(), QPoint(units.ToPixelsX(control.x), units.ToPixelsY(control.y)));
        EXPECT_GE(found->width(), found->fontMetrics().horizontalAdvance(found->text()));
        EXPECT_GE(found->height(), found->fontMetrics().height());
    }
}

TEST_F(WindowTest, TheFocusStartsOnTheFirstControlAndFollowsTheTemplate)
{
    EXPECT_EQ(QApplication::focusWidget(), m_window.GetDlgItem(IDOK));
    // Tab order is template order: Close, Partitions, Device, Volumes, ...
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), m_window.GetDlgItem(IDC_PARTITIONS));
}

TEST_F(WindowTest, TheWindowCarriesBothIconImages)
{
    const QList<QSize> sizes = m_window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST_F(WindowTest, IdleWithoutImagesOffersOnlyTheMachinesDevices)
{
    CAkaiDisk disk;  // the same scan the window made
    const Strings entries = Entries(DeviceComboOf(m_window));
    ASSERT_EQ(entries.size(), size_t(1 + disk.GetDeviceCount()));
    EXPECT_EQ(entries.front(), ">> Select device <<");
    EXPECT_EQ(DeviceComboOf(m_window)->currentIndex(), 0);
    EXPECT_EQ(Message(), "Ok");
    EXPECT_EQ(AkaiType(), "");
}

TEST_F(WindowTest, ChoosingSelectDeviceAsksForADevice)
{
    PickFromPopup(DeviceComboOf(m_window), 0);
    EXPECT_EQ(Message(), "No device is selected");
    EXPECT_EQ(AkaiType(), "Unknown");
}

TEST_F(WindowTest, AltSpaceOpensTheSystemMenu)
{
    QTest::keyClick(&m_window, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(menu), (Strings{"Minimize", "Close", "-", "&About Quillaxon..."}));
    menu->close();
}

TEST_F(WindowTest, ARightClickOpensTheSystemMenuOnlyWhereNoControlIs)
{
    const QWidget* list = m_window.GetDlgItem(IDC_VOLUMES);
    RightClickAt(list->geometry().center());
    EXPECT_EQ(OpenMenu(), nullptr);

    RightClickAt(FreePoint());
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(menu).back(), "&About Quillaxon...");
    menu->close();
}

TEST_F(WindowTest, TheAboutBoxOpensFromTheSystemMenuAndLeavesTheWindowAsItWas)
{
    PickFromPopup(DeviceComboOf(m_window), 0);
    const std::string messageBefore = Message();
    const Strings entriesBefore = Entries(DeviceComboOf(m_window));

    std::string title;
    std::string text;
    bool windowBlocked = false;
    CModalHandler handler(
        [&](QWidget* modal) {
            auto* about = dynamic_cast<CAboutDlg*>(modal);
            ASSERT_NE(about, nullptr);
            title = about->windowTitle().toStdString();
            for (const QObject* child : about->children()) {
                if (const auto* label = dynamic_cast<const QLabel*>(child);
                    label && !label->text().isEmpty())
                    text = label->text().toStdString();
            }
            windowBlocked = QApplication::activeModalWidget() == about && about->isModal();
            QTest::mouseClick(about->GetDlgItem(IDOK), Qt::LeftButton);
        },
        &m_window);

    QTest::keyClick(&m_window, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ClickMenuEntry(menu, 3);

    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(title, "About Quillaxon");
    EXPECT_EQ(text, "Quillaxon Version 1.0");
    EXPECT_TRUE(windowBlocked);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_FALSE(m_window.isMinimized());
    EXPECT_EQ(Message(), messageBefore);
    EXPECT_EQ(Entries(DeviceComboOf(m_window)), entriesBefore);
}

TEST_F(WindowTest, AboutCommandsMatchWhateverTheirLowBits)
{
    CModalHandler handler([](QWidget* modal) { dynamic_cast<QDialog*>(modal)->reject(); },
                          &m_window);
    m_window.OnSysCommand(IDM_ABOUTBOX | 0x000F, 0);
    EXPECT_EQ(handler.Count(), 1);
}

TEST_F(WindowTest, CloseOnTheSystemMenuEndsTheDialog)
{
    QTest::keyClick(&m_window, Qt::Key_Space, Qt::AltModifier);
    ASSERT_NE(OpenMenu(), nullptr);
    ClickMenuEntry(OpenMenu(), 1);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(m_window.result(), QDialog::Rejected);
}

TEST_F(WindowTest, MinimizeOnTheSystemMenuMinimizesTheWindow)
{
    QTest::keyClick(&m_window, Qt::Key_Space, Qt::AltModifier);
    ASSERT_NE(OpenMenu(), nullptr);
    ClickMenuEntry(OpenMenu(), 0);
    EXPECT_TRUE(m_window.isMinimized());
}

TEST(AboutBoxTest, IsLaidOutFromItsTemplate)
{
    CAboutDlg about;
    const DialogTemplate& layout = AboutDialogTemplate();
    const CDialogUnits units(about.font());
    EXPECT_EQ(about.size(), QSize(units.ToPixelsX(layout.width), units.ToPixelsY(layout.height)));
    auto* ok = dynamic_cast<QPushButton*>(about.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text().toStdString(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), units.ToPixels(178, 7, 50, 14));
}

}  // namespace
