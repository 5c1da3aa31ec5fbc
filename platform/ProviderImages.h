// The disk images the provider offers come to it through the environment:
// the variable WNASPI32_IMAGES, read once when the provider is loaded, holds
// their paths separated by kPathListSeparator. The programs hand it the list
// there before they load the provider.
#pragma once

#include <string>

#include "platform/PathList.h"

inline constexpr char kImageListVariable[] = "WNASPI32_IMAGES";

// Hands the provider `list` (UTF-8), in place of any list before, for it to
// read when it is next loaded. An empty list names no image.
void HandImageListToProvider(const std::string& list);

// The list the provider would read if it were loaded now, in UTF-8; empty
// when none is set.
std::string ImageListForProvider();
