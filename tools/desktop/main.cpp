// quillaxon-icon SIZE OUT.png: writes the program's icon of that size (32
// or 16) as a PNG file, for installing with the desktop entry.
#include <QImage>
#include <cstdio>
#include <cstring>

#include "app/WindowIcon.h"

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "32") != 0 && std::strcmp(argv[1], "16") != 0)) {
        std::fprintf(stderr, "Usage: quillaxon-icon 32|16 OUT.png\n");
        return 2;
    }
    // Eight bits of red, green, blue and alpha per pixel, as desktops expect.
    const QImage image = AppIconImage(std::strcmp(argv[1], "32") == 0 ? 32 : 16)
                             .convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "quillaxon-icon: the icon data is not usable\n");
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "quillaxon-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
