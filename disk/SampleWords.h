// How many 16-bit words of sample data a sample file really holds, and where
// in the file they start. A header's word count is untrusted: the file's own
// bytes behind the header bound it, so a few bytes cannot claim gigabytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "disk/AkaiLayout.h"
#include "disk/FileList.h"
#include "disk/SampleHeader.h"

namespace akai {

struct SampleWords {
    size_t offset = kSampleDataOffset;  // byte of the file where word 0 lies
    uint32_t count = 0;
};

// The words of a sample file of fileType whose header claims claimedWords and
// whose directory entry gives it fileBytes, of which bytesAtHand were read (a
// file that runs past the end of the disk holds only what could be read).
//
// An S3000 sample file has a longer header: its words start at byte 192. Its
// first 150 bytes are laid out like the shorter header, so only the file's own
// size tells the two apart: exactly 192 bytes and the claimed words.
constexpr SampleWords SampleWordsOf(uint8_t fileType, uint32_t claimedWords, uint32_t fileBytes,
                                    uint32_t bytesAtHand = UINT32_MAX)
{
    SampleWords words;
    if (fileType == CFileList::kSampleAlt &&
        fileBytes == kS3000SampleDataOffset + 2 * uint64_t{claimedWords})
        words.offset = kS3000SampleDataOffset;
    const uint32_t bytes = std::min(fileBytes, bytesAtHand);
    const uint32_t held =
        bytes > words.offset ? static_cast<uint32_t>((bytes - words.offset) / 2) : 0;
    words.count = std::min(claimedWords, held);
    return words;
}

// The same for the file at the list's cursor, from its header alone.
inline SampleWords SampleWordsOf(const CFileList& files, const SampleHeader& header)
{
    const int32_t size = files.GetSize();
    return SampleWordsOf(files.GetType(), header.wordCount(),
                         size > 0 ? static_cast<uint32_t>(size) : 0);
}

}  // namespace akai
