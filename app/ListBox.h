// A list box: single selection, rows in the order added, an integer kept per
// row, and one notification when the user changes the selection. Selections
// the program makes never notify, so a handler can refill lists and select
// rows without running other handlers.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>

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
    // The selected row, or -1 when none is.
    int GetCurSel() const;
    // Selects a row (-1 or a row that does not exist: none) without notifying.
    void SetCurSel(int row);
    // The integer kept with a row; -1 for a row that does not exist.
    int GetItemData(int row) const;
    // False for a row that does not exist.
    bool SetItemData(int row, int data);
    // The text of a row; empty for a row that does not exist.
    std::string GetText(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void NotifySelchange();

    std::function<void()> m_onSelchange;
};
