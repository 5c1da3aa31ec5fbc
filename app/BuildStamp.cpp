#include "app/BuildStamp.h"

#include <locale.h>
#include <time.h>

#include <cstring>
#include <string>

namespace {

// The compiler writes English month names whatever the user's locale, and the
// stamp shows English names too, so both directions use the C locale.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

}  // namespace

std::string FormatBuildStamp(const char* date, const char* time)
{
    // "Mmm dd yyyy" and "hh:mm:ss", exactly: strptime alone would also take
    // an hour or a day of one digit.
    if (date == nullptr || time == nullptr || std::strlen(date) != 11 || std::strlen(time) != 8)
        return {};
    const std::string text = std::string(date) + ' ' + time;
    tm parsed{};
    const char* end = strptime_l(text.c_str(), "%b %d %Y %H:%M:%S", &parsed, CLocale());
    if (end == nullptr || *end != '\0')
        return {};

    // strptime takes any day up to 31 in any month; a day the month does not
    // have moves on when normalised, and is refused.
    tm normalised = parsed;
    normalised.tm_isdst = 0;
    const time_t seconds = timegm(&normalised);
    tm calendar{};
    if (gmtime_r(&seconds, &calendar) == nullptr || calendar.tm_mday != parsed.tm_mday ||
        calendar.tm_mon != parsed.tm_mon || calendar.tm_year != parsed.tm_year)
        return {};

    // "Fri Jan  3 14:09:24 2003": %e pads the day with a space, as the
    // compiler's date does.
    char stamp[64];
    const size_t length =
        strftime_l(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", &calendar, CLocale());
    return std::string(stamp, length);
}

const std::string& BuildStamp()
{
    static const std::string stamp = FormatBuildStamp(__DATE__, __TIME__);
    return stamp;
}
