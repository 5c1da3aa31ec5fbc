// Where the main window's controls go for a client area of a given size: the
// rows of the template (device and buttons, the four lists, the waveform
// or key map with Play/Stop, the message line, Close), with the lists taking
// whatever width the window has beyond the fixed columns, shared as the
// template shares them, and three quarters of the extra height, the strip
// the other quarter.
#pragma once

#include "win/NativeWindows.h"

#include <vector>

// Dialog units to pixels, from the dialog font's base units (the pixels of 4
// horizontal and 8 vertical units).
struct DialogScale {
    int baseX = 8;
    int baseY = 16;
    int X(int units) const { return ::MulDiv(units, baseX, 4); }
    int Y(int units) const { return ::MulDiv(units, baseY, 8); }
};

struct Placement {
    int id;
    RECT rect;
};

std::vector<Placement> ArrangeBrowser(int clientWidth, int clientHeight, const DialogScale& scale);

// The least client area the arrangement fits in.
SIZE LeastBrowserClient(const DialogScale& scale);
