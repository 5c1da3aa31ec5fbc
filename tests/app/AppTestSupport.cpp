/*
 * Small helpers the window tests use to drive and read widgets as a user would, plus a timer-based
 * handler for modal windows. A control of the wrong type yields an empty or placeholder result
 * rather than a crash.
 */
#include "tests/app/AppTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QtTest/QTest>
#include <fstream>
#include <sstream>

#include "app/BrowserDlg.h"
#include "log/Log.h"
#include "res/ResourceIds.h"

bool ShowAndActivate(QWidget& window)
{
    window.show();
    // Activation is asked for only once the window is on screen, as it cannot become active
    // before.
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

std::vector<std::string> Rows(const QWidget* listBox)
{
    std::vector<std::string> rows;
    // A control that is not a list widget gives no rows.
    if (const auto* list = dynamic_cast<const QListWidget*>(listBox)) {
        for (int i = 0; i < list->count(); ++i)
            rows.push_back(list->item(i)->text().toStdString());
    }
    return rows;
}

std::string TextOf(const QWidget* control)
{
    const auto* label = dynamic_cast<const QLabel*>(control);
    // A marker in place of text, so a test comparing text fails visibly on the wrong control.
    return label != nullptr ? label->text().toStdString() : std::string("<not a label>");
}

std::vector<std::string> Entries(const QComboBox* combo)
{
    std::vector<std::string> entries;
    // A null combo gives no entries.
    for (int i = 0; combo != nullptr && i < combo->count(); ++i)
        entries.push_back(combo->itemText(i).toStdString());
    return entries;
}

void ClickRow(QListWidget* listBox, int row)
{
    QListWidgetItem* item = listBox->item(row);
    // A row that does not exist is not clicked.
    if (item == nullptr)
        return;
    // Scrolled first, so the row's rectangle lies within the viewport being clicked.
    listBox->scrollToItem(item);
    QTest::mouseClick(listBox->viewport(), Qt::LeftButton, Qt::NoModifier,
                      listBox->visualItemRect(item).center());
}

void PickFromPopup(QComboBox* combo, int entry)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // If the popup never appears, nothing is clicked.
    if (!QTest::qWaitForWindowExposed(view->window()))
        return;
    // The model column the combo shows, so the index is the row the user sees.
    const QModelIndex index = view->model()->index(entry, combo->modelColumn());
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    // The popup chooses on release, after the pointer has moved over the row.
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

QListWidget* ListBoxOf(const CBrowserDlg& window, int id)
{
    return dynamic_cast<QListWidget*>(window.GetDlgItem(id));
}

QComboBox* DeviceComboOf(const CBrowserDlg& window)
{
    return dynamic_cast<QComboBox*>(window.GetDlgItem(IDC_DEVICE));
}

std::string TextOf(const CBrowserDlg& window, int id)
{
    return TextOf(window.GetDlgItem(id));
}

void ForgetWindowSettings()
{
    QSettings settings(CBrowserDlg::SettingsOrganization(), CBrowserDlg::SettingsApplication());
    settings.clear();
    settings.sync();
}

std::string ReadLog()
{
    std::ifstream file(g_logPath);
    std::ostringstream text;
    // When the log cannot be read, nothing is inserted and the text comes out empty.
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops each newline, and a final line without one is still kept.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

CModalHandler::CModalHandler(std::function<void(QWidget*)> act, const QWidget* except)
    : m_act(std::move(act)), m_except(except)
{
    // Polling keeps working while a modal window runs its own event loop, since the timer fires
    // from that loop too.
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // The excepted window, no modal window, or a hidden one is left alone, so each open modal
        // window is handed over only while it shows.
        if (modal == nullptr || modal == m_except || !modal->isVisible())
            return;
        // Counted before it is handed over, so Count includes a window whose handler has not
        // returned yet.
        ++m_count;
        m_act(modal);
    });
    m_timer.start();
}
