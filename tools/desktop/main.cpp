// quillaxon-icon SIZE OUT.png: writes the program's icon of that size (32
// or 16) as a PNG file, for installing with the desktop entry.
#include <cstdio>
#include <cstring>
#include <string>

#include "res/AppIcon.h"
#include "tools/desktop/PngWriter.h"

namespace {

// Lines of the XPM data: the header's height, its colour count and one.
size_t XpmLineCount(const char* const* xpm)
{
    unsigned width = 0, height = 0, colours = 0;
    if (std::sscanf(xpm[0], "%u %u %u", &width, &height, &colours) != 3)
        return 0;
    return 1 + colours + height;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "32") != 0 && std::strcmp(argv[1], "16") != 0)) {
        std::fprintf(stderr, "Usage: quillaxon-icon 32|16 OUT.png\n");
        return 2;
    }
    const char* const* xpm = std::strcmp(argv[1], "32") == 0 ? kAppIcon32Xpm : kAppIcon16Xpm;
    desktop::RgbaImage image;
    std::string error;
    if (!desktop::DecodeXpm(xpm, XpmLineCount(xpm), image, error)) {
        std::fprintf(stderr, "quillaxon-icon: the icon data is not usable: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> png = desktop::EncodePng(image);
    std::FILE* file = std::fopen(argv[2], "wb");
    const bool written =
        file != nullptr && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (file == nullptr || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "quillaxon-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
