/*
 * Builds the export dialog's texts from counts and names. It also builds the texts shown while an
 * export runs. MakeExportChoices proposes the first scope that has something behind it.
 * TimeLeftText relies on ProgressShare, so an unknown total reads as estimating.
 */
#include "presenter/ExportTexts.h"

#include <cmath>
#include <filesystem>

#include "disk/SizeText.h"

ExportChoices MakeExportChoices(int selected, const std::string& volume,
                                const std::string& partition, int programs)
{
    ExportChoices choices;
    choices.selection = selected == 0   ? "The selected samples (none selected)"
                        : selected == 1 ? "The selected sample"
                                        : "The " + std::to_string(selected) + " selected samples";
    // Programs go with the samples they play.
    if (programs > 0) {
        // With programs selected, the count covers programs and samples together. selected takes
        // that sum, so a lone program still makes the selection possible; 0 samples and 1 program
        // give "The selected program and its samples".
        const int files = selected + programs;
        choices.selection =
            files == 1 && programs == 1
                ? "The selected program and its samples"
                : "The " + std::to_string(files) + " selected files, programs with their samples";
        selected = files;
    }
    choices.volume = "Volume \"" + volume + "\"";
    choices.partition = "Partition " + partition;
    choices.disk = "The whole disk";
    choices.selectionPossible = selected > 0;
    choices.volumePossible = !volume.empty();
    choices.partitionPossible = !partition.empty();
    // With nothing selected, an empty volume name and a partition named, this proposes Partition;
    // with none of the three, Disk.
    choices.proposed = choices.selectionPossible   ? ExportScope::Selection
                       : choices.volumePossible    ? ExportScope::Volume
                       : choices.partitionPossible ? ExportScope::Partition
                                                   : ExportScope::Disk;
    return choices;
}

std::string ExportDiskName(const DeviceListEntry& device)
{
    if (device.path.empty())
        return device.name;
    return std::filesystem::path(device.path).filename().string();
}

std::string ProgressFileText(const std::string& shown, int number, int files)
{
    return shown + " (file " + std::to_string(number) + " of " + std::to_string(files) + ")";
}

std::string ProgressBytesText(uint64_t done, uint64_t total)
{
    return akai::SizeText(done) + " of " + akai::SizeText(total);
}

double ProgressShare(uint64_t done, uint64_t total)
{
    return total == 0 ? 0.0 : static_cast<double>(done) / total;
}

std::string TimeLeftText(uint64_t done, uint64_t total, double secondsSoFar)
{
    const double share = ProgressShare(done, total);
    if (done == 0 || share <= 0.0)
        return "Time left: estimating...";
    // The time so far is scaled by the share left over the share done: 30 s at a quarter done
    // gives 30 * 0.75 / 0.25 = 90 s, shown as about 2 min.
    const double seconds = secondsSoFar * (1.0 - share) / share;
    return seconds < 60
               ? "Time left: about " + std::to_string(std::lround(seconds)) + " s"
               : "Time left: about " + std::to_string(std::lround(seconds / 60.0)) + " min";
}
