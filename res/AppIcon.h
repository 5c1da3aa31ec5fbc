// The application icon, resource 128: a disk with a waveform on its label, as
// 32x32 and 16x16 images of at most 16 colours in XPM form, so the window can
// load them without a file.
#pragma once

// XPM data, 32 by 32 and 16 by 16 pixels.
extern const char* const kAppIcon32Xpm[];
extern const char* const kAppIcon16Xpm[];
