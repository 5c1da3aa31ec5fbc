// The time the program was built, as the first line of the log shows it.
#pragma once

#include <string>

// "Fri Jan  3 14:09:24 2003" from a compiler date ("Jan  3 2003") and time
// ("14:09:24"): weekday, month, day right-aligned in two places, time, year.
// Empty when either text is not of that form.
std::string FormatBuildStamp(const char* date, const char* time);

// The stamp of this build.
const std::string& BuildStamp();
