// How the container fuzz target reads its input: a byte that chooses the
// image's name, two bytes (big-endian) for the length of the image, the
// image, then the data file that a cue sheet names, whatever its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace container_fuzz {

struct ContainerInput {
    std::string name;
    const uint8_t* image = nullptr;
    size_t imageSize = 0;
    const uint8_t* dataFile = nullptr;
    size_t dataFileSize = 0;
};

constexpr size_t kControlBytes = 3;

// False when the input is too short to choose anything.
bool ParseInput(const uint8_t* data, size_t size, ContainerInput& input);

// The input that ParseInput reads back as this name (one of "image.cue",
// "image.bin", "image.nrg", "image.iso"), image and data file.
std::vector<uint8_t> MakeInput(const std::string& name, const std::vector<uint8_t>& image,
                               const std::vector<uint8_t>& dataFile);

}  // namespace container_fuzz
