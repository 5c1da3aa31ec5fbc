#include "tests/support/WaveReadBack.h"

#include <sndfile.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

static_assert(kForwardLoop == SF_LOOP_FORWARD);

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

uint32_t FieldAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    if (bytes.size() < offset + 4)
        return 0;
    return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 |
           uint32_t{bytes[offset + 2]} << 16 | uint32_t{bytes[offset + 3]} << 24;
}

namespace {

void Append(std::vector<uint8_t>& bytes, const char* text)
{
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

void Append(std::vector<uint8_t>& bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// libsndfile reads the image through these, from a cursor over the bytes.
struct MemoryImage {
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
    image->position = std::clamp<sf_count_t>(base + offset, 0, ImageLength(user));
    return image->position;
}

sf_count_t ImageRead(void* out, sf_count_t count, void* user)
{
    auto* image = static_cast<MemoryImage*>(user);
    const sf_count_t taken = std::min(count, ImageLength(user) - image->position);
    if (taken > 0)
        std::memcpy(out, image->bytes->data() + image->position, static_cast<size_t>(taken));
    image->position += std::max<sf_count_t>(taken, 0);
    return std::max<sf_count_t>(taken, 0);
}

sf_count_t ImageWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t ImageTell(void* user)
{
    return static_cast<MemoryImage*>(user)->position;
}

}  // namespace

bool operator==(const DecodedLoop& a, const DecodedLoop& b)
{
    return a.mode == b.mode && a.start == b.start && a.end == b.end && a.count == b.count;
}

std::ostream& operator<<(std::ostream& out, const DecodedLoop& loop)
{
    return out << "{mode " << loop.mode << ", " << loop.start << " to " << loop.end << ", count "
               << loop.count << "}";
}

std::vector<uint8_t> HeaderBytes(const WaveHeaderFields& fields)
{
    std::vector<uint8_t> bytes;
    Append(bytes, "RIFF");
    Append(bytes, fields.riffSize, 4);
    Append(bytes, "WAVEfmt ");
    Append(bytes, 16, 4);
    Append(bytes, 1, 2);
    Append(bytes, fields.channels, 2);
    Append(bytes, fields.sampleRate, 4);
    Append(bytes, fields.byteRate, 4);
    Append(bytes, fields.blockAlign, 2);
    Append(bytes, fields.bitsPerSample, 2);
    Append(bytes, "data");
    Append(bytes, fields.dataSize, 4);
    return bytes;
}

DecodedWave DecodeWave(const std::vector<uint8_t>& bytes)
{
    DecodedWave wave;
    MemoryImage image{&bytes, 0};
    SF_VIRTUAL_IO io{ImageLength, ImageSeek, ImageRead, ImageWrite, ImageTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &image);
    if (file == nullptr) {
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
    wave.samples.resize(static_cast<size_t>(read * info.channels));
    SF_INSTRUMENT instrument{};
    if (sf_command(file, SFC_GET_INSTRUMENT, &instrument, sizeof instrument) == SF_TRUE) {
        wave.instrument.present = true;
        wave.instrument.baseNote = static_cast<unsigned char>(instrument.basenote);
        wave.instrument.loopCount = instrument.loop_count;
        const int loops =
            std::clamp(instrument.loop_count, 0, static_cast<int>(std::size(instrument.loops)));
        for (int i = 0; i < loops; ++i) {
            const auto& loop = instrument.loops[i];
            wave.instrument.loops.push_back({loop.mode, loop.start, loop.end, loop.count});
        }
    }
    sf_close(file);
    return wave;
}

ScratchDir::ScratchDir()
{
    std::string pattern = (fs::temp_directory_path() / "qx-wave-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    if (!m_path.empty())
        fs::remove_all(m_path, ignored);
}

std::vector<std::string> ScratchDir::Entries() const
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(m_path, ignored))
        names.push_back(entry.path().filename().string());
    return names;
}
