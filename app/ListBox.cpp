/*
 * Wraps QListWidget with index-based calls and one selection notification. User clicks and keys
 * end in NotifySelchange, while SetCurSel, AddString and ResetContent change the rows or the
 * selection without it. Unless AllowSeveral was called, selectionCommand limits how clicks and
 * drags select. The integer for each row lives in the item's UserRole data.
 */
#include "app/ListBox.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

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
    // The text is taken as Latin-1, as GetText gives it back, so an 8-bit name reads back byte for
    // byte.
    addItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // With sorting off, the new row is always the last.
    return count() - 1;
}

void CListBox::ResetContent()
{
    clear();
}

void CListBox::AllowSeveral()
{
    m_several = true;
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

int CListBox::GetCurSel() const
{
    // The current row wins when it is itself selected; otherwise the lowest selected row is used,
    // so with rows 2 and 5 selected and row 7 current the result is 2.
    if (m_several && currentItem() != nullptr && currentItem()->isSelected())
        return currentRow();
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> CListBox::SelectedRows() const
{
    std::vector<int> rows;
    for (const QListWidgetItem* selected : selectedItems())
        rows.push_back(row(selected));
    // selectedItems promises no order, so the rows are sorted.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CListBox::SetDragSource(std::function<QMimeData*()> source)
{
    m_dragSource = std::move(source);
    setDragEnabled(static_cast<bool>(m_dragSource));
    // DragOnly when a source is set: rows can be dragged out of the list, but nothing can be
    // dropped in.
    setDragDropMode(m_dragSource ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void CListBox::SetCurSel(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    // ClearAndSelect leaves only this row selected, even with several allowed.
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
    // A row never given data answers 0, not -1, so -1 still marks a row that does not exist; as a
    // result, RowOfData(0) also finds rows without data.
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

int CListBox::RowOfData(int data) const
{
    for (int row = 0; row < count(); ++row) {
        if (GetItemData(row) == data)
            return row;
    }
    return -1;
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
    // Checked before the base handler runs: a click on the row already selected still notifies,
    // and a click below the rows does not.
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    QListWidget::mousePressEvent(event);
    if (onRow)
        NotifySelchange();
}

void CListBox::keyPressEvent(QKeyEvent* event)
{
    // Comparing before and after notifies only when a key moved the selection onto a row.
    const int before = GetCurSel();
    QListWidget::keyPressEvent(event);
    const int after = GetCurSel();
    if (after >= 0 && after != before)
        NotifySelchange();
}

void CListBox::startDrag(Qt::DropActions /*supportedActions*/)
{
    if (!m_dragSource)
        return;
    QMimeData* data = m_dragSource();
    if (data == nullptr)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The drag offers only a copy; QDrag takes ownership of the mime data.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

QItemSelectionModel::SelectionFlags CListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    // One row is always chosen outright: no deselecting with Ctrl, no change
    // while the mouse is dragged or released, nothing for a click below the
    // rows.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    // With several allowed, Ctrl and Shift work as everywhere else.
    if (m_several)
        return QListWidget::selectionCommand(index, event);
    // With single selection, moving or releasing the mouse changes nothing, so dragging across
    // rows does not move the choice.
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
