// Disk images named on the command line reach the ASPI provider through the
// environment: it reads WNASPI32_IMAGES, paths separated by ":", once, when it
// is loaded.
#pragma once

#include <string>
#include <vector>

// When paths were given, their list replaces any WNASPI32_IMAGES from the
// environment, so the images the user named are exactly the first devices.
// Without paths the environment is left as it is. Must run before anything
// loads the provider. Paths the list cannot carry are reported on standard
// error.
void PassImagePathsToProvider(const std::vector<std::string>& paths);
