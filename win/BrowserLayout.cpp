#include "win/BrowserLayout.h"

#include <algorithm>
#include <iterator>

#include "res/DialogTemplates.h"
#include "win/BrowserIds.h"
#include "win/DialogMemory.h"

namespace {

// In dialog units, as in the template.
constexpr int kMargin = 7;
constexpr int kGap = 6;
constexpr int kLabelHeight = 8;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kDeviceWidth = 120;
// The combo box's height includes its opened list.
constexpr int kDeviceListHeight = 120;
constexpr int kAkaiTypeWidth = 36;
constexpr int kAkaiLabelWidth = 34;
constexpr int kMessageLabelWidth = 32;
constexpr int kMessageHeight = 10;
constexpr int kWaveHeight = 28;
constexpr int kLeastListHeight = 24;
constexpr int kFilterHeight = 12;
// The lists share the width as the template does.
constexpr int kListShares[] = {42, 111, 114, 104};
constexpr int kListIds[] = {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO};
constexpr const char* kListCaptions[] = {"Partitions", "Volumes", "Programs / samples",
                                         "Information"};
constexpr int kTopButtons[] = {IDC_RELOAD, IDC_OPEN_IMAGE, IDC_RECENT, IDC_SAVE_SAMPLE, IDC_EXPORT};
constexpr int kTopButtonWidths[] = {kButtonWidth, 54, 40, kButtonWidth, kButtonWidth};

RECT Box(int left, int top, int width, int height)
{
    return RECT{left, top, left + width, top + height};
}

}  // namespace

std::vector<Placement> ArrangeBrowser(int clientWidth, int clientHeight, const DialogScale& scale)
{
    const DialogTemplate& dialog = BrowserDialogTemplate();
    const SIZE least = LeastBrowserClient(scale);
    const int width = std::max<int>(clientWidth, least.cx);
    const int height = std::max<int>(clientHeight, least.cy);
    const int margin = scale.X(kMargin);
    const int gap = scale.X(kGap);
    const int right = width - margin;
    std::vector<Placement> placed;

    // The caption row: Device on the left, the Akai type on the right.
    const int top = scale.Y(kMargin);
    placed.push_back({LabelId(dialog, "Device"),
                      Box(margin, top, scale.X(kDeviceWidth), scale.Y(kLabelHeight))});
    const int typeLeft = right - scale.X(kAkaiTypeWidth);
    placed.push_back(
        {IDC_AKAI_TYPE, Box(typeLeft, top, scale.X(kAkaiTypeWidth), scale.Y(kLabelHeight))});
    placed.push_back(
        {LabelId(dialog, "Akai type:"), Box(typeLeft - scale.X(kAkaiLabelWidth + 2), top,
                                            scale.X(kAkaiLabelWidth), scale.Y(kLabelHeight))});

    // The device and the buttons.
    const int row = top + scale.Y(kLabelHeight + 1);
    placed.push_back(
        {IDC_DEVICE, Box(margin, row, scale.X(kDeviceWidth), scale.Y(kDeviceListHeight))});
    int x = margin + scale.X(kDeviceWidth) + gap;
    for (size_t i = 0; i < std::size(kTopButtons); ++i) {
        placed.push_back(
            {kTopButtons[i], Box(x, row, scale.X(kTopButtonWidths[i]), scale.Y(kButtonHeight))});
        x += scale.X(kTopButtonWidths[i]) + gap;
    }

    // From the bottom up: Close, the message line, the waveform.
    const int closeTop = height - margin - scale.Y(kButtonHeight);
    placed.push_back({IDC_CLOSE, Box(right - scale.X(kButtonWidth), closeTop, scale.X(kButtonWidth),
                                     scale.Y(kButtonHeight))});
    const int messageTop = closeTop - scale.Y(4 + kMessageHeight);
    placed.push_back(
        {LabelId(dialog, "Message:"),
         Box(margin, messageTop + scale.Y(1), scale.X(kMessageLabelWidth), scale.Y(kLabelHeight))});
    const int messageLeft = margin + scale.X(kMessageLabelWidth + 4);
    placed.push_back(
        {IDC_MESSAGE, Box(messageLeft, messageTop, right - messageLeft, scale.Y(kMessageHeight))});
    // A quarter of the height beyond the least goes to the strip.
    const int waveHeight = scale.Y(kWaveHeight) + (height - least.cy) / 4;
    const int waveTop = messageTop - scale.Y(4) - waveHeight;
    const int playLeft = right - scale.X(kButtonWidth);
    placed.push_back(
        {IDC_PLAY, Box(playLeft, waveTop, scale.X(kButtonWidth), scale.Y(kButtonHeight))});
    // The waveform and the key map share the place; one of them is shown.
    for (int strip : {IDC_WAVEFORM, IDC_KEYMAP})
        placed.push_back({strip, Box(margin, waveTop, playLeft - gap - margin, waveHeight)});

    // The lists take the rest, in the template's shares.
    const int captionTop = row + scale.Y(kButtonHeight + 4);
    const int listTop = captionTop + scale.Y(kLabelHeight + 1);
    const int listBottom = waveTop - scale.Y(4);
    int shares = 0;
    for (int share : kListShares)
        shares += share;
    const int room = right - margin - 3 * gap;
    int left = margin;
    int sharesBefore = 0;
    for (int column = 0; column < 4; ++column) {
        sharesBefore += kListShares[column];
        // The last column ends exactly at the margin, whatever the rounding.
        const int end = margin + column * gap + room * sharesBefore / shares;
        placed.push_back({LabelId(dialog, kListCaptions[column]),
                          Box(left, captionTop, end - left, scale.Y(kLabelHeight))});
        // The filter stands above the files list, in its column.
        int top = listTop;
        if (kListIds[column] == IDC_FILES) {
            // Its clear button, a square, at its end.
            const int clear = scale.Y(kFilterHeight);
            placed.push_back(
                {IDC_FILTER, Box(left, listTop, end - left - clear, scale.Y(kFilterHeight))});
            placed.push_back({IDC_FILTER_CLEAR, Box(end - clear, listTop, clear, clear)});
            top += scale.Y(kFilterHeight + 2);
        }
        placed.push_back({kListIds[column], RECT{left, top, end, listBottom}});
        left = end + gap;
    }
    return placed;
}

SIZE LeastBrowserClient(const DialogScale& scale)
{
    int width = 2 * kMargin + kDeviceWidth;
    for (int buttonWidth : kTopButtonWidths)
        width += kGap + buttonWidth;
    const int height = 2 * kMargin + kLabelHeight + 1 + kButtonHeight + 4 + kLabelHeight + 1 +
                       kFilterHeight + 2 + kLeastListHeight + 4 + kWaveHeight + 4 + kMessageHeight +
                       4 + kButtonHeight;
    return SIZE{scale.X(width), scale.Y(height)};
}
