// The descriptions behind the image-backed tests, and the sample words they
// hold, so tests compare what was read with what was written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/imagewriter/ImageBuilder.h"

namespace image_disks {

struct CatalogueEntry {
    std::string key;
    imagewriter::DiskDescription disk;
};

const std::vector<CatalogueEntry>& Catalogue();

// count words from start, step apart.
std::vector<int16_t> Ramp(size_t count, int start, int step);

// The sample words of the main disk.
std::vector<int16_t> KickWords();       // 1000 words at 22050 Hz
std::vector<int16_t> BassLeftWords();   // 300 words
std::vector<int16_t> BassRightWords();  // 500 words

}  // namespace image_disks
