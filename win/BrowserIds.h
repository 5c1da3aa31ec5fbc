// The main window's controls beyond its template, and its own commands.
#pragma once

#include "res/ResourceIds.h"

constexpr int IDC_OPEN_IMAGE = 1100;
constexpr int IDC_EXPORT = 1101;
constexpr int IDC_PLAY = 1102;
constexpr int IDC_WAVEFORM = 1103;
constexpr int IDC_RECENT = 1104;
// The program's key map, in the waveform strip's place while it has boxes.
constexpr int IDC_KEYMAP = 1105;
// Close has an id of its own: a dialog's IDOK and IDCANCEL come from Enter
// and Escape too, and neither closes the window.
constexpr int IDC_CLOSE = 1106;
// The filter field above the files list, and the button at its end that
// empties it.
constexpr int IDC_FILTER = 1107;
constexpr int IDC_FILTER_CLEAR = 1108;

// The recently opened images' menu: entry i has IDM_RECENT_FIRST + i.
constexpr int IDM_RECENT_FIRST = 0x2000;
constexpr int kRecentEntries = 8;
