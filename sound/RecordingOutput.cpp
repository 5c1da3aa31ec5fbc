/*
 * Plays into memory for SoundOutput: each open starts a fresh recording, and Play appends what the
 * voices produce.
 */
#include "sound/RecordingOutput.h"

#include <algorithm>

bool RecordingOutput::OpenDevice(int /*rate*/)
{
    m_recorded.clear();
    return m_opens;
}

void RecordingOutput::Play(std::size_t frames)
{
    if (!IsOpen())
        return;
    const std::size_t start = m_recorded.size();
    m_recorded.resize(start + 2 * frames);
    Voices().Pull(reinterpret_cast<uint8_t*>(m_recorded.data() + start), frames);
}

bool RecordingOutput::PlayUntilSilent(std::size_t mostFrames)
{
    // The limit is checked before each pass, so up to one pass beyond mostFrames may be pulled.
    for (std::size_t played = 0; Voices().PlayingCount() > 0; played += kPassFrames) {
        if (played >= mostFrames)
            return false;
        Play(kPassFrames);
    }
    return true;
}
