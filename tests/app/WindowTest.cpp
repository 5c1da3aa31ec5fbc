// The window without disk images: its face as the template lays it out, the
// idle state, the system menu and the About box.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <cstdlib>

#include "app/AboutDlg.h"
#include "app/BrowserDlg.h"
#include "app/DialogUnits.h"
#include "app/ElidedLabel.h"
#include "app/WaveformStrip.h"
#include "disk/AkaiDisk.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "tests/app/AppTestSupport.h"

using Strings = std::vector<std::string>;

// No alert box is installed here, unlike the sample and start-up tests.
void PrepareTestProcess(const std::filesystem::path&)
{
    // The provider finds no image; only the machine's own devices, if any.
    setenv("WNASPI32_IMAGES", "", 1);
}

namespace {

// Each test starts from clean window settings and a shown, active window; m_settings is declared
// first, so it is made before the window and destroyed after it.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ShowAndActivate(m_window)); }

    std::string Message() const { return TextOf(m_window, IDC_MESSAGE); }
    std::string AkaiType() const { return TextOf(m_window, IDC_AKAI_TYPE); }

    // The system menu that is open now, or null.
    static QMenu* OpenMenu() { return dynamic_cast<QMenu*>(QApplication::activePopupWidget()); }

    // Separators become "-", so the system menu reads {"Minimize", "Close", "-", "&About
    // Quillaxon..."}.
    static Strings MenuTexts(const QMenu* menu)
    {
        Strings texts;
        for (const QAction* action : menu->actions())
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return texts;
    }

    // Clicks the centre of the entry's rectangle. Separators count in index, so 3 is the entry
    // after the one separator.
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

    // A point of the window where no control is: in the row of buttons,
    // right of Save sample.
    QPoint FreePoint() const
    {
        // Walks right along the Save button's middle row to the first pixel with no child under
        // it, then steps 4 pixels further in; (-1, -1) means none was found.
        const QRect save = m_window.GetDlgItem(IDC_SAVE_SAMPLE)->geometry();
        for (int x = save.right() + 1; x < m_window.width(); ++x) {
            if (m_window.childAt(x, save.center().y()) == nullptr)
                return QPoint(x + 4, save.center().y());
        }
        return QPoint(-1, -1);
    }

    CleanWindowSettings m_settings;
    CBrowserDlg m_window;
};

// The template's size is where the window starts; its controls keep their
// order on the window: labels above their lists, the lists side by side in
// template order, the message line below them.
TEST_F(WindowTest, StartsAtTheTemplatesSizeWithItsControlsInTemplateOrder)
{
    const DialogTemplate& layout = BrowserDialogTemplate();
    const CDialogUnits units(m_window.font());
    EXPECT_EQ(m_window.size(),
              QSize(units.ToPixelsX(layout.width), units.ToPixelsY(layout.height)));
    EXPECT_EQ(m_window.windowTitle().toStdString(), "Quillaxon");

    for (const ControlTemplate& control : layout.controls) {
        SCOPED_TRACE(control.id);
        // IDC_STATIC controls are skipped here; the labels are found by their captions in the next
        // test.
        if (control.id == IDC_STATIC)
            continue;
        const QWidget* widget = m_window.GetDlgItem(control.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        // Every control lies wholly inside the window at its starting size.
        EXPECT_TRUE(m_window.rect().contains(widget->geometry())) << control.caption;
    }
    const int lists[] = {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO};
    // Checks the pairs 0–1, 1–2 and 2–3: each list ends left of where the next begins.
    for (int i = 0; i + 1 < 4; ++i) {
        EXPECT_LT(m_window.GetDlgItem(lists[i])->geometry().right(),
                  m_window.GetDlgItem(lists[i + 1])->geometry().left());
    }
    EXPECT_LT(m_window.GetDlgItem(IDC_DEVICE)->geometry().bottom(),
              m_window.GetDlgItem(IDC_VOLUMES)->geometry().top());
    EXPECT_LT(m_window.GetDlgItem(IDC_VOLUMES)->geometry().bottom(),
              m_window.GetDlgItem(IDC_MESSAGE)->geometry().top());
    EXPECT_LT(m_window.GetDlgItem(IDC_MESSAGE)->geometry().bottom(),
              m_window.GetDlgItem(IDOK)->geometry().top());
}

TEST_F(WindowTest, LabelsSitAboveOrBesideTheirControlsAndShowTheirWholeCaption)
{
    struct Case {
        const char* caption;
        int control;
        bool above;  // else to its left
    };
    const Case cases[] = {
        {"Device", IDC_DEVICE, true},         {"Partitions", IDC_PARTITIONS, true},
        {"Volumes", IDC_VOLUMES, true},       {"Programs / samples", IDC_FILES, true},
        {"Information", IDC_INFO, true},      {"Message:", IDC_MESSAGE, false},
        {"Akai type:", IDC_AKAI_TYPE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QLabel* found = nullptr;
        // Only direct children are searched; if two labels share a caption, the last one is used.
        for (const QObject* child : m_window.children()) {
            const auto* label = dynamic_cast<const QLabel*>(child);
            if (label != nullptr && label->text() == QString::fromLatin1(c.caption))
                found = label;
        }
        ASSERT_NE(found, nullptr);
        const QRect control = m_window.GetDlgItem(c.control)->geometry();
        if (c.above) {
            EXPECT_EQ(found->x(), control.x());
            EXPECT_LE(found->geometry().bottom(), control.top());
        } else {
            EXPECT_LE(found->geometry().right(), control.left());
        }
        // At least as wide and tall as its text, so no caption is clipped.
        EXPECT_GE(found->width(), found->fontMetrics().horizontalAdvance(found->text()));
        EXPECT_GE(found->height(), found->fontMetrics().height());
    }
}

// Grown, the window gives the room to the lists and the Information panel;
// shrunk to its least, every list still shows rows.
TEST_F(WindowTest, ResizingGivesTheRoomToTheLists)
{
    const QWidget* volumes = m_window.GetDlgItem(IDC_VOLUMES);
    const QWidget* info = m_window.GetDlgItem(IDC_INFO);
    const QSize volumesBefore = volumes->size();
    const QSize infoBefore = info->size();
    // Grown by 400 by 300; each of the two lists must take more than 50 pixels of the width and
    // 200 of the height.
    const QSize grown = m_window.size() + QSize(400, 300);
    m_window.resize(grown);
    // Waits until the window system has applied the size before anything is measured.
    QTRY_COMPARE(m_window.size(), grown);
    QApplication::processEvents();
    EXPECT_GT(volumes->width(), volumesBefore.width() + 50);
    EXPECT_GT(volumes->height(), volumesBefore.height() + 200);
    EXPECT_GT(info->width(), infoBefore.width() + 50);
    EXPECT_GT(info->height(), infoBefore.height() + 200);
    EXPECT_TRUE(m_window.rect().contains(m_window.GetDlgItem(IDOK)->geometry()));

    // 1 by 1 is below any minimum, so the window stops at its least size; every list must still
    // show three text rows and two average characters, and stay inside the window.
    m_window.resize(1, 1);
    QApplication::processEvents();
    for (int id : {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO}) {
        const QWidget* list = m_window.GetDlgItem(id);
        EXPECT_GE(list->height(), 3 * list->fontMetrics().height()) << id;
        EXPECT_GE(list->width(), 2 * list->fontMetrics().averageCharWidth()) << id;
        EXPECT_TRUE(m_window.rect().contains(list->geometry())) << id;
    }
}

// The waveform strip takes a share of the height too, so that a maximised
// window shows the sample larger.
TEST_F(WindowTest, TheWaveformStripGrowsWithTheWindow)
{
    const QSize before = m_window.Waveform()->size();
    const QSize grown = m_window.size() + QSize(400, 400);
    m_window.resize(grown);
    QTRY_COMPARE(m_window.size(), grown);
    QApplication::processEvents();
    // Of 400 extra pixels of width the strip gets more than 300, and of 400 of height more than
    // 50.
    EXPECT_GT(m_window.Waveform()->width(), before.width() + 300);
    EXPECT_GT(m_window.Waveform()->height(), before.height() + 50);
}

TEST_F(WindowTest, SizeAndPlaceAreKeptBetweenRuns)
{
    const QSize chosen = m_window.size() + QSize(120, 80);
    m_window.resize(chosen);
    QTRY_COMPARE(m_window.size(), chosen);
    // The close goes through the system command, which keeps the size; a window made afterwards
    // must start at that size.
    m_window.OnSysCommand(SC_CLOSE, 0);
    CBrowserDlg next;
    EXPECT_EQ(next.size(), chosen);
    // Drops the kept settings so that later tests start from the template's size.
    ForgetWindowSettings();
}

// A long message is shortened in the middle, so its end ("has been saved")
// stays in view, and the whole text is its tooltip.
TEST_F(WindowTest, ALongMessageIsElidedInTheMiddleWithTheWholeTextAsTooltip)
{
    auto* line = dynamic_cast<CElidedLabel*>(m_window.GetDlgItem(IDC_MESSAGE));
    ASSERT_NE(line, nullptr);
    // About 240 characters, more than the message line can show, so the text must be shortened.
    const QString text = QStringLiteral("File \"/home/someone/") + QString(200, QLatin1Char('x')) +
                         QStringLiteral("/KICK.wav\" has been saved");
    line->SetFullText(text);
    const QString shown = line->DisplayedText();
    EXPECT_LT(shown.size(), text.size());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("File \"/home/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("KICK.wav\" has been saved"))) << shown.toStdString();
    // U+2026 is the ellipsis character put where text was cut.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());
    // text() keeps the whole message; only DisplayedText is shortened.
    EXPECT_EQ(line->text(), text);
    EXPECT_EQ(line->toolTip(), text);

    // A short message is shown whole, and the tooltip follows the new text.
    line->SetFullText(QStringLiteral("Ok"));
    EXPECT_EQ(line->DisplayedText(), QStringLiteral("Ok"));
    EXPECT_EQ(line->toolTip(), QStringLiteral("Ok"));
}

// The focus starts where a person starts, in the Device box; Tab follows the
// screen: the Device box and Open image, the lists left to right with the
// filter above its list, then the buttons.
TEST_F(WindowTest, TheFocusStartsInTheDeviceBoxAndTabFollowsTheScreen)
{
    const std::vector<std::pair<const char*, QWidget*>> order = {
        {"Device", DeviceComboOf(m_window)},
        {"Open image", m_window.OpenButton()},
        {"Partitions", m_window.GetDlgItem(IDC_PARTITIONS)},
        {"Volumes", m_window.GetDlgItem(IDC_VOLUMES)},
        {"Filter", m_window.FilterField()},
        {"Programs/samples", m_window.GetDlgItem(IDC_FILES)},
        {"Information", m_window.GetDlgItem(IDC_INFO)},
        {"Reload", m_window.GetDlgItem(IDC_RELOAD)},
        {"Save sample", m_window.GetDlgItem(IDC_SAVE_SAMPLE)},
        {"Export", m_window.ExportButton()},
        {"Play/Stop", m_window.PlayButton()},
        {"Menu", m_window.MenuButton()},
        {"Close", m_window.GetDlgItem(IDOK)},
    };
    // Each Tab goes to whatever has the focus now, so the first widget out of place shows its
    // expected name in the failure.
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(QApplication::focusWidget(), order[i].second) << order[i].first;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Tab from Close wraps round to the Device box.
    EXPECT_EQ(QApplication::focusWidget(), order.front().second) << "round again";
}

// No key throws the window away: Enter and Escape close nothing, wherever
// the focus is; Ctrl+Q does close it.
TEST_F(WindowTest, EnterAndEscapeNeverCloseTheWindow)
{
    // QDialog rejects on Escape and presses its default button on Enter; the test covers a combo,
    // a button, a list, a line edit and a tool button so that neither happens wherever the focus
    // is.
    QWidget* focused[] = {DeviceComboOf(m_window), m_window.GetDlgItem(IDOK),
                          m_window.GetDlgItem(IDC_FILES), m_window.FilterField(),
                          m_window.OpenButton()};
    for (QWidget* widget : focused) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            widget->setFocus();
            QTest::keyClick(widget, key);
            EXPECT_TRUE(m_window.isVisible()) << widget->metaObject()->className() << " " << key;
        }
    }
    // Ctrl+Q on the window is the one key that closes it.
    QTest::keyClick(&m_window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(m_window.isVisible());
}

// The focused list has a frame in the highlight colour; the others do not.
TEST_F(WindowTest, TheFocusedListIsMarked)
{
    QWidget* partitions = m_window.GetDlgItem(IDC_PARTITIONS);
    QWidget* volumes = m_window.GetDlgItem(IDC_VOLUMES);
    // Reads the left-edge pixel halfway down a grab of the list, where its frame is drawn.
    const auto frameColour = [](QWidget* list) {
        return list->grab().toImage().pixelColor(0, list->height() / 2);
    };
    partitions->setFocus();
    // Focus changes are delivered through events, so the check waits until the list has focus.
    QTRY_VERIFY(partitions->hasFocus());
    const QColor highlight = partitions->palette().color(QPalette::Highlight);
    EXPECT_EQ(frameColour(partitions), highlight);
    EXPECT_NE(frameColour(volumes), highlight);
    volumes->setFocus();
    QTRY_VERIFY(volumes->hasFocus());
    EXPECT_EQ(frameColour(volumes), highlight);
    EXPECT_NE(frameColour(partitions), highlight);
}

// Down on the Open image button opens the recent images.
TEST_F(WindowTest, TheRecentListOpensFromTheKeyboard)
{
    m_window.OpenButton()->setFocus();
    QMenu* shown = nullptr;
    // The timer is started before the key press, so it fires while the menu is open, even if
    // opening it blocks; it records the menu and closes it.
    QTimer::singleShot(50, [&shown] {
        shown = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown != nullptr)
            shown->close();
    });
    QTest::keyClick(m_window.OpenButton(), Qt::Key_Down);
    QTRY_VERIFY(shown != nullptr);
    // The menu that opened must be the Open image button's own menu of recent images.
    EXPECT_EQ(shown, m_window.OpenButton()->menu());
    EXPECT_TRUE(m_window.isVisible());
}

TEST_F(WindowTest, TheWindowCarriesBothIconImages)
{
    const QList<QSize> sizes = m_window.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST_F(WindowTest, IdleWithoutImagesOffersOnlyTheMachinesDevices)
{
    // A second disk object scans again; the combo must hold the placeholder and one entry per
    // device found.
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
    // Entry 0 is the placeholder ">> Select device <<".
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
    // The centre of the Volumes list gets the list's own menu, not the system menu.
    RightClickAt(list->geometry().center());
    // A list has a menu of its own.
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_EQ(MenuTexts(OpenMenu()),
              (Strings{"Copy", "-", "Play/Stop", "Save sample...", "Export..."}));
    OpenMenu()->close();

    // Where no control is, the right click gives the system menu, whose last entry is About.
    RightClickAt(FreePoint());
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(menu).back(), "&About Quillaxon...");
    menu->close();
}

TEST_F(WindowTest, TheAboutBoxOpensFromTheSystemMenuAndLeavesTheWindowAsItWas)
{
    // Picking the placeholder first changes the message from its idle text, so the later checks
    // show the About box changed nothing.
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
            // The About box must be the active modal widget and itself modal while it is up.
            windowBlocked = QApplication::activeModalWidget() == about && about->isModal();
            QTest::mouseClick(about->GetDlgItem(IDOK), Qt::LeftButton);
        },
        &m_window);

    QTest::keyClick(&m_window, Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Entry 3 is About: Minimize, Close and the separator come before it.
    ClickMenuEntry(menu, 3);

    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(title, "About Quillaxon");
    EXPECT_EQ(text, "Quillaxon Version 1.0");
    EXPECT_TRUE(windowBlocked);
    EXPECT_TRUE(m_window.isVisible());
    // About neither hides nor minimises the window.
    EXPECT_FALSE(m_window.isMinimized());
    EXPECT_EQ(Message(), messageBefore);
    EXPECT_EQ(Entries(DeviceComboOf(m_window)), entriesBefore);
}

TEST_F(WindowTest, AboutCommandsMatchWhateverTheirLowBits)
{
    CModalHandler handler([](QWidget* modal) { dynamic_cast<QDialog*>(modal)->reject(); },
                          &m_window);
    // IDM_ABOUTBOX with its low four bits set must still open the About box once.
    m_window.OnSysCommand(IDM_ABOUTBOX | 0x000F, 0);
    EXPECT_EQ(handler.Count(), 1);
}

TEST_F(WindowTest, F1OpensTheAboutBox)
{
    std::string title;
    CModalHandler handler(
        [&](QWidget* modal) {
            title = modal->windowTitle().toStdString();
            dynamic_cast<QDialog*>(modal)->reject();
        },
        &m_window);
    QTest::keyClick(&m_window, Qt::Key_F1);
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(title, "About Quillaxon");
}

TEST_F(WindowTest, TheMenuButtonOpensTheSystemMenu)
{
    QToolButton* button = m_window.MenuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuTexts(menu), (Strings{"Minimize", "Close", "-", "&About Quillaxon..."}));
    menu->close();
}

TEST_F(WindowTest, CloseOnTheSystemMenuEndsTheDialog)
{
    QTest::keyClick(&m_window, Qt::Key_Space, Qt::AltModifier);
    ASSERT_NE(OpenMenu(), nullptr);
    ClickMenuEntry(OpenMenu(), 1);
    EXPECT_FALSE(m_window.isVisible());
    // Close on the system menu ends the dialog as a reject, not an accept.
    EXPECT_EQ(m_window.result(), QDialog::Rejected);
}

TEST_F(WindowTest, MinimizeOnTheSystemMenuMinimizesTheWindow)
{
    QTest::keyClick(&m_window, Qt::Key_Space, Qt::AltModifier);
    ASSERT_NE(OpenMenu(), nullptr);
    // Entry 0 is Minimize.
    ClickMenuEntry(OpenMenu(), 0);
    EXPECT_TRUE(m_window.isMinimized());
}

TEST(AboutBoxTest, IsLaidOutFromItsTemplate)
{
    CAboutDlg about;
    const DialogTemplate& layout = AboutDialogTemplate();
    // Sizes come from the About box's own font, not the main window's.
    const CDialogUnits units(about.font());
    EXPECT_EQ(about.size(), QSize(units.ToPixelsX(layout.width), units.ToPixelsY(layout.height)));
    auto* ok = dynamic_cast<QPushButton*>(about.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text().toStdString(), "OK");
    EXPECT_TRUE(ok->isDefault());
    // The OK button's rectangle in dialog units, 178, 7, 50, 14, mapped through that font.
    EXPECT_EQ(ok->geometry(), units.ToPixels(178, 7, 50, 14));
}

}  // namespace
