// The one conversion of the sampler's tuning bytes. A fine-tune byte (sample
// header byte 20, keygroup byte 5, velocity zone byte 14) counts steps of
// 1/256 semitone: -128 to 127 spans -50 to +50 cents. The coarse bytes count
// whole semitones.
#pragma once

#include <cstdint>

namespace akai {

constexpr int kFineStepsPerSemitone = 256;
constexpr int kCentsPerSemitone = 100;

// The cents of a fine-tune byte: 64 is +25 cents, -128 is -50.
constexpr double FineTuneCents(int fineSteps)
{
    return static_cast<double>(fineSteps) * kCentsPerSemitone / kFineStepsPerSemitone;
}

// A tuning of whole semitones and fine steps together, in cents.
constexpr double TuningCents(int semitones, int fineSteps)
{
    return semitones * kCentsPerSemitone + FineTuneCents(fineSteps);
}

}  // namespace akai
