// The owner-drawn waveform strip: the frames of the sample shown (both halves
// of a pair, one lane each, one above the other), a centre line per lane and
// the loop marks and the playhead as upright lines, painted with GDI.
#pragma once

#include "win/NativeWindows.h"

#include <cstdint>
#include <optional>
#include <vector>

class CWaveformPainter {
public:
    // Interleaved frames of `channels` words; no frames or channels clears it.
    // The marks go with the frames they were set for.
    void SetSample(std::vector<int16_t> words, int channels);
    void SetMarks(std::vector<uint32_t> marks) { m_marks = std::move(marks); }
    // Where the sound is, as a fraction of the width (0 to 1); nothing hides
    // the playhead. True when it moved, so that the strip is drawn again.
    bool SetPlayhead(std::optional<double> fraction);
    std::optional<double> Playhead() const { return m_playhead; }

    size_t Frames() const { return m_channels > 0 ? m_words.size() / m_channels : 0; }
    int Channels() const { return m_channels; }
    const std::vector<uint32_t>& Marks() const { return m_marks; }

    void Paint(HDC dc, const RECT& area) const;

    // The colours, so a picture of the strip can be checked.
    static COLORREF Background();
    static COLORREF Wave();
    static COLORREF Mark();
    static COLORREF PlayheadColour();

    // The pixel column of a frame in a strip `width` columns wide.
    static int ColumnOf(uint32_t frame, size_t frames, int width);
    // The fraction of the width at pixel column x of a strip that wide.
    static double FractionAt(int x, int width);

private:
    std::vector<int16_t> m_words;
    int m_channels = 0;
    std::vector<uint32_t> m_marks;
    std::optional<double> m_playhead;
};
