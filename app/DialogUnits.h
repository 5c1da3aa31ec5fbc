// Dialog units: templates place controls in quarters of the font's average
// character width and eighths of its height, so a dialog keeps its
// proportions whatever font it is shown in.
#pragma once

#include <QFont>
#include <QRect>

class CDialogUnits {
public:
    // Base units of that font: the average width of the 52 Latin letters,
    // rounded, and the line height.
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int averageWidth, int height);

    int ToPixelsX(int x) const { return x * m_averageWidth / 4; }
    int ToPixelsY(int y) const { return y * m_height / 8; }
    // Each of position and size mapped on its own.
    QRect ToPixels(int x, int y, int width, int height) const;

    int AverageWidth() const { return m_averageWidth; }
    int Height() const { return m_height; }

private:
    int m_averageWidth;
    int m_height;
};
