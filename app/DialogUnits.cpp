#include "app/DialogUnits.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

namespace {

int AverageLetterWidth(const QFontMetrics& metrics)
{
    static const QString kLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Half the width of two letters, rounded: the average of the 52 letters.
    return (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
}

}  // namespace

CDialogUnits::CDialogUnits(const QFont& font)
    : CDialogUnits(AverageLetterWidth(QFontMetrics(font)), QFontMetrics(font).height())
{
}

CDialogUnits::CDialogUnits(int averageWidth, int height)
    // A font without metrics still gives a usable, if small, dialog.
    : m_averageWidth(std::max(1, averageWidth)), m_height(std::max(1, height))
{
}

QRect CDialogUnits::ToPixels(int x, int y, int width, int height) const
{
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}
