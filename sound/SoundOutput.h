// Where the mixed sound goes: a system's audio output, or a stand-in that
// records it. An output plays signed 16-bit stereo frames at one rate and,
// while open, pulls them from its voices, piece by piece, as it plays: on a
// thread of its own for a system's output, on the caller's for a recording.
// Voices are started, stopped and asked about through Voices(); the same
// mixing serves every output.
#pragma once

#include <memory>

#include "sound/SoundConversion.h"
#include "sound/VoiceMixer.h"

// An output derived from this one closes itself in its own destructor, while
// its device can still be closed.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    SoundOutput() = default;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Opens the output at `rate` Hz with `channelCount` mixing channels and
    // starts pulling. False when it cannot be opened or an argument is not
    // positive; nothing is open then. An open output is closed first.
    bool Open(int rate, int channelCount);
    // Stops pulling and closes the output; every voice ends.
    void Close();

    bool IsOpen() const { return m_open; }
    // What the open output plays; its words are always signed 16-bit stereo.
    const OutputFormat& Format() const { return m_format; }
    VoiceMixer& Voices() { return m_voices; }
    const VoiceMixer& Voices() const { return m_voices; }

protected:
    // Opens the device at `rate` Hz for signed 16-bit stereo frames and has
    // it pull them through Voices().Pull. False when that cannot be done.
    virtual bool OpenDevice(int rate) = 0;
    // Closes the device; no pull runs once it returns.
    virtual void CloseDevice() = 0;

private:
    VoiceMixer m_voices;
    OutputFormat m_format;
    bool m_open = false;
};

// The system's own audio output (the default one).
std::unique_ptr<SoundOutput> MakeSystemSoundOutput();
