/*
 * Draws a KeyMap with the presenter's geometry and turns mouse positions into key and velocity
 * points. SetMap stores the map and schedules a repaint. Render fills the area, then draws each
 * box with its colour and label, then the C ticks. The tooltip and the click both convert pixels
 * with PointAt; the tooltip then finds the box with BoxAt, while a click hands the point to the
 * handler.
 */
#include "app/KeyMapStrip.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// The waveform strip's background, so that the place looks the same.
const QColor kBackground(0x10, 0x18, 0x28);
const QColor kTick(0x90, 0xa0, 0xb8);
const QColor kBox(0x2a, 0x6f, 0x9a);
const QColor kPairBox(0x3a, 0x9c, 0x6a);
const QColor kMissingBox(0x70, 0x38, 0x38);
const QColor kEdge(0xd8, 0xe0, 0xe8);
const QColor kLabel(0xff, 0xff, 0xff);

constexpr int kKeysPerOctave = 12;
constexpr int kLabelMargin = 2;
constexpr int kTickLength = 4;

QString Latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// "KICK (missing)": names come from the disk in its 8-bit characters.
QString LabelOf(const KeyMapBox& box)
{
    QString label = Latin1(box.label);
    if (!box.sample)
        label += QStringLiteral(" (missing)");
    return label;
}

QRect Within(const QRect& area, const PixelRect& pixels)
{
    // BoxPixels gives positions relative to the area's corner; this shifts them into the area,
    // which matters when Render gets an area that is not at the origin.
    return QRect(area.left() + pixels.left, area.top() + pixels.top, pixels.width, pixels.height);
}

}  // namespace

CKeyMapStrip::CKeyMapStrip(ClickHandler onClick, QWidget* parent)
    : QWidget(parent), m_onClick(std::move(onClick))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Render fills the whole rectangle before drawing, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void CKeyMapStrip::SetMap(KeyMap map)
{
    m_map = std::move(map);
    // An empty map clears the tooltip, so no invitation to click is shown where there is nothing
    // to play.
    setToolTip(m_map.boxes.empty() ? QString() : QStringLiteral("Click a zone to play its sample"));
    update();
}

QRect CKeyMapStrip::BoxRect(size_t box) const
{
    if (box >= m_map.boxes.size())
        return {};
    return Within(rect(), BoxPixels(m_map.boxes[box], width(), height()));
}

void CKeyMapStrip::Render(QPainter& painter, const QRect& area) const
{
    painter.fillRect(area, kBackground);
    for (const KeyMapBox& box : m_map.boxes) {
        const QRect r = Within(area, BoxPixels(box, area.width(), area.height()));
        // A box with no width or height in pixels at this size is not drawn.
        if (r.isEmpty())
            continue;
        // A missing sample outranks pairing: a pair box without a sample takes the missing colour.
        painter.fillRect(r, !box.sample ? kMissingBox : box.pair ? kPairBox : kBox);
        painter.setPen(kEdge);
        // Shrunk by one pixel because drawRect covers width plus one pixels; this keeps the
        // outline on the fill.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        const QRect text = r.adjusted(kLabelMargin, kLabelMargin, -kLabelMargin, -kLabelMargin);
        painter.setPen(kLabel);
        painter.drawText(text, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(LabelOf(box), Qt::ElideRight,
                                                          std::max(0, text.width())));
    }
    // A tick at each C, over the boxes, helps to find a key.
    painter.setPen(kTick);
    for (int key = 0; key < kKeyMapKeys; key += kKeysPerOctave) {
        // A one-key box spanning every velocity at a C; its left edge is where that key starts, so
        // with 12 keys per octave the ticks fall at keys 0, 12, 24 and so on.
        const KeyMapBox octave{key, key, 0, kKeyMapVelocities - 1, 0, {}, {}, false};
        const int x = area.left() + BoxPixels(octave, area.width(), area.height()).left;
        painter.drawLine(x, area.bottom() - kTickLength, x, area.bottom());
        painter.drawLine(x, area.top(), x, area.top() + kTickLength);
    }
}

QSize CKeyMapStrip::sizeHint() const
{
    return QSize(200, fontMetrics().height() * 4);
}

QSize CKeyMapStrip::minimumSizeHint() const
{
    return QSize(20, fontMetrics().height() * 2);
}

bool CKeyMapStrip::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    // The pixels become a key and velocity point as they do for a click, and BoxAt finds the box
    // there, if there is one.
    const std::optional<size_t> hit = BoxAt(m_map, PointAt(at.x(), at.y(), width(), height()));
    if (!hit) {
        QToolTip::hideText();
        // Off every box the tooltip is hidden and the event ignored, but it is still reported as
        // handled, so QWidget does not show the widget's own tooltip.
        event->ignore();
        return true;
    }
    const KeyMapBox& box = m_map.boxes[*hit];
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       QStringLiteral("%1\nkeys %2 to %3, velocity %4 to %5")
                           .arg(LabelOf(box), Latin1(akai::NoteName(box.lowKey)),
                                Latin1(akai::NoteName(box.highKey)))
                           .arg(box.lowVelocity)
                           .arg(box.highVelocity),
                       this);
    return true;
}

void CKeyMapStrip::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Render(painter, rect());
}

void CKeyMapStrip::mousePressEvent(QMouseEvent* event)
{
    // Only the left button is used; other buttons go to QWidget's handler.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (m_onClick)
        m_onClick(PointAt(at.x(), at.y(), width(), height()));
}
