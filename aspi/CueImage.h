// A cue sheet's first data track, read from its data file as that file holds
// it. The sheet says how long the track's sectors are, but the data decides:
// a raw sector begins with the sync pattern and its header carries the mode,
// a plain 2048-byte one does not. Where the two disagree the data is read as
// it is and a note says so; where neither reading fits, the sheet is refused
// with that reason.
#pragma once

#include <string_view>

#include "aspi/ImageContainer.h"

namespace aspi {

Recognition ReadCueImage(std::string_view text, const FileOpener& openBeside,
                         RecognisedImage& found, std::string& error);

}  // namespace aspi
