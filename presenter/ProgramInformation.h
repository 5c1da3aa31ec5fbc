// What the Information list says about a program below its heading: its
// facts in the listing's words, or why it cannot be shown.
#pragma once

#include <string>
#include <vector>

#include "disk/ProgramFacts.h"

// The program's MIDI program, keys and keygroups; each keygroup's keys and
// tune, and under it each zone's velocities, sample (marked when missing),
// tune, pan and loop mode. ASCII, as the lists show it.
std::vector<std::string> ProgramFactRows(const akai::ProgramFacts& program);

// Why a program is not shown: "Program not understood: <reason>".
std::vector<std::string> ProgramFailureRows(const std::string& failure);
