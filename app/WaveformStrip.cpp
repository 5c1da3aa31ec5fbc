/*
 * Holds the strip's state and draws it. SetSample, SetMarks and SetPlayhead store what is shown
 * and ask for a repaint, and paintEvent draws everything through Render. Render fills the
 * background, then gives each channel lane a centre line and one vertical line per pixel column
 * from SummariseColumns, then draws the marks and playhead across all lanes. The static helpers
 * map words, frames and click positions to pixels and back without needing a widget. A new sample
 * drops the marks and playhead, so SetMarks has to follow SetSample.
 */
#include "app/WaveformStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Colours of the strip, readable in light and dark themes alike.
const QColor kBackground(0x10, 0x18, 0x28);
const QColor kWave(0x3a, 0xc9, 0x78);
const QColor kCentre(0x30, 0x40, 0x58);
const QColor kMark(0xf0, 0xc0, 0x30);
const QColor kPlayhead(0xf0, 0xf0, 0xf0);

}  // namespace

CWaveformStrip::CWaveformStrip(QWidget* parent) : QWidget(parent)
{
    // It grows with the window, in both directions.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Render fills every pixel of the rectangle, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor CWaveformStrip::WaveColour()
{
    return kWave;
}

QColor CWaveformStrip::MarkColour()
{
    return kMark;
}

QColor CWaveformStrip::PlayheadColour()
{
    return kPlayhead;
}

double CWaveformStrip::FractionAt(int x, int width)
{
    if (width <= 0)
        return 0.0;
    // A strip 200 wide gives 0.75 at x=150; a click left of the strip gives 0, and a zero width
    // gives 0.
    return std::clamp(static_cast<double>(x) / width, 0.0, 1.0);
}

void CWaveformStrip::SetPlayhead(std::optional<double> fraction)
{
    // A NaN or infinite fraction hides the playhead instead of being drawn at a meaningless
    // column.
    if (fraction && !std::isfinite(*fraction))
        fraction.reset();
    // An unchanged playhead causes no repaint.
    if (fraction == m_playhead)
        return;
    m_playhead = fraction;
    update();
}

void CWaveformStrip::SetClickHandler(std::function<void(double)> handler)
{
    m_onClick = std::move(handler);
}

void CWaveformStrip::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, clicks on an empty strip and clicks with no handler go on to QWidget's
    // default handling.
    if (event->button() != Qt::LeftButton || Frames() == 0 || !m_onClick) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_onClick(FractionAt(static_cast<int>(event->position().x()), width()));
}

void CWaveformStrip::SetSample(std::vector<int16_t> frames, int channels)
{
    // Zero or negative channel counts show nothing.
    m_channels = channels > 0 ? channels : 0;
    m_frames = std::move(frames);
    if (m_channels == 0)
        m_frames.clear();
    // A trailing partial frame is dropped: 7 words in 2 channels keep 6. The max avoids a modulo
    // by zero when there are no channels.
    m_frames.resize(m_frames.size() - m_frames.size() % std::max(1, m_channels));
    m_marks.clear();
    m_playhead.reset();
    update();
}

void CWaveformStrip::SetMarks(std::vector<uint32_t> frames)
{
    m_marks = std::move(frames);
    update();
}

void CWaveformStrip::Clear()
{
    SetSample({}, 0);
}

QRect CWaveformStrip::LaneRect(const QRect& strip, int channels, int channel)
{
    if (channels <= 0)
        return strip;
    // Integer division leaves no gaps between lanes. With height 101 and 2 channels, lane 0 covers
    // rows 0 to 50 and lane 1 covers rows 50 to 101.
    const int top = strip.top() + strip.height() * channel / channels;
    const int bottom = strip.top() + strip.height() * (channel + 1) / channels;
    return QRect(strip.left(), top, strip.width(), bottom - top);
}

int CWaveformStrip::RowOf(const QRect& lane, int word)
{
    // 65535 steps over the lane's height - 1 rows, top down.
    const int span = std::max(0, lane.height() - 1);
    // The 64-bit arithmetic keeps the product from overflowing. With a lane 101 high (span 100),
    // 32767 maps to the top row, -32768 to top+100, and 0 to top+49.
    return lane.top() + static_cast<int>((32767LL - word) * span / 65535);
}

int CWaveformStrip::ColumnOf(uint32_t frame, size_t frames, int width)
{
    if (frames == 0 || width <= 0)
        return 0;
    // The 64-bit product keeps large frame counts from overflowing. Frame 999 of 1000 in a strip
    // 200 wide gives column 199, and the last column is the upper bound.
    return static_cast<int>(std::min<uint64_t>(uint64_t{frame} * width / frames, width - 1));
}

void CWaveformStrip::Render(QPainter& painter, const QRect& area) const
{
    painter.fillRect(area, kBackground);
    const size_t frames = Frames();
    for (int channel = 0; channel < m_channels; ++channel) {
        const QRect lane = LaneRect(area, m_channels, channel);
        painter.setPen(kCentre);
        // The centre line is drawn at the row of word 0.
        painter.drawLine(area.left(), RowOf(lane, 0), area.right(), RowOf(lane, 0));
        const std::vector<WaveColumn> columns =
            SummariseColumns(m_frames.data(), frames, m_channels, channel, area.width());
        painter.setPen(kWave);
        for (size_t c = 0; c < columns.size(); ++c) {
            const int x = area.left() + static_cast<int>(c);
            painter.drawLine(x, RowOf(lane, columns[c].high), x, RowOf(lane, columns[c].low));
        }
    }
    if (frames == 0)
        return;
    painter.setPen(kMark);
    for (uint32_t mark : m_marks) {
        // Marks at or past the last frame are skipped.
        if (mark >= frames)
            continue;
        const int x = area.left() + ColumnOf(mark, frames, area.width());
        painter.drawLine(x, area.top(), x, area.bottom());
    }
    if (m_playhead) {
        // A fraction of 1.0 would land one past the right edge, so it is held to the last column.
        const int x =
            area.left() + std::min(area.width() - 1, static_cast<int>(*m_playhead * area.width()));
        painter.setPen(kPlayhead);
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}

QSize CWaveformStrip::sizeHint() const
{
    // About four text lines tall by default, and two at the least.
    return QSize(200, fontMetrics().height() * 4);
}

QSize CWaveformStrip::minimumSizeHint() const
{
    return QSize(20, fontMetrics().height() * 2);
}

void CWaveformStrip::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Render(painter, rect());
}
