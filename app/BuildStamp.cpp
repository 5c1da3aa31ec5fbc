#include "app/BuildStamp.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The compiler writes English month names whatever the user's locale, and the
// stamp shows English names too; the calendar is the standard library's, so
// no system's time calls are needed.
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number of `count` digits at `text`; the first may be a blank where
// `blankFirst` allows it (a day of one digit). -1 when they are not digits.
int NumberAt(const char* text, int count, bool blankFirst = false)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (i == 0 && blankFirst && text[i] == ' ' && count > 1)
            continue;
        if (!IsDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string FormatBuildStamp(const char* date, const char* time)
{
    // "Mmm dd yyyy" and "hh:mm:ss", exactly.
    if (date == nullptr || time == nullptr || std::strlen(date) != 11 || std::strlen(time) != 8 ||
        date[3] != ' ' || date[6] != ' ' || time[2] != ':' || time[5] != ':')
        return {};
    int month = 0;
    while (month < 12 && std::strncmp(date, kMonths[month], 3) != 0)
        ++month;
    const int day = NumberAt(date + 4, 2, true);
    const int year = NumberAt(date + 7, 4);
    const int hour = NumberAt(time, 2);
    const int minute = NumberAt(time + 3, 2);
    const int second = NumberAt(time + 6, 2);
    if (month == 12 || day < 0 || year < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return {};

    // A day the month does not have is refused.
    const std::chrono::year_month_day calendar{std::chrono::year{year},
                                               std::chrono::month{static_cast<unsigned>(month + 1)},
                                               std::chrono::day{static_cast<unsigned>(day)}};
    if (!calendar.ok())
        return {};
    const std::chrono::weekday weekday{std::chrono::sys_days{calendar}};

    // "Fri Jan  3 14:09:24 2003": the day padded with a blank, as the
    // compiler's date is.
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%s %s %2d %02d:%02d:%02d %04d",
                  kWeekdays[weekday.c_encoding()], kMonths[month], day, hour, minute, second, year);
    return stamp;
}

const std::string& BuildStamp()
{
    static const std::string stamp = FormatBuildStamp(__DATE__, __TIME__);
    return stamp;
}
