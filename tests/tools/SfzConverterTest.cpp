// The demo disk's instruments read by a converter nobody here wrote: Debian's
// polyphone turns each exported SFZ file into a SoundFont, whose instrument
// zones must hold the keys, velocities, root notes and samples of the
// program. Polyphone exits 0 even when it could not read a file, so the
// SoundFont it writes is what is judged.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "tests/tools/CliFixture.h"

namespace {

using cli_test::CliTest;
using cli_test::RunCli;

// Skipped below, not failed, when this program is absent.
constexpr char kPolyphone[] = "/usr/bin/polyphone";

// Runs the program with its arguments, Qt on its offscreen platform; the
// exit status, or -1.
int RunProgram(const std::vector<std::string>& arguments)
{
    // Returns -1 when fork fails, when the wait fails, or when the child ends by a signal rather
    // than by exiting.
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The pointers into arguments stay valid because the vector outlives the exec in this
        // process; execv wants a null at the end of argv.
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // The converter's own output is sent to /dev/null so it does not mix into the test log.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; 127 is the exit status the shell uses for a command it
        // cannot run.
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

uint16_t Le16(const std::vector<uint8_t>& bytes, size_t at)
{
    // Reads little-endian, as RIFF does, and gives 0 past the end, so a short chunk reads as zeros
    // rather than out of range.
    return at + 2 <= bytes.size() ? static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8) : 0;
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(Le16(bytes, at)) | static_cast<uint32_t>(Le16(bytes, at + 2))
                                                        << 16;
}

// A zone of an instrument that plays a sample.
struct Zone {
    // Missing generators leave the full key and velocity range, the SoundFont defaults.
    int lowKey = 0;
    int highKey = 127;
    int lowVelocity = 0;
    int highVelocity = 127;
    int root = -1;  // the overriding root key, else the sample's own pitch
    std::string sample;
    uint32_t frames = 0;

    // Sorting on the low key then the sample name makes the order independent of how the converter
    // lays out zones; the two pad halves share key 0 and are told apart by name.
    bool operator<(const Zone& other) const
    {
        return std::tie(lowKey, sample) < std::tie(other.lowKey, other.sample);
    }
};

// The chunks of the SoundFont's "pdta" list by name.
std::map<std::string, std::vector<uint8_t>> HydraChunks(const std::vector<uint8_t>& file)
{
    std::map<std::string, std::vector<uint8_t>> chunks;
    // Chunks start at 12, after the RIFF id, size and form type; each is a 4-byte id, a 4-byte
    // size and a body padded to even length.
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint32_t size = Le32(file, at + 4);
        const size_t body = at + 8;
        // A chunk claiming to run past the file ends the walk; the chunks found so far are kept.
        if (body + size > file.size())
            break;
        // Only the LIST whose form type is "pdta" is opened; its subchunks are stored by their
        // four-character id.
        if (std::memcmp(&file[at], "LIST", 4) == 0 && size >= 4 &&
            std::memcmp(&file[body], "pdta", 4) == 0) {
            for (size_t sub = body + 4; sub + 8 <= body + size;) {
                const uint32_t length = Le32(file, sub + 4);
                if (sub + 8 + length > body + size)
                    break;
                chunks[std::string(reinterpret_cast<const char*>(&file[sub]), 4)] =
                    std::vector<uint8_t>(file.begin() + static_cast<long>(sub + 8),
                                         file.begin() + static_cast<long>(sub + 8 + length));
                sub += 8 + length + (length & 1);
            }
        }
        at = body + size + (size & 1);
    }
    return chunks;
}

// A SoundFont name takes up to 20 bytes and ends early at a zero byte.
std::string Name20(const std::vector<uint8_t>& bytes, size_t at)
{
    std::string name;
    for (size_t i = at; i < at + 20 && i < bytes.size() && bytes[i] != 0; ++i)
        name += static_cast<char>(bytes[i]);
    return name;
}

// Every zone of every instrument that names a sample, sorted.
std::vector<Zone> InstrumentZones(const std::vector<uint8_t>& file)
{
    // Missing chunks become empty vectors through operator[], so every index below reads zeros and
    // no zone is found.
    auto chunks = HydraChunks(file);
    const auto& inst = chunks["inst"];
    const auto& ibag = chunks["ibag"];
    const auto& igen = chunks["igen"];
    const auto& shdr = chunks["shdr"];
    constexpr uint16_t kKeyRange = 43, kVelocityRange = 44, kSampleId = 53, kRootKey = 58;
    std::vector<Zone> zones;
    // The last instrument record only ends the list.
    for (size_t i = 0; i + 44 <= inst.size(); i += 22) {
        // ibag records are 4 bytes, the first generator at offset 0; a bag's generators run up to
        // the next bag's first generator.
        for (uint16_t bag = Le16(inst, i + 20); bag < Le16(inst, i + 42); ++bag) {
            Zone zone;
            bool plays = false;
            for (uint16_t gen = Le16(ibag, bag * 4u); gen < Le16(ibag, bag * 4u + 4); ++gen) {
                const size_t at = gen * 4u;
                const uint16_t amount = Le16(igen, at + 2);
                // igen records are 4 bytes: the generator number, then its amount.
                switch (Le16(igen, at)) {
                case kKeyRange:
                    // Range amounts hold the low value in the low byte and the high value in the
                    // high byte: 0x3B00 gives keys 0 to 59.
                    zone.lowKey = amount & 0xFF;
                    zone.highKey = amount >> 8;
                    break;
                case kVelocityRange:
                    zone.lowVelocity = amount & 0xFF;
                    zone.highVelocity = amount >> 8;
                    break;
                case kRootKey:
                    zone.root = amount;
                    break;
                case kSampleId: {
                    plays = true;
                    // shdr records are 46 bytes: the name at 0, start and end frames at 20 and 24,
                    // the original pitch at 40.
                    const size_t header = amount * 46u;
                    zone.sample = Name20(shdr, header);
                    zone.frames = Le32(shdr, header + 24) - Le32(shdr, header + 20);
                    // The sample's own pitch is used only when no overriding root key came before
                    // it; SoundFont puts the sample generator last in a zone.
                    if (zone.root < 0 && header + 40 < shdr.size())
                        zone.root = shdr[header + 40];
                    break;
                }
                default:
                    break;
                }
            }
            // Zones without a sample, such as a global zone, are dropped.
            if (plays)
                zones.push_back(zone);
        }
    }
    std::sort(zones.begin(), zones.end());
    return zones;
}

struct Instrument {
    const char* sfz;  // below the export folder
    std::vector<Zone> zones;
    // The WAV file whose frames each zone's sample holds.
    std::vector<const char*> wavs;
};

TEST_F(CliTest, TheDemoDisksInstrumentsComeThroughAnSfzConverter)
{
    if (access(kPolyphone, X_OK) != 0)
        GTEST_SKIP() << kPolyphone << " is not installed (scripts/install-deps installs it)";
    const std::string out = Path("demo");
    // The demo image as the build wrote it, exported with the default options.
    ASSERT_EQ(RunCli({"export", cli_test::DemoImagePath(), out}).status, 0);

    // The pad's stereo file comes through as its two channels.
    const Instrument instruments[] = {
        {"a/DEMO S3000/DEMO SYNTH.sfz",
         {{0, 59, 0, 127, 36, "BASS"}, {60, 127, 0, 127, 60, "TONE C3"}},
         {"a/DEMO S3000/BASS.wav", "a/DEMO S3000/TONE C3.wav"}},
        {"a/DEMO S3000/DEMO PAD.sfz",
         {{0, 127, 0, 127, 60, "PADL"}, {0, 127, 0, 127, 60, "PADR"}},
         {"a/DEMO S3000/PAD.wav", "a/DEMO S3000/PAD.wav"}},
        {"a/DEMO S3000/DEMO KIT.sfz", {{36, 36, 0, 127, 60, "KICK"}}, {"a/DEMO S3000/KICK.wav"}},
        {"b/DEMO S1000/S1000 KIT.sfz",
         {{38, 38, 0, 127, 62, "SNARE"}, {42, 42, 0, 127, 66, "HIHAT"}},
         {"b/DEMO S1000/SNARE.wav", "b/DEMO S1000/HIHAT.wav"}},
    };
    int converted = 0;
    for (const Instrument& instrument : instruments) {
        SCOPED_TRACE(instrument.sfz);
        // A fresh name per instrument so that each SoundFont read is the one just written.
        const std::string name = "sf" + std::to_string(++converted);
        ASSERT_EQ(RunProgram({kPolyphone, "-1", "-i", out + "/" + instrument.sfz, "-d", Path(""),
                              "-o", name}),
                  0);
        const std::vector<Zone> zones = InstrumentZones(ReadFileBytes(Path(name + ".sf2")));
        ASSERT_EQ(zones.size(), instrument.zones.size());
        for (size_t z = 0; z < zones.size(); ++z) {
            const Zone& got = zones[z];
            const Zone& expected = instrument.zones[z];
            EXPECT_EQ(got.sample, expected.sample);
            EXPECT_EQ(got.lowKey, expected.lowKey) << got.sample;
            EXPECT_EQ(got.highKey, expected.highKey) << got.sample;
            EXPECT_EQ(got.lowVelocity, expected.lowVelocity) << got.sample;
            EXPECT_EQ(got.highVelocity, expected.highVelocity) << got.sample;
            EXPECT_EQ(got.root, expected.root) << got.sample;
            // A zone's sample must hold exactly as many frames as the WAV file the export wrote
            // for it.
            EXPECT_EQ(got.frames, Wave(out + "/" + instrument.wavs[z]).frames) << got.sample;
        }
    }
}

}  // namespace
