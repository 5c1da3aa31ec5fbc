// The waveform strip drawn from known words: each pixel column spans the
// lowest to the highest word beneath it, one lane per channel, marks sit at
// their frame positions and the playhead where the sound is; a click asks to
// play from where it lands.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QtTest/QTest>
#include <optional>

#include "app/WaveformStrip.h"
#include "presenter/WaveformColumns.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 101;
constexpr int kFramesPerColumn = 50;
constexpr int kFrames = kWidth * kFramesPerColumn;

// -32768 up to 32767 in equal steps.
int16_t Ramp(int frame)
{
    return static_cast<int16_t>(-32768 + static_cast<int64_t>(frame) * 65535 / (kFrames - 1));
}

// The pixel row of a word in a lane of `rows` rows starting at `top`: 32767 on
// the first row, -32768 on the last.
int Row(int top, int rows, int word)
{
    return top + static_cast<int>((32767LL - word) * (rows - 1) / 65535);
}

QImage Draw(const CWaveformStrip& strip)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    strip.Render(painter, image.rect());
    return image;
}

// The first and last row of a column in that colour within [top, bottom].
std::pair<int, int> Extent(const QImage& image, int x, QColor colour, int top, int bottom)
{
    int first = -1, last = -1;
    for (int y = top; y <= bottom; ++y) {
        if (image.pixelColor(x, y) == colour) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return {first, last};
}

TEST(WaveformColumnsTest, EachColumnHoldsTheLowestAndHighestWordBeneathIt)
{
    std::vector<int16_t> words(kFrames);
    for (int i = 0; i < kFrames; ++i)
        words[i] = Ramp(i);
    const std::vector<WaveColumn> columns = SummariseColumns(words.data(), kFrames, 1, 0, kWidth);
    ASSERT_EQ(columns.size(), size_t(kWidth));
    for (int c = 0; c < kWidth; ++c) {
        EXPECT_EQ(columns[c].low, Ramp(c * kFramesPerColumn)) << c;
        EXPECT_EQ(columns[c].high, Ramp((c + 1) * kFramesPerColumn - 1)) << c;
    }
    EXPECT_EQ(columns.front().low, -32768);
    EXPECT_EQ(columns.back().high, 32767);
}

TEST(WaveformColumnsTest, ShortSamplesAndEdgeCases)
{
    const std::vector<int16_t> three = {5, -7, 9};
    // Fewer frames than columns: every column shows the frame beneath it.
    const std::vector<WaveColumn> wide = SummariseColumns(three.data(), 3, 1, 0, 6);
    ASSERT_EQ(wide.size(), 6u);
    EXPECT_EQ(wide[0].low, 5);
    EXPECT_EQ(wide[2].low, -7);
    EXPECT_EQ(wide[5].high, 9);
    // The second word of each two-word frame.
    const std::vector<int16_t> frames = {1, -1, 2, -2, 3, -3, 4, -4};
    const std::vector<WaveColumn> right = SummariseColumns(frames.data(), 4, 2, 1, 2);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[0].low, -2);
    EXPECT_EQ(right[0].high, -1);
    EXPECT_EQ(right[1].low, -4);
    EXPECT_EQ(right[1].high, -3);
    EXPECT_TRUE(SummariseColumns(three.data(), 0, 1, 0, 10).empty());
    EXPECT_TRUE(SummariseColumns(three.data(), 3, 1, 0, 0).empty());
    EXPECT_TRUE(SummariseColumns(three.data(), 3, 1, 1, 4).empty());
}

TEST(WaveformStripTest, ARampRisesColumnByColumn)
{
    std::vector<int16_t> words(kFrames);
    for (int i = 0; i < kFrames; ++i)
        words[i] = Ramp(i);
    CWaveformStrip strip;
    strip.SetSample(words, 1);
    const QImage image = Draw(strip);
    const QColor wave = CWaveformStrip::WaveColour();
    for (int x = 0; x < kWidth; ++x) {
        SCOPED_TRACE(x);
        const auto [top, bottom] = Extent(image, x, wave, 0, kHeight - 1);
        EXPECT_EQ(top, Row(0, kHeight, Ramp((x + 1) * kFramesPerColumn - 1)));
        EXPECT_EQ(bottom, Row(0, kHeight, Ramp(x * kFramesPerColumn)));
    }
    // The ends of the ramp touch the strip's edges.
    EXPECT_EQ(Extent(image, 0, wave, 0, kHeight - 1).second, kHeight - 1);
    EXPECT_EQ(Extent(image, kWidth - 1, wave, 0, kHeight - 1).first, 0);
}

TEST(WaveformStripTest, APairShowsEachHalfInItsOwnLane)
{
    // Left rises, right falls.
    std::vector<int16_t> frames(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        frames[2 * i] = Ramp(i);
        frames[2 * i + 1] = Ramp(kFrames - 1 - i);
    }
    CWaveformStrip strip;
    strip.SetSample(frames, 2);
    EXPECT_EQ(strip.Frames(), size_t(kFrames));
    const QImage image = Draw(strip);
    const QColor wave = CWaveformStrip::WaveColour();
    const int half = kHeight / 2;  // the left lane is rows [0, half)
    for (int x : {0, 50, 199}) {
        SCOPED_TRACE(x);
        const auto [leftTop, leftBottom] = Extent(image, x, wave, 0, half - 1);
        EXPECT_EQ(leftTop, Row(0, half, Ramp((x + 1) * kFramesPerColumn - 1)));
        EXPECT_EQ(leftBottom, Row(0, half, Ramp(x * kFramesPerColumn)));
        const int rightRows = kHeight - half;
        const auto [rightTop, rightBottom] = Extent(image, x, wave, half, kHeight - 1);
        EXPECT_EQ(rightTop, Row(half, rightRows, Ramp(kFrames - 1 - x * kFramesPerColumn)));
        EXPECT_EQ(rightBottom,
                  Row(half, rightRows, Ramp(kFrames - 1 - ((x + 1) * kFramesPerColumn - 1))));
    }
}

// Loop points, or any frame positions, are drawn across the whole strip at
// their column; one past the end is not drawn.
TEST(WaveformStripTest, MarksSitAtTheirFramePositions)
{
    CWaveformStrip strip;
    strip.SetSample(std::vector<int16_t>(kFrames, 0), 1);
    strip.SetMarks({0, 5000, 9999, 10000});
    const QImage image = Draw(strip);
    const QColor mark = CWaveformStrip::MarkColour();
    for (int x : {0, 100, 199}) {
        EXPECT_EQ(Extent(image, x, mark, 0, kHeight - 1), std::make_pair(0, kHeight - 1)) << x;
    }
    for (int x : {1, 50, 101, 198}) {
        EXPECT_EQ(Extent(image, x, mark, 0, kHeight - 1).first, -1) << x;
    }
    // A new sample drops the marks of the last.
    strip.SetSample(std::vector<int16_t>(kFrames, 0), 1);
    EXPECT_TRUE(strip.Marks().empty());
}

// The playhead is a line across the strip at its fraction of the width; a
// new sample has none until the sound moves.
TEST(WaveformStripTest, ThePlayheadStandsWhereTheSoundIs)
{
    CWaveformStrip strip;
    strip.SetSample(std::vector<int16_t>(kFrames, 0), 1);
    const QColor playhead = CWaveformStrip::PlayheadColour();
    for (const auto& [fraction, column] :
         std::vector<std::pair<double, int>>{{0.0, 0}, {0.5, 100}, {1.0, kWidth - 1}}) {
        strip.SetPlayhead(fraction);
        const QImage image = Draw(strip);
        EXPECT_EQ(Extent(image, column, playhead, 0, kHeight - 1), std::make_pair(0, kHeight - 1))
            << fraction;
        EXPECT_EQ(Extent(image, column == 0 ? 1 : column - 1, playhead, 0, kHeight - 1).first, -1)
            << fraction;
    }
    strip.SetSample(std::vector<int16_t>(kFrames, 0), 1);
    EXPECT_EQ(strip.Playhead(), std::nullopt);
    const QImage image = Draw(strip);
    EXPECT_EQ(Extent(image, kWidth - 1, playhead, 0, kHeight - 1).first, -1);
}

TEST(WaveformStripTest, AClickAsksToPlayFromWhereItLands)
{
    CWaveformStrip strip;
    strip.resize(kWidth, kHeight);
    std::vector<double> asked;
    strip.SetClickHandler([&asked](double fraction) { asked.push_back(fraction); });
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_TRUE(asked.empty()) << "no sample is shown";

    strip.SetSample(std::vector<int16_t>(kFrames, 0), 1);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(150, 90));
    EXPECT_EQ(asked, (std::vector<double>{0.25, 0.75}));
}

}  // namespace
