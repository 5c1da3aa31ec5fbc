/*
 * Opens the mixing channels before the device that pulls from them and closes the device before
 * them; the format is set only after both have opened.
 */
#include "sound/SoundOutput.h"

bool SoundOutput::Open(int rate, int channelCount)
{
    Close();
    if (rate <= 0 || channelCount <= 0 || !m_voices.Open(channelCount))
        return false;
    if (!OpenDevice(rate)) {
        m_voices.Close();
        return false;
    }
    m_format = OutputFormat{rate, OutputWords::Signed16, 2};
    m_open = true;
    return true;
}

void SoundOutput::Close()
{
    if (!m_open)
        return;
    CloseDevice();
    m_voices.Close();
    m_format = OutputFormat{};
    m_open = false;
}
