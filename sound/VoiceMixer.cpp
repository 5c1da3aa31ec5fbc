#include "sound/VoiceMixer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A pan's gain on one word, as a balance control scales it: a full gain
// leaves the word as it is.
inline int32_t Panned(int16_t word, int gain)
{
    if (gain == 255)
        return word;
    return static_cast<int32_t>(static_cast<float>(word) * (static_cast<float>(gain) / 255.0f));
}

}  // namespace

bool VoiceMixer::Open(int channelCount)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_voices.clear();
    if (channelCount <= 0)
        return false;
    try {
        m_voices.resize(static_cast<std::size_t>(channelCount));
    } catch (const std::bad_alloc&) {
        m_voices.clear();
        return false;
    }
    return true;
}

void VoiceMixer::Close()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_voices.clear();
}

int VoiceMixer::ChannelCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(m_voices.size());
}

bool VoiceMixer::StartVoice(int channel, const StereoFrames& frames, int volume, StereoGains gains)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_voices.size())
        return false;
    m_voices[static_cast<std::size_t>(channel)] =
        Voice{&frames, 0, std::clamp(volume, 0, 128), gains};
    return true;
}

void VoiceMixer::StopVoice(int channel)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (channel >= 0 && static_cast<std::size_t>(channel) < m_voices.size())
        m_voices[static_cast<std::size_t>(channel)] = Voice{};
}

void VoiceMixer::StopVoicesOf(const StereoFrames& frames)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (Voice& voice : m_voices) {
        if (voice.frames == &frames)
            voice = Voice{};
    }
}

bool VoiceMixer::IsPlaying(int channel) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return channel >= 0 && static_cast<std::size_t>(channel) < m_voices.size() &&
           m_voices[static_cast<std::size_t>(channel)].frames != nullptr;
}

bool VoiceMixer::IsPlaying(const StereoFrames& frames) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [&](const Voice& voice) { return voice.frames == &frames; });
}

int VoiceMixer::PlayingCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& voice) {
        return voice.frames != nullptr;
    }));
}

int VoiceMixer::FreeChannel() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (std::size_t channel = 0; channel < m_voices.size(); ++channel) {
        if (m_voices[channel].frames == nullptr)
            return static_cast<int>(channel);
    }
    return -1;
}

void VoiceMixer::Pull(uint8_t* out, std::size_t count)
{
    std::lock_guard<std::mutex> hold(m_lock);
    while (count > 0) {
        const std::size_t piece = std::min(count, kPieceFrames);
        MixPiece(out, piece);
        out += piece * kStereoFrameBytes;
        count -= piece;
    }
}

void VoiceMixer::MixPiece(uint8_t* out, std::size_t count)
{
    std::fill_n(m_sum, 2 * count, 0);
    for (Voice& voice : m_voices) {
        if (voice.frames == nullptr)
            continue;
        const std::size_t made = static_cast<std::size_t>(
            std::min<uint64_t>(count, voice.frames->outputFrames - voice.next));
        MakeStereoFrames(*voice.frames, voice.next, made, reinterpret_cast<uint8_t*>(m_frames));
        // Pan first, then level, each rounded towards zero.
        for (std::size_t i = 0; i < made; ++i) {
            m_sum[2 * i] += Panned(m_frames[2 * i], voice.gains.left) * voice.volume / 128;
            m_sum[2 * i + 1] += Panned(m_frames[2 * i + 1], voice.gains.right) * voice.volume / 128;
        }
        voice.next += made;
        if (voice.next >= voice.frames->outputFrames)
            voice = Voice{};
    }
    for (std::size_t i = 0; i < 2 * count; ++i)
        m_frames[i] = static_cast<int16_t>(std::clamp<int32_t>(m_sum[i], -32768, 32767));
    std::memcpy(out, m_frames, count * kStereoFrameBytes);
}
