// Disk images named on the command line reach the ASPI provider through the
// environment: it reads WNASPI32_IMAGES, paths separated by ":", once, when it
// is loaded.
#pragma once

#include <string>
#include <vector>

// The provider's list for these paths, each made absolute so that a later
// change of the working directory does not lose it. A path the list cannot
// carry (empty, or holding the separator ":") is left out and added to
// refused.
std::string JoinImagePaths(const std::vector<std::string>& paths,
                           std::vector<std::string>& refused);

// When paths were given, the list replaces any WNASPI32_IMAGES from the
// environment, so the images the user named are exactly the first devices.
// Without paths the environment is left as it is. Must run before anything
// loads the provider. Refused paths are reported on standard error.
void PassImagePathsToProvider(const std::vector<std::string>& paths);

// The paths of an image list as the provider reads it: separated by ":",
// empty entries left out. Nothing for a null list.
std::vector<std::string> SplitImagePaths(const char* list);
