#include "app/BuildStamp.h"

#include <chrono>
#include <cstring>

namespace {

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits of text[first, first + count); spaces before the first digit count as
// leading zeros, as the compiler pads the day of month.
bool ParseNumber(const char* text, int first, int count, int& value)
{
    value = 0;
    bool seenDigit = false;
    for (int i = first; i < first + count; ++i) {
        const char c = text[i];
        if (c == ' ' && !seenDigit)
            continue;
        if (!IsDigit(c))
            return false;
        seenDigit = true;
        value = value * 10 + (c - '0');
    }
    return seenDigit;
}

}  // namespace

std::string FormatBuildStamp(const char* date, const char* time)
{
    // "Mmm dd yyyy" and "hh:mm:ss".
    if (date == nullptr || time == nullptr || std::strlen(date) != 11 || std::strlen(time) != 8)
        return {};
    int month = 0;
    while (month < 12 && std::strncmp(date, kMonths[month], 3) != 0)
        ++month;
    int day = 0;
    int year = 0;
    if (month == 12 || date[3] != ' ' || date[6] != ' ' || !ParseNumber(date, 4, 2, day) ||
        !ParseNumber(date, 7, 4, year))
        return {};
    for (int i : {0, 1, 3, 4, 6, 7}) {
        if (!IsDigit(time[i]))
            return {};
    }
    if (time[2] != ':' || time[5] != ':')
        return {};

    using namespace std::chrono;
    const year_month_day calendarDay{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month + 1)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    if (!calendarDay.ok())
        return {};
    const weekday dayOfWeek{sys_days{calendarDay}};

    std::string stamp = kWeekdays[dayOfWeek.c_encoding()];
    stamp += ' ';
    stamp.append(date, 6);  // "Jan  3": the month and the space-padded day
    stamp += ' ';
    stamp += time;
    stamp += ' ';
    stamp.append(date + 7, 4);
    return stamp;
}

const std::string& BuildStamp()
{
    static const std::string stamp = FormatBuildStamp(__DATE__, __TIME__);
    return stamp;
}
