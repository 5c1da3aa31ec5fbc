// Whole numbers written as plain decimal digits, as cue sheets and sysfs
// attributes write them: no sign, no blanks, nothing after the digits.
#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

namespace aspi {

// True when text is 1 to maxDigits decimal digits whose value fits Number.
template <typename Number>
bool ParseDigits(std::string_view text, size_t maxDigits, Number& value)
{
    // The first character must be a digit: from_chars takes a minus sign.
    if (text.empty() || text.size() > maxDigits || text.front() < '0' || text.front() > '9')
        return false;
    const char* end = text.data() + text.size();
    const std::from_chars_result parsed = std::from_chars(text.data(), end, value);
    return parsed.ec == std::errc() && parsed.ptr == end;
}

}  // namespace aspi
