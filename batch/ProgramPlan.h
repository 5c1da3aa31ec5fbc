// Which WAV file each velocity zone of a volume's programs plays, decided
// with the volume's WAV files, before anything is written.
#pragma once

#include <map>
#include <string>

#include "batch/ExportPlan.h"
#include "batch/SafeNames.h"

namespace batch {

// Adds a ProgramJob for each program of the volume, whose WAV jobs are the
// plan's from firstJob on and whose file names were handed out by names. A
// keygroup that holds both halves of a pair over the same velocities plays
// the pair's stereo file; a zone that plays a half alone, and every zone
// when mono, plays that half's mono file, added to the plan as --mono names
// it when the plan has none. ids are the plan's numbers of the volume's
// samples. A program that was not understood or read goes to unreadable.
void PlanPrograms(const PartitionNode& partition, const VolumeNode& volume,
                  const std::string& folder, bool mono, size_t firstJob,
                  const std::map<int, int>& ids, FolderNames& names, ExportPlan& plan);

}  // namespace batch
