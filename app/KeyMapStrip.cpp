#include "app/KeyMapStrip.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The waveform strip's background, so that the place looks the same.
const QColor kBackground(0x10, 0x18, 0x28);
const QColor kOctave(0x30, 0x40, 0x58);
const QColor kBox(0x2a, 0x6f, 0x9a);
const QColor kPairBox(0x3a, 0x9c, 0x6a);
const QColor kMissingBox(0x70, 0x38, 0x38);
const QColor kEdge(0xd8, 0xe0, 0xe8);
const QColor kLabel(0xff, 0xff, 0xff);

constexpr int kKeysPerOctave = 12;
constexpr int kLabelMargin = 2;

QRect Within(const QRect& area, const PixelRect& pixels)
{
    return QRect(area.left() + pixels.left, area.top() + pixels.top, pixels.width, pixels.height);
}

}  // namespace

CKeyMapStrip::CKeyMapStrip(ClickHandler onClick, QWidget* parent)
    : QWidget(parent), m_onClick(std::move(onClick))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void CKeyMapStrip::SetMap(KeyMap map)
{
    m_map = std::move(map);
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
    // A faint line at each C helps to find a key.
    painter.setPen(kOctave);
    for (int key = 0; key < kKeyMapKeys; key += kKeysPerOctave) {
        const KeyMapBox octave{key, key, 0, kKeyMapVelocities - 1, 0, {}, {}, false};
        const int x = area.left() + BoxPixels(octave, area.width(), area.height()).left;
        painter.drawLine(x, area.top(), x, area.bottom());
    }
    for (const KeyMapBox& box : m_map.boxes) {
        const QRect r = Within(area, BoxPixels(box, area.width(), area.height()));
        if (r.isEmpty())
            continue;
        painter.fillRect(r, !box.sample ? kMissingBox : box.pair ? kPairBox : kBox);
        painter.setPen(kEdge);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        // Names come from the disk in its 8-bit characters.
        QString label =
            QString::fromLatin1(box.label.data(), static_cast<qsizetype>(box.label.size()));
        if (!box.sample)
            label += QStringLiteral(" (missing)");
        const QRect text = r.adjusted(kLabelMargin, kLabelMargin, -kLabelMargin, -kLabelMargin);
        painter.setPen(kLabel);
        painter.drawText(
            text, Qt::AlignCenter | Qt::TextWordWrap,
            painter.fontMetrics().elidedText(label, Qt::ElideRight, std::max(0, text.width())));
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

void CKeyMapStrip::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Render(painter, rect());
}

void CKeyMapStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (m_onClick)
        m_onClick(PointAt(at.x(), at.y(), width(), height()));
}
