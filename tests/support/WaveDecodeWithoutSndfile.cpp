// Where libsndfile is not available, written files are decoded by the
// reader of our own.
#include "tests/support/WaveReadBack.h"

DecodedWave DecodeWave(const std::vector<uint8_t>& bytes)
{
    return DecodeWavePlain(bytes);
}
