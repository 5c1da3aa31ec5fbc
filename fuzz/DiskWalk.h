// Walks everything a disk offers, as a person browsing it would and more:
// every partition, volume and file, each header, both channel searches, and
// the sample data mono and stereo, with and without room to spare.
#pragma once

#include <functional>

#include "disk/AkaiDisk.h"

namespace disk_fuzz {

// What a walk met.
struct WalkSummary {
    int partitions = 0;
    int volumes = 0;
    int files = 0;
    int headers = 0;       // sample headers that could be read
    bool stopped = false;  // keepGoing said no
};

// keepGoing is asked between files; the walk stops when it says no.
WalkSummary WalkDisk(CAkaiDisk& disk, const std::function<bool()>& keepGoing);

}  // namespace disk_fuzz
