/*
 * Splits a fuzz input into three parts: a file name chosen by the low two bits of the first byte,
 * an image whose length the next two bytes give, and a data file made of whatever follows.
 * MakeInput builds bytes that ParseInput reads back the same way.
 */
#include "fuzz/ContainerInput.h"

#include <algorithm>

namespace container_fuzz {

namespace {

constexpr const char* kNames[4] = {"image.cue", "image.bin", "image.nrg", "image.iso"};

}  // namespace

bool ParseInput(const uint8_t* data, size_t size, ContainerInput& input)
{
    if (size < kControlBytes)
        return false;
    input = ContainerInput{};
    input.name = kNames[data[0] & 0x03];
    const size_t rest = size - kControlBytes;
    // The stated length is capped by what remains, so with 10 bytes after the control bytes and a
    // stated length of 300, the image takes all 10 and the data file is empty.
    input.imageSize = std::min<size_t>(rest, size_t{data[1]} << 8 | data[2]);
    input.image = data + kControlBytes;
    input.dataFile = input.image + input.imageSize;
    input.dataFileSize = rest - input.imageSize;
    return true;
}

std::vector<uint8_t> MakeInput(const std::string& name, const std::vector<uint8_t>& image,
                               const std::vector<uint8_t>& dataFile)
{
    std::vector<uint8_t> input(kControlBytes, 0);
    for (uint8_t i = 0; i < 4; ++i) {
        // A name that matches none of the four leaves the byte 0, which ParseInput reads back as
        // image.cue.
        if (name == kNames[i])
            input[0] = i;
    }
    // Images longer than two bytes can count take the whole input.
    const size_t length = std::min<size_t>(image.size(), 0xFFFF);
    input[1] = static_cast<uint8_t>(length >> 8);
    input[2] = static_cast<uint8_t>(length);
    input.insert(input.end(), image.begin(), image.end());
    input.insert(input.end(), dataFile.begin(), dataFile.end());
    return input;
}

}  // namespace container_fuzz
