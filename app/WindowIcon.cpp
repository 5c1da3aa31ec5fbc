/*
 * Builds the application icon from its two XPM images.
 */
#include "app/WindowIcon.h"

#include <QPixmap>

#include "res/AppIcon.h"

QImage AppIconImage(int size)
{
    return QImage(size == 16 ? kAppIcon16Xpm : kAppIcon32Xpm);
}

QIcon LoadAppIcon()
{
    QIcon icon;
    // The 32 and 16 pixel images go into one icon.
    icon.addPixmap(QPixmap::fromImage(AppIconImage(32)));
    icon.addPixmap(QPixmap::fromImage(AppIconImage(16)));
    return icon;
}
