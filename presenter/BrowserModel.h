// What the window shows, as plain values: the device entries, the rows of
// the partition, volume, file and Information lists, the current rows, the
// message line and the Akai type.
#pragma once

#include <string>
#include <vector>

// An entry of the Device drop-down.
struct DeviceListEntry {
    int device = -1;   // the device's index; -1 for the prompt
    std::string name;  // vendor and product as the device reports them
    // "  (folder)" when images of the same file name need telling apart,
    // else empty; in the file system's encoding, as is path.
    std::string distinction;
    std::string path;  // an image's full path, else empty
};

// The files list's selection as the person left it: the current row (-1 for
// none) and every selected row.
struct FileSelection {
    int current = -1;
    std::vector<int> rows = {};
};

// The lists of the window.
enum class BrowserList { Partitions, Volumes, Files, Information };

struct BrowserModel {
    // Entry 0 is the prompt to choose a device.
    std::vector<DeviceListEntry> devices;
    std::vector<std::string> partitions;
    // Volumes of a type the samplers write, each row with its volume's index.
    std::vector<std::string> volumes;
    std::vector<int> volumeIndices;
    // A row for each file, programs marked; the file of row i is file i.
    std::vector<std::string> files;
    std::vector<bool> fileIsSample;
    // What the person typed to narrow the files list, and the files whose
    // rows it shows, in order (every file when the filter is empty).
    std::string fileFilter;
    std::vector<int> shownFiles;
    std::vector<std::string> information;
    // The current rows, -1 for none.
    int partition = -1;
    int volumeRow = -1;
    int fileRow = -1;
    std::vector<int> selectedFiles;
    std::string message;
    // What stands behind the message, for its tooltip; often empty.
    std::string messageDetail;
    std::string akaiType;

    // The volume index of the current volume row, or -1.
    int Volume() const
    {
        return volumeRow >= 0 && static_cast<size_t>(volumeRow) < volumeIndices.size()
                   ? volumeIndices[static_cast<size_t>(volumeRow)]
                   : -1;
    }
};
