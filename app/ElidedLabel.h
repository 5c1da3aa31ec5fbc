// A one-line text that is always read whole: when it is wider than its place
// it is shortened in the middle, never at the end (where a message says how
// things ended), and the full text is its tooltip.
#pragma once

#include <QLabel>

class CElidedLabel : public QLabel {
public:
    explicit CElidedLabel(QWidget* parent = nullptr);

    // Sets the text, which text() returns whole, and the tooltip.
    void SetFullText(const QString& text);
    // The text as it is drawn at the label's present width.
    QString DisplayedText() const;

    // The label never asks for the room its text would need: the window's
    // width does not follow the length of a message.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
