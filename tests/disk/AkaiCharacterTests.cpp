// The sampler's character set and the sample header record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "disk/AkaiDisk.h"

namespace {

// Pairs a sampler character code with the ASCII character AkaiCharToAscii must return for it.
struct CharCase {
    int code;
    char ascii;
};

class AkaiCharacters : public ::testing::TestWithParam<CharCase> {};

TEST_P(AkaiCharacters, MapToAscii)
{
    EXPECT_EQ(CAkaiDisk::AkaiCharToAscii(static_cast<uint8_t>(GetParam().code)), GetParam().ascii);
}

// Codes 0–9 are digits, 10 is a space, and 11–36 are A–Z (11→'A', 24→'N', 36→'Z'). Codes 37–40 are
// '#', '+', '-' and '.'. The sampled codes from 41 up (41, 128, 255) all give a space.
INSTANTIATE_TEST_SUITE_P(Table, AkaiCharacters,
                         ::testing::Values(CharCase{0, '0'}, CharCase{5, '5'}, CharCase{9, '9'},
                                           CharCase{10, ' '}, CharCase{11, 'A'}, CharCase{24, 'N'},
                                           CharCase{36, 'Z'}, CharCase{37, '#'}, CharCase{38, '+'},
                                           CharCase{39, '-'}, CharCase{40, '.'}, CharCase{41, ' '},
                                           CharCase{128, ' '}, CharCase{255, ' '}));

// Runs over all 256 codes, so no stored byte can end a C string early once converted.
TEST(AkaiCharacters, NoCodeBecomesAZero)
{
    for (int code = 0; code < 256; ++code)
        EXPECT_NE(CAkaiDisk::AkaiCharToAscii(static_cast<uint8_t>(code)), '\0') << code;
}

// The two-buffer and in-place overloads must give the same twelve characters. The test supplies
// the terminator itself: the destination starts zeroed and name[12] is set by hand.
TEST(AkaiToAscii, ConvertsIntoADestinationAndInPlace)
{
    const char codes[] = {11, 12, 13, 10, 1, 2, 39, 40, 37, 38, 41, static_cast<char>(200)};
    char converted[13] = {};
    CAkaiDisk::AkaiToAscii(codes, converted, 12);
    EXPECT_STREQ(converted, "ABC 12-.#+  ");

    char name[13];
    std::memcpy(name, codes, 12);
    name[12] = '\0';
    CAkaiDisk::AkaiToAscii(name, 12);
    EXPECT_STREQ(name, "ABC 12-.#+  ");
}

// A count of zero or a negative count leaves every byte as it was.
TEST(AkaiToAscii, ConvertsNothingForALengthOfZeroOrLess)
{
    char name[] = {11, 12, 0};
    CAkaiDisk::AkaiToAscii(name, 0);
    CAkaiDisk::AkaiToAscii(name, -3);
    EXPECT_EQ(name[0], 11);
    EXPECT_EQ(name[1], 12);
}

// Fields sit at fixed offsets: pitch at 2, the twelve-byte name at 3, loop count at 16, a 32-bit
// word count at 26 and a 16-bit rate at 138. Bytes 78 56 34 12 read little endian give 0x12345678.
// name() returns the stored bytes unconverted, here the ASCII the test wrote.
TEST(SampleHeader, ReadsItsFieldsLittleEndianFromTheBytes)
{
    SampleHeader header{};
    header.bytes[2] = 60;
    std::memcpy(header.bytes + 3, "KICK        ", 12);
    header.bytes[16] = 3;
    const uint8_t words[] = {0x78, 0x56, 0x34, 0x12};
    std::memcpy(header.bytes + 26, words, 4);
    header.bytes[138] = 0x44;  // 44100 = 0xAC44
    header.bytes[139] = 0xAC;

    EXPECT_EQ(header.pitch(), 60);
    EXPECT_EQ(std::string(header.name()), "KICK        ");
    EXPECT_EQ(header.loopCount(), 3);
    EXPECT_EQ(header.wordCount(), 0x12345678u);
    EXPECT_EQ(header.sampleRate(), 44100);
}

}  // namespace
