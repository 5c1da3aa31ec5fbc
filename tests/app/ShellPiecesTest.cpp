// The small pieces of the shell: the build stamp and the mapping of dialog
// units.
#include <gtest/gtest.h>
#include <string>

#include "app/BuildStamp.h"
#include "app/DialogUnits.h"

namespace {

// date and time in the compiler's layout; stamp is the expected text, or "" when the pair is
// rejected.
struct StampCase {
    const char* date;
    const char* time;
    const char* stamp;
};

void PrintTo(const StampCase& c, std::ostream* out)
{
    *out << '"' << c.date << "\" \"" << c.time << '"';
}

class BuildStampTest : public testing::TestWithParam<StampCase> {};

TEST_P(BuildStampTest, Formats)
{
    // The stamp is built from the date and time strings alone, so each case is independent of the
    // build.
    EXPECT_EQ(FormatBuildStamp(GetParam().date, GetParam().time), GetParam().stamp);
}

// A valid case gains its weekday and a space-padded day: "Mar 01 2100" gives "Mon Mar  1 … 2100".
// The rejected ones are Feb 30, Feb 29 in 2023, hour 24, an unknown month, an unpadded hour and a
// day not padded to two places.
INSTANTIATE_TEST_SUITE_P(
    Stamps, BuildStampTest,
    testing::Values(
        StampCase{"Jan  3 2003", "14:09:24", "Fri Jan  3 14:09:24 2003"},
        StampCase{"Feb 29 2024", "00:00:00", "Thu Feb 29 00:00:00 2024"},
        StampCase{"Dec 31 1999", "23:59:59", "Fri Dec 31 23:59:59 1999"},
        StampCase{"Mar 01 2100", "07:05:00", "Mon Mar  1 07:05:00 2100"},
        // Not a date the compiler writes: no stamp rather than a wrong one.
        StampCase{"Feb 30 2024", "00:00:00", ""}, StampCase{"Feb 29 2023", "00:00:00", ""},
        StampCase{"Jan  3 2003", "24:00:00", ""}, StampCase{"Foo  1 2024", "00:00:00", ""},
        StampCase{"Jan  1 2024", "0:00:00", ""}, StampCase{"Jan 1 2024", "00:00:00", ""}),
    [](const testing::TestParamInfo<StampCase>& info) {
        // Names come from the index, because the strings hold spaces and colons, which gtest does
        // not accept in names.
        return "Case" + std::to_string(info.index);
    });

TEST(BuildStampTest, ThisBuildHasAStamp)
{
    // 24 is the length of a valid stamp such as "Fri Jan  3 14:09:24 2003", so this size shows
    // this build's stamp was not rejected.
    EXPECT_EQ(BuildStamp().size(), 24u);
}

struct UnitsCase {
    int x, y, width, height;
    QRect pixels;
};

void PrintTo(const UnitsCase& c, std::ostream* out)
{
    *out << c.x << ',' << c.y << ',' << c.width << ',' << c.height;
}

class DialogUnitsTest : public testing::TestWithParam<UnitsCase> {};

// Base units 6 by 13: x * 6 / 4 and y * 13 / 8, each rounded down.
TEST_P(DialogUnitsTest, MapsEachValueOnItsOwn)
{
    // For {355, 174, 50, 14}: 355*6/4 = 532 (from 532.5), 174*13/8 = 282 (from 282.75), 50*6/4 =
    // 75 and 14*13/8 = 22.
    const CDialogUnits units(6, 13);
    const UnitsCase& c = GetParam();
    EXPECT_EQ(units.ToPixels(c.x, c.y, c.width, c.height), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Rects, DialogUnitsTest,
                         testing::Values(UnitsCase{355, 174, 50, 14, QRect(532, 282, 75, 22)},
                                         UnitsCase{7, 42, 42, 110, QRect(10, 68, 63, 178)},
                                         UnitsCase{0, 0, 1, 1, QRect(0, 0, 1, 1)},
                                         UnitsCase{412, 195, 412, 195, QRect(618, 316, 618, 316)}),
                         [](const testing::TestParamInfo<UnitsCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(DialogUnitsTest, AFontWithoutMetricsStillGivesWholePixels)
{
    // Zero base units still give at least one pixel for each value: 4, 8, 4, 8 map to 1, 1, 1, 1.
    const CDialogUnits units(0, 0);
    EXPECT_EQ(units.ToPixels(4, 8, 4, 8), QRect(1, 1, 1, 1));
}

}  // namespace
