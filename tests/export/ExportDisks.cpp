/*
 * Describes the disk images the export tests read and the words each should yield. ExportDisk
 * builds one volume with a program and eleven samples, mostly stereo halves whose lengths, rates
 * or word-count claims differ; CutDisk, LongHeaderDisk and PiecesDisk describe a pair with a cut
 * right half, files from the long-header cases, and samples of over a million words. Samples()
 * builds its table once, on first use, and Sample() hands tests the same words the image holds, so
 * read-back words can be compared with them.
 */
#include "tests/export/ExportImages.h"

#include <iterator>
#include <map>
#include <string>

#include "tests/support/LongHeaderSamples.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace export_images {

namespace {

using namespace imagewriter;

// Words over the whole signed range, different for every seed, so a half
// taken from the wrong file or a byte order slip shows at once.
std::vector<int16_t> Words(size_t count, uint32_t seed)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<uint16_t>(seed * 40503u + i * 7919u));
    return words;
}

// "NAME" padded to 10 characters and the channel suffix.
std::string Half(const std::string& name, char channel)
{
    std::string half = name;
    // Names past ten characters are cut, so the suffix always sits at characters 11 and 12.
    half.resize(10, ' ');
    return half + '-' + channel;
}

const std::map<FileIndex, SampleFile>& Samples()
{
    // The CLAIMS halves claim 0xFFFFFFFF and 5000 words while holding 100 and 200, each with 50
    // more words behind; the WIDE halves hold 20000 words each.
    static const std::map<FileIndex, SampleFile> samples = {
        {kTone, {"TONE", 22050, Words(22050, 1), {}, {}}},
        {kShortLeft, {Half("SHORT", 'L'), 44100, Words(300, 2), {}, {}}},
        {kShortRight, {Half("SHORT", 'R'), 44100, Words(500, 3), {}, {}}},
        {kLongLeft, {Half("LONG", 'L'), 44100, Words(500, 4), {}, {}}},
        {kLongRight, {Half("LONG", 'R'), 44100, Words(300, 5), {}, {}}},
        {kRatesLeft, {Half("RATES", 'L'), 32000, Words(100, 6), {}, {}}},
        {kRatesRight, {Half("RATES", 'R'), 11025, Words(100, 7), {}, {}}},
        {kClaimsLeft, {Half("CLAIMS", 'L'), 44100, Words(100, 8), 0xFFFFFFFFu, Words(50, 20)}},
        {kClaimsRight, {Half("CLAIMS", 'R'), 44100, Words(200, 9), 5000u, Words(50, 21)}},
        {kWideLeft, {Half("WIDE", 'L'), 44100, Words(20000, 10), {}, {}}},
        {kWideRight, {Half("WIDE", 'R'), 44100, Words(20000, 11), {}, {}}},
    };
    return samples;
}

FileDescription File(const SampleFile& sample)
{
    std::vector<int16_t> words = sample.words;
    words.insert(words.end(), sample.behind.begin(), sample.behind.end());
    FileDescription file =
        MakeSample({sample.name, 60, 0, sample.rate, std::move(words), sample.wordCount});
    // With words behind, the recorded size covers only the 150-byte header and the sample's own
    // words, e.g. 150 + 2 * 100 = 350 for CLAIMS-L, leaving the 50 further words outside it.
    if (!sample.behind.empty())
        file.size = static_cast<uint32_t>(150 + 2 * sample.words.size());
    return file;
}

}  // namespace

DiskDescription ExportDisk(uint32_t blockLength)
{
    VolumeDescription volume{"EXPORT", 1, {MakeProgram("PIANO")}, {}};
    // std::map walks its keys in order, so the samples follow FileIndex order after the program.
    for (const auto& [index, sample] : Samples())
        volume.files.push_back(File(sample));
    DiskDescription disk;
    disk.blockLength = blockLength;
    disk.partitions = {PartitionDescription{{volume}, {}}};
    return disk;
}

// Unit 0 holds the partition header, 1 the directory, 2 the left half and
// 3 on the right half, whose first block is all that remains of it.
DiskDescription CutDisk()
{
    VolumeDescription volume{"CUT",
                             1,
                             {File({Half("CUT", 'L'), 44100, Words(100, 12), {}, {}}),
                              File({Half("CUT", 'R'), 44100, Words(5000, 13), {}, {}})},
                             {}};
    DiskDescription disk;
    disk.blockLength = 512;
    disk.partitions = {PartitionDescription{{volume}, {}}};
    return disk;
}

DiskDescription LongHeaderDisk()
{
    VolumeDescription volume{"LONG HEADERS", 3, {}, {}};
    // One file per long-header case, then two more for the pair.
    for (size_t i = 0; i < std::size(long_header::kCases) + 2; ++i)
        volume.files.push_back(LongHeaderFile(i));
    DiskDescription disk;
    disk.partitions = {PartitionDescription{{volume}, {}}};
    return disk;
}

FileDescription LongHeaderFile(size_t index)
{
    using long_header::kCases;
    const size_t cases = std::size(kCases);
    if (index < cases)
        return long_header::MakeFile(kCases[index], "LONG " + std::to_string(index),
                                     Words(64, 30 + static_cast<uint32_t>(index)));
    // The pair: the long-header case for the left half, the short one for
    // the right, which holds more words.
    const bool left = index == cases;
    // Any index past the pair's left half gives the right half, built from kCases[1] with 80
    // words.
    return long_header::MakeFile(left ? kCases[0] : kCases[1], Half("PAIR", left ? 'L' : 'R'),
                                 Words(left ? 64 : 80, 40 + static_cast<uint32_t>(index)));
}

DiskDescription PiecesDisk(uint32_t blockLength)
{
    using long_header::kCases;
    // BIG's halves hold 1100000 and 1050001 words, the right one an odd count, and LONE holds
    // 1100001.
    VolumeDescription volume{
        "PIECES",
        3,
        {long_header::MakeFile(kCases[0], Half("BIG", 'L'), Words(1100000, 50)),
         long_header::MakeFile(kCases[1], Half("BIG", 'R'), Words(1050001, 51)),
         File({"LONE", 44100, Words(1100001, 52), {}, {}})},
        {}};
    DiskDescription disk;
    disk.blockLength = blockLength;
    disk.partitions = {PartitionDescription{{volume}, {}}};
    return disk;
}

const SampleFile& Sample(FileIndex index)
{
    // at throws std::out_of_range for an index not in the table.
    return Samples().at(index);
}

}  // namespace export_images
