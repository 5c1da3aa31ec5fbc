// The words of the window's export dialogs: what may be exported and which
// choice comes first, how far the export has come and how long it has left.
#pragma once

#include <cstdint>
#include <string>

#include "presenter/BrowserModel.h"

// What an export writes.
enum class ExportScope { Selection, Volume, Partition, Disk };

// The choices the export dialog offers, each with its text and whether it
// has anything behind it (no sample selected, no volume shown).
struct ExportChoices {
    std::string selection;
    std::string volume;
    std::string partition;
    std::string disk;
    bool selectionPossible = false;
    bool volumePossible = false;
    bool partitionPossible = false;
    // The narrowest scope there is, so a slip exports little.
    ExportScope proposed = ExportScope::Disk;
};

// selected: the samples selected; volume and partition: their names, empty
// when none is shown; programs: the programs selected besides.
ExportChoices MakeExportChoices(int selected, const std::string& volume,
                                const std::string& partition, int programs = 0);

// The disk's name in the opening comment of each SFZ file: an image's file
// name, as the command line names it, else the device's name.
std::string ExportDiskName(const DeviceListEntry& device);

// What the person answered.
struct ExportAnswer {
    ExportScope scope = ExportScope::Disk;
    bool replace = false;  // replace a different file of the same name
    // Programs as SFZ instruments beside their samples; without, a selected
    // program gives the WAV files it plays.
    bool programs = true;
};

// "a/DRUMS/KICK.wav (file 3 of 7)".
std::string ProgressFileText(const std::string& shown, int number, int files);
// "1.5 MB of 3.0 MB".
std::string ProgressBytesText(uint64_t done, uint64_t total);
// The share done, 0 to 1; 0 while the total is unknown.
double ProgressShare(uint64_t done, uint64_t total);
// "Time left: about 12 s" (or "min" from a minute on), estimated from the
// time taken so far; "Time left: estimating..." before anything is done.
std::string TimeLeftText(uint64_t done, uint64_t total, double secondsSoFar);
