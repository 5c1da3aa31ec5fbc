// Simple additive and noise synthesis; every value comes from the sample
// index, so nothing depends on time or randomness of the machine.
#include "tools/make-demo/DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace demo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Peak level of every sound, a little below full scale.
constexpr double kPeak = 0.8 * 32767.0;

// Release time at the end of every sound, so none stops with a click.
constexpr double kRelease = 0.02;

// Renders seconds of a voice, fades out its end and scales it so its loudest
// point stands at the common peak level.
template <typename Voice>
std::vector<int16_t> Render(uint32_t rate, double seconds, Voice voice)
{
    const size_t count = static_cast<size_t>(seconds * rate);
    const size_t releaseCount = static_cast<size_t>(kRelease * rate);
    std::vector<double> values(count);
    double loudest = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double value = voice(static_cast<double>(i) / rate);
        const size_t left = count - i;
        if (left < releaseCount)
            value *= static_cast<double>(left) / releaseCount;
        values[i] = value;
        loudest = std::max(loudest, std::abs(value));
    }
    const double gain = loudest > 0.0 ? kPeak / loudest : 0.0;
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(std::lround(values[i] * gain));
    return words;
}

// A few milliseconds of fade-in, so no sound starts with a click unless it
// means to.
double Attack(double t, double seconds)
{
    return t < seconds ? t / seconds : 1.0;
}

// White noise in [-1, 1] from a linear congruential generator: the same
// sequence on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed) {}
    double Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t m_state;
};

double Chord(double t, double detune, double tremoloPhase)
{
    static constexpr int kNotes[] = {60, 64, 67, 72};
    double sum = 0.0;
    for (int note : kNotes) {
        const double f = NoteFrequency(note) * detune;
        sum += std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2.0 * f * t);
    }
    const double tremolo = 0.8 + 0.2 * std::sin(kTwoPi * 4.0 * t + tremoloPhase);
    return sum * tremolo;
}

}  // namespace

double NoteFrequency(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<int16_t> ToneC3(uint32_t rate)
{
    const double f = NoteFrequency(60);
    return Render(rate, 1.2, [f](double t) {
        double sum = 0.0;
        for (int n = 1; n <= 6; ++n)
            sum += std::sin(kTwoPi * n * f * t) * std::exp(-t * 2.0 * n) / n;
        return Attack(t, 0.004) * sum;
    });
}

std::vector<int16_t> Bass(uint32_t rate)
{
    const double f = NoteFrequency(36);
    return Render(rate, 1.0, [f](double t) {
        // Harmonics fall off as 1/n (a sawtooth) and close as the note goes on.
        double sum = 0.0;
        for (int n = 1; n <= 12; ++n)
            sum += std::sin(kTwoPi * n * f * t) / n * std::exp(-t * 3.0 * (n - 1));
        return Attack(t, 0.003) * std::exp(-t * 1.5) * sum;
    });
}

std::vector<int16_t> Kick(uint32_t rate)
{
    Noise noise(0x4b1c4);
    return Render(rate, 0.45, [&noise](double t) {
        // The phase of a sweep from 160 Hz down towards 45 Hz.
        const double start = 160.0, end = 45.0, fall = 18.0;
        const double phase =
            kTwoPi * (end * t + (start - end) * (1.0 - std::exp(-fall * t)) / fall);
        const double body = std::sin(phase) * std::exp(-t * 7.0);
        const double click = noise.Next() * std::exp(-t * 400.0) * 0.5;
        return body + click;
    });
}

std::vector<int16_t> PadLeft(uint32_t rate)
{
    return Render(rate, 1.6, [](double t) {
        return Attack(t, 0.25) * std::exp(-t * 0.6) * Chord(t, 1.0, 0.0);
    });
}

std::vector<int16_t> PadRight(uint32_t rate)
{
    // Seven cents sharp: the two channels beat slowly against each other.
    const double detune = std::pow(2.0, 7.0 / 1200.0);
    return Render(rate, 1.6, [detune](double t) {
        return Attack(t, 0.25) * std::exp(-t * 0.6) * Chord(t, detune, std::numbers::pi);
    });
}

std::vector<int16_t> Snare(uint32_t rate)
{
    Noise noise(0x5a4e);
    return Render(rate, 0.3, [&noise](double t) {
        const double body = std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 25.0);
        const double rattle = noise.Next() * std::exp(-t * 14.0);
        return 0.55 * body + 0.6 * rattle;
    });
}

std::vector<int16_t> HiHat(uint32_t rate)
{
    Noise noise(0x4a7);
    double previous = 0.0;
    return Render(rate, 0.15, [&noise, &previous](double t) {
        // The difference of successive noise values keeps the high end only.
        const double white = noise.Next();
        const double bright = (white - previous) * 0.5;
        previous = white;
        return bright * std::exp(-t * 40.0);
    });
}

}  // namespace demo
