#include "app/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Where a row keeps its integer.
constexpr int kItemDataRole = Qt::UserRole;

}  // namespace

CListBox::CListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    // Rows are whole names: never shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
}

void CListBox::SetSelchangeHandler(std::function<void()> handler)
{
    m_onSelchange = std::move(handler);
}

int CListBox::AddString(const std::string& text)
{
    addItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    return count() - 1;
}

void CListBox::ResetContent()
{
    clear();
}

int CListBox::GetCurSel() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void CListBox::SetCurSel(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

int CListBox::GetItemData(int row) const
{
    const QListWidgetItem* rowItem = item(row);
    if (rowItem == nullptr)
        return -1;
    bool isNumber = false;
    const int data = rowItem->data(kItemDataRole).toInt(&isNumber);
    return isNumber ? data : 0;
}

bool CListBox::SetItemData(int row, int data)
{
    QListWidgetItem* rowItem = item(row);
    if (rowItem == nullptr)
        return false;
    rowItem->setData(kItemDataRole, data);
    return true;
}

std::string CListBox::GetText(int row) const
{
    const QListWidgetItem* rowItem = item(row);
    return rowItem == nullptr ? std::string() : rowItem->text().toLatin1().toStdString();
}

void CListBox::mousePressEvent(QMouseEvent* event)
{
    // Only the left button chooses a row; the right one is left to the
    // window.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    QListWidget::mousePressEvent(event);
    if (onRow)
        NotifySelchange();
}

void CListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = GetCurSel();
    QListWidget::keyPressEvent(event);
    const int after = GetCurSel();
    if (after >= 0 && after != before)
        NotifySelchange();
}

QItemSelectionModel::SelectionFlags CListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    // One row is always chosen outright: no deselecting with Ctrl, no change
    // while the mouse is dragged or released, nothing for a click below the
    // rows.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    if (event != nullptr &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void CListBox::NotifySelchange()
{
    if (m_onSelchange)
        m_onSelchange();
}
