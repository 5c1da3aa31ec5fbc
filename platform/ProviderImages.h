// The disk images the provider offers come to it through the environment:
// the variable WNASPI32_IMAGES, read once when the provider is loaded, holds
// their paths separated by kPathListSeparator. The programs hand it the list
// there before they load the provider.
#pragma once

#include <string>
#include <vector>

#include "platform/PathList.h"

inline constexpr char kImageListVariable[] = "WNASPI32_IMAGES";

// Hands the provider `list` (UTF-8), in place of any list before, for it to
// read when it is next loaded. An empty list names no image.
void HandImageListToProvider(const std::string& list);

// The list the provider would read if it were loaded now, in UTF-8; empty
// when none is set.
std::string ImageListForProvider();

// The path as the list carries it: absolute (a later change of the working
// directory does not lose it) and in UTF-8; empty when the list cannot carry
// it (an empty path, or one holding kPathListSeparator).
std::string ListedImagePath(const std::string& path);

// The list of these paths, each as ListedImagePath makes it; a path the list
// cannot carry is left out and, when refused is given, added to it.
std::string ImageListOf(const std::vector<std::string>& paths,
                        std::vector<std::string>* refused = nullptr);
