#include "tools/cli/SourceOpening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "batch/DiskTree.h"
#include "disk/AkaiDisk.h"

namespace cli {

using batch::LastFailure;

namespace {

constexpr char kImageListVariable[] = "WNASPI32_IMAGES";

bool IsDeviceNumber(const std::string& text)
{
    return !text.empty() && text.size() <= 6 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

bool CheckImagePath(const std::string& path, std::string& message)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        message = "cannot open " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        message = Quoted(path) + " is a folder, not a disk image";
        return false;
    }
    if (!S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode)) {
        message = Quoted(path) +
                  " is neither a disk image file nor a block device"
                  " (SCSI devices are found by the scan: see \"quillaxon-cli devices\")";
        return false;
    }
    if (S_ISREG(status.st_mode) && status.st_size == 0) {
        message = Quoted(path) + " is empty";
        return false;
    }
    // O_NONBLOCK: a drive without a disc must not hang the check.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        message = "cannot read " + Quoted(path) + ": " + std::strerror(errno);
        return false;
    }
    close(descriptor);
    if (path.find(':') != std::string::npos) {
        message = "cannot offer " + Quoted(path) +
                  " as a disk image: the provider's image list separates paths with \":\"";
        return false;
    }
    return true;
}

bool ResolveSource(const std::string& argument, Source& source, std::string& message)
{
    source = Source{};
    source.shown = argument;
    struct stat status {};
    if (IsDeviceNumber(argument) && stat(argument.c_str(), &status) != 0) {
        source.isDevice = true;
        source.device = std::atoi(argument.c_str());
        return true;
    }
    if (!CheckImagePath(argument, message))
        return false;
    source.path = argument;
    return true;
}

void OfferImages(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    std::string list;
    for (const std::string& path : paths) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (!list.empty())
            list += ':';
        list += error ? path : absolute.lexically_normal().string();
    }
    setenv(kImageListVariable, list.c_str(), 1);
}

std::unique_ptr<CAkaiDisk> MakeDisk(std::string& message)
{
    auto disk = std::make_unique<CAkaiDisk>();
    if (!disk->IsAspiLoaded()) {
        message =
            "cannot load the ASPI provider libwnaspi32.so (it belongs beside "
            "quillaxon-cli or on the library path)";
        return nullptr;
    }
    return disk;
}

std::unique_ptr<CAkaiDisk> OpenSource(const Source& source, std::string& message)
{
    std::vector<int> devices;
    auto disk = MakeDiskFor({source}, devices, message);
    if (!disk || !OpenDevice(*disk, source, devices.front(), message))
        return nullptr;
    return disk;
}

std::unique_ptr<CAkaiDisk> MakeDiskFor(const std::vector<Source>& sources,
                                       std::vector<int>& devices, std::string& message)
{
    std::vector<std::string> images;
    bool anyDevice = false;
    for (const Source& source : sources) {
        if (!source.isDevice)
            images.push_back(source.path);
        anyDevice = anyDevice || source.isDevice;
    }
    // Device numbers are those "devices" shows for the images of the
    // environment: those images stay, behind the ones given here.
    std::vector<std::string> offered = images;
    const char* environment = std::getenv(kImageListVariable);
    if (anyDevice && !images.empty() && environment != nullptr && *environment != '\0') {
        std::string list = environment;
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(':', start), list.size());
            if (end > start)
                offered.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    OfferImages(offered);

    devices.clear();
    int image = 0;
    for (const Source& source : sources)
        devices.push_back(source.isDevice ? source.device + static_cast<int>(images.size())
                                          : image++);
    return MakeDisk(message);
}

bool OpenDevice(CAkaiDisk& disk, const Source& source, int index, std::string& message)
{
    if (index >= disk.GetDeviceCount()) {
        const int shift = index - source.device;
        message = "there is no device " + source.shown + " (" +
                  std::to_string(disk.GetDeviceCount() - shift) +
                  " found; see \"quillaxon-cli devices\")";
        return false;
    }
    if (!disk.OpenDevice(index)) {
        message = "cannot read " + Quoted(source.shown) + ": " +
                  LastFailure(disk, "the device does not answer");
        return false;
    }
    return true;
}

std::string SourceFolderName(const Source& source)
{
    if (source.isDevice)
        return "device " + std::to_string(source.device);
    return std::filesystem::path(source.path).filename().stem().string();
}

}  // namespace cli
