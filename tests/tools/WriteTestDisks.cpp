// Writes the disks of the command-line and export tests as image files into
// one folder, so that the same images can be exported by two builds of the
// command line and the results compared. Prints the names written, one a
// line; exits 1 when a disk cannot be written.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/export/ExportImages.h"
#include "tests/tools/TestDisks.h"

namespace {

struct NamedDisk {
    const char* file;
    imagewriter::DiskDescription disk;
    std::optional<uint64_t> cutTo;
};

std::vector<NamedDisk> Disks()
{
    using namespace cli_test;
    using namespace export_images;
    return {
        {"music.img", MusicDisk(), {}},
        {"tricky-names.img", TrickyNamesDisk(), {}},
        {"device-names.img", DeviceNamesDisk(), {}},
        {"failing.img", FailingDisk(), CutImageSize()},
        {"duplicate-names.img", DuplicateNamesDisk(), {}},
        {"silent-right.img", SilentRightDisk(), {}},
        {"odd-volume-first.img", OddVolumeDisk(true), {}},
        {"odd-volume-after.img", OddVolumeDisk(false), {}},
        {"unreadable-volume.img", UnreadableVolumeDisk(), {}},
        {"tuned.img", TunedDisk(), {}},
        {"programs.img", ProgramsDisk(), {}},
        {"export512.img", ExportDisk(512), {}},
        {"export2048.iso", ExportDisk(2048), {}},
        {"cut.img", CutDisk(), kCutDiskBytes},
        {"loops.img", LoopDisk(), {}},
        {"long-headers.img", LongHeaderDisk(), {}},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: qx-write-test-disks FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "qx-write-test-disks: cannot create " << folder.string() << ": "
                  << error.message() << "\n";
        return 1;
    }
    for (const NamedDisk& named : Disks()) {
        const std::string path = (folder / named.file).string();
        if (cli_test::WriteDisk(named.disk, path, named.cutTo) == 0) {
            std::cerr << "qx-write-test-disks: cannot write " << path << "\n";
            return 1;
        }
        std::cout << named.file << "\n";
    }
    return 0;
}
