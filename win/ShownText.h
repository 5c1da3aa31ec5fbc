// The presenter's texts for the wide-character calls. They are ASCII but for
// names read from a disk (single bytes of the sampler's own set) and paths
// (UTF-8 on Windows): valid UTF-8 is read as such, anything else byte for
// byte, so a name from a disk never turns into replacement characters.
#pragma once

#include <string>

std::wstring WideFromShown(const std::string& text);
