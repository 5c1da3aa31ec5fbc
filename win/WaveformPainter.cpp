/*
 * Holds one sample's interleaved 16-bit frames, its loop marks and an optional playhead, and
 * paints them into a rectangle with GDI. SetSample clears the marks and the playhead, so both have
 * to be set again after it. Paint splits the height into equal lanes, one per channel, and draws
 * in each a centre line and one upright span per pixel column from that channel's column
 * summaries. The marks and the playhead then go on top across the full height. ColumnOf and
 * FractionAt map between frames, fractions and pixel columns.
 */
#include "win/WaveformPainter.h"

#include <algorithm>
#include <cmath>

#include "presenter/WaveformColumns.h"

namespace {

// Readable on light and dark desktops alike, as the other window's strip.
constexpr COLORREF kBackground = RGB(0x10, 0x18, 0x28);
constexpr COLORREF kWave = RGB(0x3a, 0xc9, 0x78);
constexpr COLORREF kCentre = RGB(0x30, 0x40, 0x58);
constexpr COLORREF kMark = RGB(0xf0, 0xc0, 0x30);
constexpr COLORREF kPlayhead = RGB(0xf0, 0xf0, 0xf0);

// The pixel row of a word in a lane: 65535 steps over its height - 1 rows.
int RowOf(int top, int height, int word)
{
    // Word 32767 lands on the top row and -32768 on the bottom; for a height of 101, the span is
    // 100, and word 0 gives top + 32767 * 100 / 65535 = top + 49.
    const int span = std::max(0, height - 1);
    return top + static_cast<int>((32767LL - word) * span / 65535);
}

void VerticalLine(HDC dc, int x, int top, int bottom, HBRUSH brush)
{
    // The ends are put in order, so either may come first, and the bottom pixel is included, so a
    // column whose high and low share a row still draws one pixel.
    const RECT line{x, std::min(top, bottom), x + 1, std::max(top, bottom) + 1};
    ::FillRect(dc, &line, brush);
}

}  // namespace

void CWaveformPainter::SetSample(std::vector<int16_t> words, int channels)
{
    m_channels = channels > 0 ? channels : 0;
    m_words = std::move(words);
    if (m_channels == 0)
        m_words.clear();
    // A trailing partial frame is dropped: 7 words in 2 channels keep 6. The max(1, ...) keeps the
    // modulus defined when there are no channels and the words are already cleared.
    m_words.resize(m_words.size() - m_words.size() % std::max(1, m_channels));
    m_marks.clear();
    m_playhead.reset();
}

bool CWaveformPainter::SetPlayhead(std::optional<double> fraction)
{
    // A NaN or infinite fraction hides the playhead, and values out of range are pinned to the
    // ends, so 1.5 compares equal to a playhead already at 1.0 and reports no movement.
    if (fraction && !std::isfinite(*fraction))
        fraction.reset();
    if (fraction)
        fraction = std::clamp(*fraction, 0.0, 1.0);
    if (fraction == m_playhead)
        return false;
    m_playhead = fraction;
    return true;
}

COLORREF CWaveformPainter::PlayheadColour()
{
    return kPlayhead;
}

double CWaveformPainter::FractionAt(int x, int width)
{
    if (width <= 0)
        return 0.0;
    return std::clamp(static_cast<double>(x) / width, 0.0, 1.0);
}

COLORREF CWaveformPainter::Background()
{
    return kBackground;
}

COLORREF CWaveformPainter::Wave()
{
    return kWave;
}

COLORREF CWaveformPainter::Mark()
{
    return kMark;
}

int CWaveformPainter::ColumnOf(uint32_t frame, size_t frames, int width)
{
    if (frames == 0 || width <= 0)
        return 0;
    // The 64-bit product keeps frame * width from overflowing, and the cap holds a frame at or
    // past the end on the last column: frame 1000 of 1000 in 100 columns gives 100, capped to 99.
    return static_cast<int>(std::min<uint64_t>(uint64_t{frame} * width / frames, width - 1));
}

void CWaveformPainter::Paint(HDC dc, const RECT& area) const
{
    HBRUSH background = ::CreateSolidBrush(kBackground);
    HBRUSH wave = ::CreateSolidBrush(kWave);
    HBRUSH centre = ::CreateSolidBrush(kCentre);
    HBRUSH mark = ::CreateSolidBrush(kMark);
    ::FillRect(dc, &area, background);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const size_t frames = Frames();
    for (int channel = 0; channel < m_channels && width > 0; ++channel) {
        // Lane edges come from integer shares of the whole height, so 101 rows over 2 channels
        // give lanes of 50 and 51 rows with no gap between them.
        const int top = area.top + height * channel / m_channels;
        const int laneHeight = area.top + height * (channel + 1) / m_channels - top;
        const int middle = RowOf(top, laneHeight, 0);
        const RECT centreLine{area.left, middle, area.right, middle + 1};
        ::FillRect(dc, &centreLine, centre);
        const std::vector<WaveColumn> columns =
            SummariseColumns(m_words.data(), frames, m_channels, channel, width);
        for (size_t c = 0; c < columns.size(); ++c) {
            // The x offset of each span is its index in the summaries, so one span is drawn for
            // each summary returned for this width.
            VerticalLine(dc, area.left + static_cast<int>(c),
                         RowOf(top, laneHeight, columns[c].high),
                         RowOf(top, laneHeight, columns[c].low), wave);
        }
    }
    if (frames > 0) {
        for (uint32_t frame : m_marks) {
            // Marks beyond the frames held are not drawn.
            if (frame < frames)
                VerticalLine(dc, area.left + ColumnOf(frame, frames, width), area.top,
                             area.bottom - 1, mark);
        }
    }
    if (frames > 0 && m_playhead && width > 0) {
        HBRUSH playhead = ::CreateSolidBrush(kPlayhead);
        // At fraction 1.0, the product would be one column past the right edge, so the playhead is
        // held on the last column.
        const int x = area.left + std::min(width - 1, static_cast<int>(*m_playhead * width));
        VerticalLine(dc, x, area.top, area.bottom - 1, playhead);
        ::DeleteObject(playhead);
    }
    // The four brushes made at the top are deleted here, and the playhead brush is deleted where
    // it is made.
    for (HBRUSH brush : {background, wave, centre, mark})
        ::DeleteObject(brush);
}
