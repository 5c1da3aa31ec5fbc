// The words a program's facts are shown in, the one text that the listing
// and the window both use. A range's ends are joined by `to`: the listing's
// en dash, or plain ASCII where only ASCII can be shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "disk/ProgramFacts.h"

namespace akai {

// A tuning of semitones and fine steps (1/256 semitone), empty when both
// are 0: "  tune -1 semitone +25 cents", the cents to a tenth.
std::string TuneText(int semitones, int fineSteps);

// Keys by note name: "C3" + to + "G8".
std::string KeyRangeText(uint8_t low, uint8_t high, std::string_view to);

// "loop as the sample", "loop in release", "loop until release", "no loop"
// or "play to end".
std::string LoopModeText(const std::optional<LoopMode>& mode);

// "MIDI program 0  keys C-2–G8  2 keygroups", and the program's tune.
std::string ProgramText(const ProgramFacts& program, std::string_view to);

// "keygroup 1  C2–C4", and the keygroup's tune.
std::string KeygroupText(const KeygroupFacts& keygroup, std::string_view to);

// "zone 1  velocity 0–127  \"SINE\"" (marked " (missing)" when the volume
// has no such sample), its tune, "  pan +5", the loop mode and, when set,
// "  constant pitch".
std::string ZoneText(const ZoneFacts& zone, std::string_view to);

}  // namespace akai
