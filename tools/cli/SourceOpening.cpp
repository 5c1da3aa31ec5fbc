/*
 * Turns command-line sources into an opened device of the disk model. Arguments resolve to device
 * numbers or to image paths that have been checked. MakeDiskFor puts the images into the
 * provider's image list before it makes the disk object, because that object loads the provider.
 * It also maps each source to a device index: images come first in their order, and device numbers
 * are shifted past them. OpenDevice then opens that index and states an out-of-range number in the
 * numbering the user sees.
 */
#include "tools/cli/SourceOpening.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "platform/FileFacts.h"
#include "platform/Library.h"
#include "platform/PathList.h"
#include "platform/ProviderImages.h"

namespace cli {

using akai::LastFailure;

namespace {

bool IsDeviceNumber(const std::string& text)
{
    // One to six digits and nothing else; "007" is accepted and atoi makes it 7.
    return !text.empty() && text.size() <= 6 &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Paths are UTF-8 text here on every system, while the narrow strings of
// std::filesystem are in the system's code page on Windows.
std::filesystem::path PathOf(const std::string& text)
{
    // Each byte is carried over unchanged as a UTF-8 code unit, so no code-page conversion takes
    // place.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

bool CheckImagePath(const std::string& path, std::string& message)
{
    const FileFacts facts = LookAtFile(path);
    if (facts.kind == FileKind::Missing) {
        message = "cannot open " + Quoted(path) + ": " + facts.reason;
        return false;
    }
    if (facts.kind == FileKind::Folder) {
        message = Quoted(path) + " is a folder, not a disk image";
        return false;
    }
    if (facts.kind == FileKind::Other) {
        message = Quoted(path) +
                  " is neither a disk image file nor a block device"
                  " (SCSI devices are found by the scan: see \"quillaxon-cli devices\")";
        return false;
    }
    // Only regular files are checked for size; a block device passes here whatever its size
    // reports.
    if (facts.kind == FileKind::Regular && facts.size == 0) {
        message = Quoted(path) + " is empty";
        return false;
    }
    std::string reason;
    if (!CanOpenForReading(path, reason)) {
        message = "cannot read " + Quoted(path) + ": " + reason;
        return false;
    }
    // A path containing the separator would split into two entries of the provider's list.
    if (path.find(kPathListSeparator) != std::string::npos) {
        message = "cannot offer " + Quoted(path) +
                  " as a disk image: the provider's image list separates paths with \"" +
                  kPathListSeparator + "\"";
        return false;
    }
    return true;
}

bool ResolveSource(const std::string& argument, Source& source, std::string& message)
{
    source = Source{};
    source.shown = argument;
    // An existing file named, say, "3" is taken as an image; digits mean a device only when no
    // such path exists.
    if (IsDeviceNumber(argument) && LookAtFile(argument).kind == FileKind::Missing) {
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
    // Every path was checked to be one the list can carry.
    HandImageListToProvider(ImageListOf(paths));
}

std::unique_ptr<CAkaiDisk> MakeDisk(std::string& message)
{
    auto disk = std::make_unique<CAkaiDisk>();
    if (!disk->IsAspiLoaded()) {
        message = "cannot load the ASPI provider " + LibraryFileName("WNASPI32") +
                  " (it belongs beside quillaxon-cli or on the library path)";
        return nullptr;
    }
    return disk;
}

std::unique_ptr<CAkaiDisk> OpenSource(const Source& source, std::string& message)
{
    std::vector<int> devices;
    auto disk = MakeDiskFor({source}, devices, message);
    // A single source yields exactly one entry in devices.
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
    const std::string list = ImageListForProvider();
    // The environment's images are kept only when device numbers are mixed with given images. They
    // go after the given ones, so device k becomes index k plus the number of given images. With
    // no given images, offered stays empty and the environment's list stays untouched.
    if (anyDevice && !images.empty()) {
        for (std::string& path : SplitPathList(list.c_str()))
            offered.push_back(std::move(path));
    }
    OfferImages(offered);

    devices.clear();
    int image = 0;
    // Example: sources {a.img, 2, b.img} give images 2 and devices {0, 4, 1}.
    for (const Source& source : sources)
        devices.push_back(source.isDevice ? source.device + static_cast<int>(images.size())
                                          : image++);
    return MakeDisk(message);
}

bool OpenDevice(CAkaiDisk& disk, const Source& source, int index, std::string& message)
{
    if (index >= disk.GetDeviceCount()) {
        // shift is the number of given images, so the count shown matches the numbering of
        // "devices". Example: 5 devices with 2 given images and source "7" at index 9 report "3
        // found".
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

std::string SourceDiskName(const Source& source)
{
    if (source.isDevice)
        return "device " + std::to_string(source.device);
    // For "/x/disk.img" this gives "disk.img"; SourceFolderName gives "disk".
    return TextOf(PathOf(source.path).filename());
}

std::string SourceFolderName(const Source& source)
{
    if (source.isDevice)
        return "device " + std::to_string(source.device);
    return TextOf(PathOf(source.path).filename().stem());
}

}  // namespace cli
