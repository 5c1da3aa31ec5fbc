// quillaxon-make-demo OUT.img: writes the demo disk image.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/imagewriter/ImageBuilder.h"
#include "tools/make-demo/DemoDisk.h"

int main(int argc, char* argv[])
{
    const char* program = "quillaxon-make-demo";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "Usage: %s OUT.img\n"
            "Writes a small sampler disk image with synthesized samples:\n"
            "partition a holds an S3000 volume (tone, bass, kick, stereo pad, three\n"
            "programs), partition b an S1000 volume (snare, hi-hat, a kit). The same\n"
            "image every time.\n",
            program);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "Usage: %s OUT.img\n", program);
        return 2;
    }

    // The output path is only written after the whole image has been laid out in memory; either
    // failure exits with 1, and usage errors exit with 2.
    imagewriter::DiskImage image;
    std::string error;
    if (!imagewriter::BuildImage(demo::DemoDisk(), image, &error)) {
        std::fprintf(stderr, "%s: cannot lay out the demo disk: %s\n", program, error.c_str());
        return 1;
    }
    if (!image.WriteFile(argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", program, argv[1], std::strerror(errno));
        return 1;
    }
    return 0;
}
