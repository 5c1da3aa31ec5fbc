// Written WAV files decoded by libsndfile, a reader we did not write.
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "tests/support/WaveReadBack.h"

// DecodedLoop holds libsndfile's mode numbers as they are, and the plain reader derives its modes
// from kForwardLoop, so both decoders must agree on forward.
static_assert(kForwardLoop == SF_LOOP_FORWARD);

namespace {

// libsndfile reads the image through these, from a cursor over the bytes.
struct MemoryImage {
    // Not owned: the caller's vector must outlive the open file.
    const std::vector<uint8_t>* bytes;
    sf_count_t position;
};

sf_count_t ImageLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryImage*>(user)->bytes->size());
}

sf_count_t ImageSeek(sf_count_t offset, int whence, void* user)
{
    auto* image = static_cast<MemoryImage*>(user);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? image->position
                                                 : ImageLength(user);
    // A seek is clamped to between 0 and the length, so seeking past the end lands on the end.
    image->position = std::clamp<sf_count_t>(base + offset, 0, ImageLength(user));
    return image->position;
}

sf_count_t ImageRead(void* out, sf_count_t count, void* user)
{
    auto* image = static_cast<MemoryImage*>(user);
    // Near the end fewer bytes than asked are delivered, and at the end none; the max keeps a
    // negative count from moving the cursor back.
    const sf_count_t taken = std::min(count, ImageLength(user) - image->position);
    if (taken > 0)
        std::memcpy(out, image->bytes->data() + image->position, static_cast<size_t>(taken));
    image->position += std::max<sf_count_t>(taken, 0);
    return std::max<sf_count_t>(taken, 0);
}

sf_count_t ImageWrite(const void*, sf_count_t, void*)
{
    // Writes are refused; the file is opened for reading only.
    return 0;
}

sf_count_t ImageTell(void* user)
{
    return static_cast<MemoryImage*>(user)->position;
}

}  // namespace

DecodedWave DecodeWave(const std::vector<uint8_t>& bytes)
{
    DecodedWave wave;
    MemoryImage image{&bytes, 0};
    SF_VIRTUAL_IO io{ImageLength, ImageSeek, ImageRead, ImageWrite, ImageTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &image);
    if (file == nullptr) {
        // With no file handle, sf_strerror reports why the last open failed.
        wave.error = sf_strerror(nullptr);
        return wave;
    }
    wave.opened = true;
    wave.channels = info.channels;
    wave.sampleRate = info.samplerate;
    wave.frames = info.frames;
    wave.unsigned8 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_U8;
    wave.samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, wave.samples.data(), info.frames);
    // Shrunk to what was actually read, so a short data chunk gives fewer samples while frames
    // keeps the header's count.
    wave.samples.resize(static_cast<size_t>(read * info.channels));
    SF_INSTRUMENT instrument{};
    if (sf_command(file, SFC_GET_INSTRUMENT, &instrument, sizeof instrument) == SF_TRUE) {
        wave.instrument.present = true;
        // Through unsigned char the note always reads as 0 to 255.
        wave.instrument.baseNote = static_cast<unsigned char>(instrument.basenote);
        // loopCount keeps the declared number while only as many loops as the array holds are
        // copied, so the two may differ.
        wave.instrument.loopCount = instrument.loop_count;
        const int loops =
            std::clamp(instrument.loop_count, 0, static_cast<int>(std::size(instrument.loops)));
        for (int i = 0; i < loops; ++i) {
            const auto& loop = instrument.loops[i];
            wave.instrument.loops.push_back({loop.mode, loop.start, loop.end, loop.count});
        }
    }
    // Closed only after the instrument is queried, which needs the open file.
    sf_close(file);
    return wave;
}
