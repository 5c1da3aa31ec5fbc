// A list box: single selection (or, when allowed, several rows with one of
// them current), rows in the order added, an integer kept per row, and one
// notification when the user changes the selection. Selections the program
// makes never notify, so a handler can refill lists and select rows without
// running other handlers.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

class QMimeData;

class CListBox : public QListWidget {
public:
    explicit CListBox(QWidget* parent = nullptr);

    // Runs after a click on a row (also the selected one, so choosing a row
    // again reads it again) and after a key that moved the selection.
    void SetSelchangeHandler(std::function<void()> handler);

    // Appends a row; its index.
    int AddString(const std::string& text);
    // Removes every row.
    void ResetContent();
    // Lets Ctrl and Shift select several rows; the current one is still the
    // one GetCurSel names.
    void AllowSeveral();
    // The selected row (with several allowed: the current row when it is
    // selected, else the first selected), or -1 when none is.
    int GetCurSel() const;
    // Every selected row, top to bottom.
    std::vector<int> SelectedRows() const;
    // Lets the selected rows be dragged out: source makes what the drag
    // offers when it starts (null: no drag).
    void SetDragSource(std::function<QMimeData*()> source);
    // Selects a row (-1 or a row that does not exist: none) without notifying.
    void SetCurSel(int row);
    // The integer kept with a row; -1 for a row that does not exist.
    int GetItemData(int row) const;
    // False for a row that does not exist.
    bool SetItemData(int row, int data);
    // The first row whose integer is data, or -1.
    int RowOfData(int data) const;
    // The text of a row; empty for a row that does not exist.
    std::string GetText(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void NotifySelchange();

    std::function<void()> m_onSelchange;
    std::function<QMimeData*()> m_dragSource;
    bool m_several = false;
};
