// The application icon, resource 128, with both of its images.
#pragma once

#include <QIcon>
#include <QImage>

// One of the icon's images, 32 or 16 pixels square (any other size gives the
// 32-pixel one), decoded from its XPM data. Needs no application object.
QImage AppIconImage(int size);

// 32 by 32 and 16 by 16; needs the application object.
QIcon LoadAppIcon();
