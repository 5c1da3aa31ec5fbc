/*
 * Checks that the standard INQUIRY builder pads text fields with spaces, cuts them at their width
 * and replaces bytes outside ASCII, and that it sets the type, the removable bit and the
 * additional length.
 */
#include <gtest/gtest.h>

#include <string>

#include "aspi/InquiryData.h"

using namespace aspi;

namespace {

std::string Field(const InquiryBytes& data, size_t offset, size_t width)
{
    return std::string(reinterpret_cast<const char*>(data + offset), width);
}

}  // namespace

TEST(InquiryData, TextFieldsArePaddedCutAndPrintable)
{
    InquiryFields fields;
    fields.peripheralType = 5;
    fields.removable = true;
    fields.vendor = "IMAGE";
    fields.product = "a-very-long-name-of-an-image.iso";
    fields.revision = "1\xC3\xA9";  // bytes outside ASCII

    InquiryBytes data;
    BuildStandardInquiry(fields, data);

    EXPECT_EQ(data[0], 5);
    EXPECT_EQ(data[1], 0x80);
    EXPECT_EQ(data[4], 31);
    EXPECT_EQ(Field(data, 8, 8), "IMAGE   ");
    EXPECT_EQ(Field(data, 16, 16), "a-very-long-name");
    // Each byte of the two-byte character becomes an underscore, then one space pads the field to
    // four.
    EXPECT_EQ(Field(data, 32, 4), "1__ ");
}
