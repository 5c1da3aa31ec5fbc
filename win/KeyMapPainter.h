// The owner-drawn key map of the program shown, in the waveform strip's
// place: each zone a box labelled with its sample, drawn where the
// presenter's geometry puts it so that a click lands in the box under it,
// and a tick at each C to help find a key. Painted with GDI.
#pragma once

#include "win/NativeWindows.h"

#include <optional>
#include <string>

#include "presenter/KeyMap.h"

class CKeyMapPainter {
public:
    void SetMap(KeyMap map) { m_map = std::move(map); }
    const KeyMap& Map() const { return m_map; }
    bool Empty() const { return m_map.boxes.empty(); }

    void Paint(HDC dc, const RECT& area) const;

    // A box's pixels in an area of that size; empty when there is no such
    // box.
    RECT BoxRect(size_t box, const RECT& area) const;
    // The box under pixel (x, y) of an area of that size.
    std::optional<size_t> BoxUnder(int x, int y, const RECT& area) const;
    // The tip of a box: its sample, keys and velocities, which a narrow box
    // has no room to show.
    std::wstring TipOf(size_t box) const;

    // The colours, so a picture of the map can be checked.
    static COLORREF Background();
    static COLORREF Box();
    static COLORREF PairBox();
    static COLORREF MissingBox();

private:
    KeyMap m_map;
};
