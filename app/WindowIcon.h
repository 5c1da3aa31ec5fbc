// The application icon, resource 128, with both of its images.
#pragma once

#include <QIcon>

// 32 by 32 and 16 by 16; needs the application object.
QIcon LoadAppIcon();
