#include "disk/SampleWords.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
    const char* name;
    uint32_t claimed;
    uint32_t fileBytes;
    uint32_t bytesAtHand;
    uint32_t count;
};

// The claim where the file holds it, the file where it does not, a lone
// trailing byte that is no word, and a file read only in part.
constexpr WordsCase kCases[] = {
    {"claim held", 100, 150 + 200, UINT32_MAX, 100},
    {"claim below the file", 10, 150 + 200, UINT32_MAX, 10},
    {"claim past the file", 1000000, 150 + 200, UINT32_MAX, 100},
    {"odd byte is no word", 5, 150 + 7, UINT32_MAX, 3},
    {"one byte behind the header", 1, 151, UINT32_MAX, 0},
    {"header only", 7, 150, UINT32_MAX, 0},
    {"shorter than a header", 7, 40, UINT32_MAX, 0},
    {"empty file", 7, 0, UINT32_MAX, 0},
    {"no claim", 0, 150 + 200, UINT32_MAX, 0},
    {"largest claim, largest file", UINT32_MAX, 0xFFFFFF, UINT32_MAX, (0xFFFFFF - 150) / 2},
    {"read in part", 100, 150 + 200, 150 + 60, 30},
    {"read beyond the file", 100, 150 + 200, 8192, 100},
    {"nothing read", 100, 150 + 200, 0, 0},
};

TEST(SampleWordsTest, ClaimBoundedByTheFilesBytes)
{
    for (const WordsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const akai::SampleWords words = akai::SampleWordsOf(c.claimed, c.fileBytes, c.bytesAtHand);
        EXPECT_EQ(words.count, c.count);
        EXPECT_EQ(words.offset, 150u);
    }
}

TEST(SampleWordsTest, CursorFileSizeBoundsItsHeader)
{
    CFileList files;
    SampleHeader header{};
    header.bytes[SampleHeader::kWordCountOffset] = 0x10;  // claims 0x10000010 words
    header.bytes[SampleHeader::kWordCountOffset + 3] = 0x10;
    EXPECT_EQ(akai::SampleWordsOf(files, header).count, 0u);  // no file at all
    files.Add("ABCDEFGHIJKL", CFileList::kSample, 1, 150 + 2 * 40 + 1);
    EXPECT_EQ(akai::SampleWordsOf(files, header).count, 40u);
}

}  // namespace
