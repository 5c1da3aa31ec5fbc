// What the Information list says about a file, the loop marks on its
// waveform, and the name Save sample proposes for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disk/DiskTree.h"

// A program: its heading and name.
std::vector<std::string> ProgramRows(const std::string& name);
// The heading of a sample's rows, shown also when its header cannot be read.
std::vector<std::string> SampleHeadingRows();
// A sample's rows below the heading: its name (a pair's half by the name the
// halves share, and which channel it is), rate, size, length, root note,
// tune, number of loops, each loop an export keeps (in frames, held or
// repeated), and the play markers when they leave out part of the sample.
// The figures describe this file alone.
std::vector<std::string> SampleRows(const std::string& name, bool pairHalf,
                                    const akai::HeaderFacts& header);
// Each loop's start and end on a waveform of `frames` frames: its first word
// and the word after its last, or the last frame itself for a loop that ends
// there, so that its end is seen.
std::vector<uint32_t> LoopMarks(const std::vector<akai::LoopFacts>& loops, size_t frames);
// The file name Save sample proposes: the whole name; both halves of a pair
// propose the pair's, without their "-L" or "-R"; no padding blanks.
std::string SaveNameProposal(const std::string& name, bool pairHalf);
