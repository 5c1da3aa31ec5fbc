// The window from the keyboard: no key throws the work on screen away (Enter
// and Escape never close the window), Tab goes through the controls as they
// stand on the screen, the focused list is marked, the recent images open
// from the Open image button, and the lists offer Copy, Play, Save sample and
// Export on a right click.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "app/BrowserDlg.h"
#include "app/ListBox.h"

namespace {

// A list with the focus gets a border in the highlight colour; the others
// keep one of the same width, so nothing moves when the focus does.
constexpr char kListFrame[] =
    "QListWidget { border: 2px solid palette(mid); }"
    "QListWidget:focus { border: 2px solid palette(highlight); }";

QString Latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void CBrowserDlg::SetUpKeyboard()
{
    // No button is pressed by Enter: the template's default Close button
    // would end the program on a key typed anywhere.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    for (CListBox* list : {m_partitionsBox, m_volumesBox, m_filesBox, m_infoBox}) {
        list->setStyleSheet(QLatin1String(kListFrame));
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& position) { ShowListMenu(list, position); });
    }
    SetTabOrder();

    m_listMenu = new QMenu(this);
    m_listMenu->addAction(QStringLiteral("Copy"), QKeySequence::Copy, this,
                          [this] { CopySelection(); });
    m_listMenu->addSeparator();
    m_listMenu->addAction(QStringLiteral("Play/Stop"), this, [this] { OnPlayStop(); });
    m_listMenu->addAction(QStringLiteral("Save sample..."), this,
                          [this] { m_presenter->OnSaveSample(Files()); });
    m_listMenu->addAction(QStringLiteral("Export..."), this,
                          [this] { m_presenter->OnExport(Files()); });

    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OnOpenImage(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        m_filterEdit->setFocus(Qt::ShortcutFocusReason);
        m_filterEdit->selectAll();
    });
    // The filter field copies its own text; everywhere else Ctrl+C copies
    // what the lists show.
    shortcut(QKeySequence::Copy, [this] { CopySelection(); });

    // The recent images: Down (or Alt+Down) on the Open image button opens
    // them, as on a drop-down.
    m_openButton->installEventFilter(this);
    m_openButton->setToolTip(
        QStringLiteral("Open disk image files as devices (Ctrl+O); Down arrow: recent images"));
    m_filterEdit->installEventFilter(this);
}

void CBrowserDlg::SetTabOrder()
{
    // As a person reads the screen: where the disk comes from, the lists from
    // left to right (the filter above its list), then the buttons.
    QWidget* order[] = {m_deviceCombo, m_openButton, m_partitionsBox, m_volumesBox, m_filterEdit,
                        m_filesBox,    m_infoBox,    m_reloadButton,  m_saveButton, m_exportButton,
                        m_playButton,  m_menuButton, m_closeButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void CBrowserDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_presenter->OnStop();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A dialog would press its default button or close; this window
        // holds the person's place and does neither.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool CBrowserDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_openButton && key->key() == Qt::Key_Down) {
            m_openButton->showMenu();
            return true;
        }
        // Escape in a filter that holds text empties it; in an empty one it
        // stops the sound as anywhere else.
        if (watched == m_filterEdit && key->key() == Qt::Key_Escape &&
            !m_filterEdit->text().isEmpty()) {
            m_filterEdit->clear();
            m_presenter->OnFilterChanged({});
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CBrowserDlg::CopySelection()
{
    // The presenter says what each list copies; the window says which list
    // has the focus (the files list when none of the others has).
    QWidget* focused = QApplication::focusWidget();
    BrowserList list = BrowserList::Files;
    for (BrowserList other :
         {BrowserList::Partitions, BrowserList::Volumes, BrowserList::Information}) {
        if (focused == ListOf(other))
            list = other;
    }
    const std::string text = m_presenter->CopyText(list, Files());
    if (!text.empty())
        QApplication::clipboard()->setText(Latin1(text));
}

void CBrowserDlg::ShowListMenu(CListBox* list, const QPoint& position)
{
    // A right click on a file that is not selected selects it first, so the
    // menu acts on what was clicked.
    const int clicked = list->indexAt(position).row();
    if (list == m_filesBox && clicked >= 0 && !list->item(clicked)->isSelected()) {
        list->SetCurSel(clicked);
        m_presenter->OnFileSelected(Files());
    }
    list->setFocus(Qt::PopupFocusReason);
    // Not exec(), as for the system menu: a command may open a modal box.
    m_listMenu->popup(list->viewport()->mapToGlobal(position));
}
