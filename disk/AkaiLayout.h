// Where things lie on a sampler disk: the partition header with its volume
// directory, the file directory of a volume, and the sample file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ByteOrder.h"

namespace akai {

// Directories count positions in units of 8 KB from the start of a partition.
constexpr uint32_t kUnitBytes = 8192;

// Partition header: size in units, then the volume directory.
constexpr size_t kPartitionSizeOffset = 0;
constexpr uint16_t kTableEnd = 0xFFFF;
constexpr uint16_t kTableEndAlt = 0x0FFF;
constexpr int kMaxPartitions = 26;

constexpr size_t kVolumeDirectoryOffset = 202;
constexpr size_t kVolumeEntryBytes = 16;
constexpr int kVolumeEntries = 100;
constexpr size_t kVolumeTypeOffset = 12;
// Volume types: an S1000 volume, and the two an S3000 writes.
constexpr uint16_t kS1000Volume = 1;
constexpr uint16_t kS3000Volume = 3;
constexpr uint16_t kS3000VolumeAlt = 7;
constexpr size_t kVolumePositionOffset = 14;
// The partition header together with the whole volume directory.
constexpr uint32_t kPartitionHeaderBytes =
    kVolumeDirectoryOffset + kVolumeEntryBytes * kVolumeEntries;  // 1802

// File directory of a volume.
constexpr size_t kFileEntryBytes = 24;
constexpr int kFileEntries = 128;
constexpr uint32_t kFileDirectoryBytes = kFileEntryBytes * kFileEntries;  // 3072
constexpr size_t kFileTypeOffset = 16;
constexpr size_t kFileSizeOffset = 17;
constexpr size_t kFilePositionOffset = 20;

// Volume, file and sample names: 12 characters, not zero-terminated.
constexpr size_t kNameLength = 12;
// Both halves of a stereo pair share their first 10 characters; the last two
// are "-L" or "-R". A pair is shown and exported under those 10.
constexpr size_t kPairNameLength = 10;

// A sample file begins with its 150-byte header; the sample data follows it.
constexpr size_t kSampleHeaderBytes = 150;
constexpr size_t kSampleDataOffset = kSampleHeaderBytes;
// The S3000's sample header is longer; where a file is one of those, its
// sample data starts here.
constexpr size_t kS3000SampleDataOffset = 192;

// A volume of a type the samplers write: 1 (S1000), 3 or 7 (S3000).
constexpr bool IsAcceptedVolumeType(uint16_t type)
{
    return type == kS1000Volume || type == kS3000Volume || type == kS3000VolumeAlt;
}

// Every number on the disk is little-endian.
using byteorder::ReadLe16;
using byteorder::ReadLe24;
using byteorder::ReadLe32;

}  // namespace akai
