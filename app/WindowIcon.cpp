#include "app/WindowIcon.h"

#include <QPixmap>

#include "res/AppIcon.h"

QIcon LoadAppIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap(kAppIcon32Xpm));
    icon.addPixmap(QPixmap(kAppIcon16Xpm));
    return icon;
}
