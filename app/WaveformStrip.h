// The strip under the lists that shows the selected sample: one lane per
// channel (both halves of a stereo pair), each pixel column drawn from the
// lowest to the highest word beneath it, a mark at each loop point, and the
// playhead where the sound is. A click asks to play from where it lands.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "presenter/WaveformColumns.h"

class CWaveformStrip : public QWidget {
public:
    explicit CWaveformStrip(QWidget* parent = nullptr);

    // Shows interleaved frames of one or two channels; the marks go.
    void SetSample(std::vector<int16_t> frames, int channels);
    // Frame positions to mark, such as loop points; positions past the end
    // are not drawn.
    void SetMarks(std::vector<uint32_t> frames);
    // Where the sound is, as a fraction of the width (0 to 1); nothing hides
    // the playhead.
    void SetPlayhead(std::optional<double> fraction);
    // Called with the fraction of the width a click lands at, while a sample
    // is shown.
    void SetClickHandler(std::function<void(double)> handler);
    // Shows nothing.
    void Clear();

    int Channels() const { return m_channels; }
    size_t Frames() const { return m_channels > 0 ? m_frames.size() / m_channels : 0; }
    const std::vector<uint32_t>& Marks() const { return m_marks; }
    std::optional<double> Playhead() const { return m_playhead; }

    // Where a channel's lane lies in a strip of that size, and the pixel row
    // of a word in it: 32767 at the lane's top, -32768 at its bottom.
    static QRect LaneRect(const QRect& strip, int channels, int channel);
    static int RowOf(const QRect& lane, int word);
    // The pixel column of a frame position in a strip of that width.
    static int ColumnOf(uint32_t frame, size_t frames, int width);

    // The colours of the words and of the marks.
    static QColor WaveColour();
    static QColor MarkColour();
    static QColor PlayheadColour();
    // The fraction of the width at pixel column x of a strip that wide.
    static double FractionAt(int x, int width);

    // Draws the strip into any paint device; the widget paints itself so.
    void Render(QPainter& painter, const QRect& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<int16_t> m_frames;
    int m_channels = 0;
    std::vector<uint32_t> m_marks;
    std::optional<double> m_playhead;
    std::function<void(double)> m_onClick;
};
