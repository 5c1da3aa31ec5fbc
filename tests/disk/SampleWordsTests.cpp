#include "disk/SampleWords.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
    const char* name;
    uint8_t type;
    uint32_t claimed;
    uint32_t fileBytes;
    uint32_t bytesAtHand;
    uint32_t count;
    size_t offset = 150;
};

// The claim where the file holds it, the file where it does not, a lone
// trailing byte that is no word, a file read only in part; and where the
// words start.
constexpr WordsCase kCases[] = {
    {"claim held", 0x73, 100, 150 + 200, UINT32_MAX, 100},
    {"claim below the file", 0x73, 10, 150 + 200, UINT32_MAX, 10},
    {"claim past the file", 0x73, 1000000, 150 + 200, UINT32_MAX, 100},
    {"odd byte is no word", 0x73, 5, 150 + 7, UINT32_MAX, 3},
    {"one byte behind the header", 0x73, 1, 151, UINT32_MAX, 0},
    {"header only", 0x73, 7, 150, UINT32_MAX, 0},
    {"shorter than a header", 0x73, 7, 40, UINT32_MAX, 0},
    {"empty file", 0x73, 7, 0, UINT32_MAX, 0},
    {"no claim", 0x73, 0, 150 + 200, UINT32_MAX, 0},
    {"largest claim, largest file", 0x73, UINT32_MAX, 0xFFFFFF, UINT32_MAX, (0xFFFFFF - 150) / 2},
    {"read in part", 0x73, 100, 150 + 200, 150 + 60, 30},
    {"read beyond the file", 0x73, 100, 150 + 200, 8192, 100},
    {"nothing read", 0x73, 100, 150 + 200, 0, 0},
    // An S3000 sample file of exactly the long header and its words.
    {"S3000 long header", 0xF3, 100, 192 + 200, UINT32_MAX, 100, 192},
    {"S3000 long header read in part", 0xF3, 100, 192 + 200, 192 + 60, 30, 192},
    {"S3000 long header, no words", 0xF3, 0, 192, UINT32_MAX, 0, 192},
    {"S3000 short header", 0xF3, 100, 150 + 200, UINT32_MAX, 100},
    {"S3000 one byte off", 0xF3, 100, 192 + 201, UINT32_MAX, 100},
    {"S3000 claim past the file", 0xF3, 1000, 192 + 200, UINT32_MAX, 121},
    {"S3000 claim that wraps", 0xF3, 0x80000000u, 192, UINT32_MAX, 21},
    {"S1000 of the long size", 0x73, 100, 192 + 200, UINT32_MAX, 100},
    {"program of the long size", 0xF0, 100, 192 + 200, UINT32_MAX, 100},
};

TEST(SampleWordsTest, ClaimBoundedByTheFilesBytes)
{
    for (const WordsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const akai::SampleWords words =
            akai::SampleWordsOf(c.type, c.claimed, c.fileBytes, c.bytesAtHand);
        EXPECT_EQ(words.count, c.count);
        EXPECT_EQ(words.offset, c.offset);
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
    EXPECT_EQ(akai::SampleWordsOf(files, header).offset, 150u);
    // The cursor's file type decides where an S3000 file's words start.
    header.bytes[SampleHeader::kWordCountOffset] = 40;
    header.bytes[SampleHeader::kWordCountOffset + 3] = 0;
    files.Add("ABCDEFGHIJKM", CFileList::kSampleAlt, 2, 192 + 2 * 40);
    EXPECT_EQ(akai::SampleWordsOf(files, header).count, 40u);
    EXPECT_EQ(akai::SampleWordsOf(files, header).offset, 192u);
}

}  // namespace
