// Writes the container fuzz target's starting inputs: a small disk's blocks
// as raw sectors, behind cue sheets, and in Nero-style images with either
// footer.
#include <string>
#include <vector>

#include "fuzz/ContainerInput.h"
#include "fuzz/SeedFile.h"
#include "tests/support/CdContainers.h"

namespace {

using namespace cd_containers;

// Gives a cue sheet's characters one byte each, with no terminator.
std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

// Builds the shared sector payloads once, then writes each named seed into the folder given as the
// one argument. It exits with 2 on bad arguments and with 1 at the first seed that cannot be
// written.
int main(int argc, char** argv)
{
    std::string folder;
    if (!fuzz_seeds::FolderFromArguments(argc, argv, folder))
        return 2;
    // Three blocks of patterned bytes. i * 7 repeats every 256 bytes, so the i / 2048 term is what
    // keeps the blocks from matching byte for byte: byte 0 is 0 but byte 2048 is (14336 + 1) mod
    // 256 = 1.
    std::vector<uint8_t> blocks(3 * kBlock);
    for (size_t i = 0; i < blocks.size(); ++i)
        blocks[i] = static_cast<uint8_t>(i * 7 + i / 2048);
    std::vector<uint8_t> sound = AudioSectors(2);
    // mixed is the two audio sectors followed by one raw sector per data block, so its data track
    // begins two sectors in, where cue-mixed's TRACK 02 INDEX 01 00:00:02 places it.
    std::vector<uint8_t> mixed = sound;
    const std::vector<uint8_t> raw = RawSectors(blocks, 1);
    mixed.insert(mixed.end(), raw.begin(), raw.end());

    using container_fuzz::MakeInput;
    // Each seed is a file name plus one input. The cue sheets vary quoting, indentation, REM
    // lines, pregaps and line endings (newline and bare carriage return). cue-2048 names x.iso,
    // yet the target opens its data file whatever the name. The over- seeds declare a track layout
    // their data file does not hold; the target requires such a track to be read the way the file
    // holds it. The nrg seeds cover both footers, chosen by NrgImage's last argument.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"raw-mode1", MakeInput("image.bin", raw, {})},
        {"raw-subchannel", MakeInput("image.bin", RawSectors(blocks, 2, kRawWithSubchannel), {})},
        {"cue-mode2", MakeInput("image.cue",
                                Text("FILE \"image.bin\" BINARY\n  TRACK 01 MODE2/2352\n"
                                     "    INDEX 01 00:00:00\n"),
                                RawSectors(blocks, 2))},
        {"cue-mixed", MakeInput("image.cue",
                                Text("REM two tracks\nFILE image.bin BINARY\n  TRACK 01 AUDIO\n"
                                     "    INDEX 01 00:00:00\n  TRACK 02 MODE1/2352\n"
                                     "    INDEX 00 00:00:01\n    INDEX 01 00:00:02\n"),
                                mixed)},
        {"cue-2048", MakeInput("image.cue",
                               Text("FILE x.iso BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n"
                                    "TRACK 02 AUDIO\nINDEX 01 00:00:02\n"),
                               blocks)},
        // Sheets whose track type does not fit their data file, both ways.
        {"cue-2048-over-raw", MakeInput("image.cue",
                                        Text("FILE image.bin BINARY\nTRACK 01 MODE1/2048\n"
                                             "INDEX 01 00:00:00\n"),
                                        raw)},
        {"cue-2352-over-plain", MakeInput("image.cue",
                                          Text("FILE image.bin BINARY\nTRACK 01 MODE1/2352\n"
                                               "INDEX 01 00:00:00\n"),
                                          blocks)},
        {"cue-mode2-over-mode1", MakeInput("image.cue",
                                           Text("FILE image.bin BINARY\nTRACK 01 MODE2/2352\n"
                                                "INDEX 01 00:00:00\n"),
                                           raw)},
        {"cue-2352-over-subchannel", MakeInput("image.cue",
                                               Text("FILE image.bin BINARY\nTRACK 01 MODE1/2352\n"
                                                    "INDEX 01 00:00:00\n"),
                                               RawSectors(blocks, 1, kRawWithSubchannel))},
        {"cue-2048-pregap-over-mixed",
         MakeInput("image.cue",
                   Text("FILE image.bin BINARY\r  TRACK 01 AUDIO\r    INDEX 01 00:00:00\r"
                        "  TRACK 02 MODE1/2048\r    INDEX 00 00:00:01\r    INDEX 01 00:00:02\r"),
                   mixed)},
        {"nrg-ner5",
         MakeInput("image.nrg", NrgImage({{sound, kRaw, 0x07}, {raw, kRaw, 0x05}}, true), {})},
        {"nrg-nero", MakeInput("image.nrg", NrgImage({{blocks, kBlock, 0x00}}, false), {})},
        {"nrg-pregap",
         MakeInput("image.nrg",
                   NrgImage({{raw, kRaw, 0x03, RawSectors(std::vector<uint8_t>(2 * kBlock), 1)},
                             {sound, kRaw, 0x07}},
                            true),
                   {})},
    };
    // Seeds are written in list order, and the first failure stops the run, leaving the files
    // already written in place.
    for (const auto& [name, input] : seeds) {
        if (!fuzz_seeds::WriteSeed(folder + "/" + name, input))
            return 1;
    }
    return 0;
}
