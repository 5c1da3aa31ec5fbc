// The window's own system menu and the commands it sends. The window manager
// keeps the real system menu to itself, so this one opens on Alt+Space and on
// a right click where no control is.
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>

#include "app/AboutDlg.h"
#include "app/BrowserDlg.h"
#include "res/ResourceIds.h"

void CBrowserDlg::CreateSystemMenu()
{
    m_systemMenu = new QMenu(this);
    AppendSystemMenuCommand(QStringLiteral("Minimize"), SC_MINIMIZE);
    AppendSystemMenuCommand(QStringLiteral("Close"), SC_CLOSE);
    connect(m_systemMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnSysCommand(action->data().toInt(), 0); });

    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
}

void CBrowserDlg::AppendSystemMenuCommand(const QString& text, int id)
{
    QAction* action = m_systemMenu->addAction(text);
    action->setData(id);
}

void CBrowserDlg::ShowSystemMenu(const QPoint& globalPosition)
{
    // Not exec(): the menu runs within the window's own event handling, and a
    // command it sends may open a modal box of its own.
    m_systemMenu->popup(globalPosition);
}

bool CBrowserDlg::IsFreeArea(const QPoint& position) const
{
    // Labels are part of the dialog's face, not controls one acts on.
    const QWidget* child = childAt(position);
    return child == nullptr || dynamic_cast<const QLabel*>(child) != nullptr;
}

void CBrowserDlg::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse && IsFreeArea(event->pos())) {
        ShowSystemMenu(event->globalPos());
        event->accept();
        return;
    }
    QDialog::contextMenuEvent(event);
}

void CBrowserDlg::OnSysCommand(int id, int /*parameter*/)
{
    m_presenter->OnSysCommand(id);
}

void CBrowserDlg::ShowAbout()
{
    CAboutDlg about;
    about.exec();
}

void CBrowserDlg::Minimize()
{
    showMinimized();
}

void CBrowserDlg::Close()
{
    close();
}
