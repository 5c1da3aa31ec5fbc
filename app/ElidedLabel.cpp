/*
 * Keeps the whole text in the label's text and tooltip, but paints its own shortened copy:
 * paintEvent draws the frame and then DisplayedText, which elides the middle to the contents width
 * less both margins, so each repaint follows the present width.
 */
#include "app/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // An ignored horizontal policy lets the layout give the label any width, whatever its text; a
    // fixed vertical one keeps it one line high.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void CElidedLabel::SetFullText(const QString& text)
{
    setText(text);
    setToolTip(text);
    update();
}

QString CElidedLabel::DisplayedText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width() - 2 * margin());
}

QSize CElidedLabel::minimumSizeHint() const
{
    const QSize natural = QLabel::minimumSizeHint();
    return QSize(fontMetrics().averageCharWidth() * 4, natural.height());
}

QSize CElidedLabel::sizeHint() const
{
    const QSize natural = QLabel::sizeHint();
    return QSize(fontMetrics().averageCharWidth() * 20, natural.height());
}

void CElidedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, area, alignment(), palette(), isEnabled(), DisplayedText(),
                          foregroundRole());
}
