/*
 * Draws the key map into a rectangle and answers questions about where its boxes are. Each box's
 * pixels come from BoxPixels and are shifted into the area by BoxRect. Paint fills the background,
 * then fills, frames and labels every box, then draws the octave ticks over them. BoxUnder and
 * TipOf serve the tooltip and use the same map as Paint.
 */
#include "win/KeyMapPainter.h"

#include <algorithm>

#include "win/ShownText.h"

namespace {

// The waveform strip's background, so that the place looks the same.
constexpr COLORREF kBackground = RGB(0x10, 0x18, 0x28);
constexpr COLORREF kTick = RGB(0x90, 0xa0, 0xb8);
constexpr COLORREF kBox = RGB(0x2a, 0x6f, 0x9a);
constexpr COLORREF kPairBox = RGB(0x3a, 0x9c, 0x6a);
constexpr COLORREF kMissingBox = RGB(0x70, 0x38, 0x38);
constexpr COLORREF kEdge = RGB(0xd8, 0xe0, 0xe8);
constexpr COLORREF kLabel = RGB(0xff, 0xff, 0xff);

constexpr int kKeysPerOctave = 12;
constexpr int kLabelMargin = 2;
constexpr int kTickLength = 4;

// A rectangle that is inverted has size 0, so layout never sees a negative size.
int Width(const RECT& area)
{
    return std::max<int>(0, area.right - area.left);
}

int Height(const RECT& area)
{
    return std::max<int>(0, area.bottom - area.top);
}

// "KICK (missing)": the label a box without its sample shows.
std::wstring LabelOf(const KeyMapBox& box)
{
    std::wstring label = WideFromShown(box.label);
    if (!box.sample)
        label += L" (missing)";
    return label;
}

}  // namespace

// Colours are exposed so that other code can match what is painted.
COLORREF CKeyMapPainter::Background()
{
    return kBackground;
}

COLORREF CKeyMapPainter::Box()
{
    return kBox;
}

COLORREF CKeyMapPainter::PairBox()
{
    return kPairBox;
}

COLORREF CKeyMapPainter::MissingBox()
{
    return kMissingBox;
}

RECT CKeyMapPainter::BoxRect(size_t box, const RECT& area) const
{
    // An index outside the map gives an empty rectangle, which Paint skips.
    if (box >= m_map.boxes.size())
        return RECT{};
    const PixelRect pixels = BoxPixels(m_map.boxes[box], Width(area), Height(area));
    // Moves the box into the area's coordinates. For example, with area.left = 10, pixels.left = 5
    // and width 20, the box spans 15 to 35.
    return RECT{area.left + pixels.left, area.top + pixels.top,
                area.left + pixels.left + pixels.width, area.top + pixels.top + pixels.height};
}

std::optional<size_t> CKeyMapPainter::BoxUnder(int x, int y, const RECT& area) const
{
    // The point is made relative to the area before lookup, the reverse of BoxRect.
    return BoxAt(m_map, PointAt(x - area.left, y - area.top, Width(area), Height(area)));
}

std::wstring CKeyMapPainter::TipOf(size_t box) const
{
    if (box >= m_map.boxes.size())
        return {};
    const KeyMapBox& zone = m_map.boxes[box];
    // Two lines: the label (with " (missing)" when it has no sample), then the key and velocity
    // ranges.
    return LabelOf(zone) + L"\nkeys " + WideFromShown(akai::NoteName(zone.lowKey)) + L" to " +
           WideFromShown(akai::NoteName(zone.highKey)) + L", velocity " +
           std::to_wstring(zone.lowVelocity) + L" to " + std::to_wstring(zone.highVelocity);
}

void CKeyMapPainter::Paint(HDC dc, const RECT& area) const
{
    HBRUSH background = ::CreateSolidBrush(kBackground);
    ::FillRect(dc, &area, background);
    ::DeleteObject(background);

    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, kLabel);
    HBRUSH edge = ::CreateSolidBrush(kEdge);
    for (size_t i = 0; i < m_map.boxes.size(); ++i) {
        const KeyMapBox& box = m_map.boxes[i];
        RECT r = BoxRect(i, area);
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        // A missing sample takes precedence over a pair when choosing the colour.
        HBRUSH fill = ::CreateSolidBrush(!box.sample ? kMissingBox : box.pair ? kPairBox : kBox);
        ::FillRect(dc, &r, fill);
        ::DeleteObject(fill);
        ::FrameRect(dc, &r, edge);
        RECT text{r.left + kLabelMargin, r.top + kLabelMargin, r.right - kLabelMargin,
                  r.bottom - kLabelMargin};
        std::wstring label = LabelOf(box);
        ::DrawTextW(dc, label.data(), static_cast<int>(label.size()), &text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::DeleteObject(edge);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);

    // A tick at each C, over the boxes, at the top and the bottom.
    HBRUSH tick = ::CreateSolidBrush(kTick);
    for (int key = 0; key < kKeyMapKeys; key += kKeysPerOctave) {
        // A box one key wide covering all velocities. Only its left edge is used, so each tick
        // lines up with where a box starting on that key begins.
        const KeyMapBox octave{key, key, 0, kKeyMapVelocities - 1, 0, {}, {}, false};
        const int x = area.left + BoxPixels(octave, Width(area), Height(area)).left;
        // The clamps keep the tick inside an area shorter than kTickLength.
        const RECT top{x, area.top, x + 1, std::min<LONG>(area.bottom, area.top + kTickLength)};
        const RECT bottom{x, std::max<LONG>(area.top, area.bottom - kTickLength), x + 1,
                          area.bottom};
        ::FillRect(dc, &top, tick);
        ::FillRect(dc, &bottom, tick);
    }
    ::DeleteObject(tick);
}
