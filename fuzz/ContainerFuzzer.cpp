// libFuzzer target: arbitrary bytes as a CD image container and the data
// file a cue sheet names, recognised from memory. Whatever is accepted must
// place every block of user data inside the file it is read from, and a cue
// sheet's track must be read the way its data file holds its sectors.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "aspi/ImageContainer.h"
#include "fuzz/ContainerInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    container_fuzz::ContainerInput input;
    if (!container_fuzz::ParseInput(data, size, input))
        return 0;
    const aspi::CMemoryByteSource image(input.image, input.imageSize);
    const aspi::FileOpener openBeside = [&input](const std::string&, std::string&) {
        return std::unique_ptr<aspi::CByteSource>(
            new aspi::CMemoryByteSource(input.dataFile, input.dataFileSize));
    };
    aspi::RecognisedImage found;
    std::string error;
    if (aspi::RecogniseImage(image, input.name, openBeside, found, error) !=
        aspi::Recognition::kContainer)
        return 0;

    const aspi::CByteSource* source = &image;
    if (found.dataFile)
        source = found.dataFile.get();
    const aspi::CByteSource& blocks = *source;
    uint64_t fileSize = 0;
    if (!blocks.Size(fileSize))
        __builtin_trap();
    const aspi::SectorLayout& layout = found.layout;
    if (layout.blockCount > 0 &&
        layout.BlockOffset(layout.blockCount - 1) + aspi::kUserDataLength > fileSize)
        __builtin_trap();  // a block promised beyond the end of the file
    // A cue sheet's track is read as its data file holds it, whatever the
    // sheet says: raw where the sectors begin with sync patterns one sector
    // apart (or with a single sector there), plain where they do not.
    if (found.kind == aspi::ImageKind::kCueSheet) {
        const aspi::StoredSectors stored = aspi::LookAtSectors(blocks, layout.start);
        const bool raw = layout.sectorLength != aspi::kUserDataLength;
        if (raw && !(stored.synced && (stored.rawLength == layout.sectorLength ||
                                       (stored.rawLength == 0 && layout.blockCount <= 1))))
            __builtin_trap();
        if (!raw && stored.rawLength != 0)
            __builtin_trap();
    }
    std::vector<uint8_t> block(aspi::kUserDataLength);
    for (uint64_t i = 0; i < layout.blockCount && i < 64; ++i) {
        if (!aspi::ReadExactly(blocks, layout.BlockOffset(i), block.data(), block.size()))
            __builtin_trap();
    }
    return 0;
}
