// The sounds on the demo disk, synthesized from integer-seeded formulas so
// every build writes the same words.
#pragma once

#include <cstdint>
#include <vector>

namespace demo {

// A plucked-string tone at C3 (note 60, 261.6 Hz): a few harmonics that die
// away, the higher ones faster.
std::vector<int16_t> ToneC3(uint32_t rate);
// A synth bass at C1 (note 36): a sawtooth whose brightness closes quickly.
std::vector<int16_t> Bass(uint32_t rate);
// A kick drum: a sine sweeping down from 160 Hz with a short click.
std::vector<int16_t> Kick(uint32_t rate);
// A C major pad, split over two channels that differ: the left holds the
// chord, the right the same chord detuned with its tremolo out of phase.
std::vector<int16_t> PadLeft(uint32_t rate);
std::vector<int16_t> PadRight(uint32_t rate);
// A snare: a tuned body under a burst of noise.
std::vector<int16_t> Snare(uint32_t rate);
// A closed hi-hat: bright noise with a very short decay.
std::vector<int16_t> HiHat(uint32_t rate);

// Frequency of a note number, 69 being A at 440 Hz (and 60 being C3).
double NoteFrequency(int note);

}  // namespace demo
