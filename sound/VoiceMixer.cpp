/*
 * Holds one voice per mixing channel and mixes them into 16-bit stereo frames for the output's
 * pull. Every public call takes the one lock, so a start or stop never lands inside a pull. A pull
 * is cut into pieces of at most kPieceFrames, so the fixed sum and frame buffers always suffice.
 * Each voice writes its frames into m_frames, which are added into m_sum, and the clamped sum is
 * then copied out. A voice that reaches its end is freed inside the pull, which is how a channel
 * becomes free again.
 */
#include "sound/VoiceMixer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A pan's gain on one word, as a balance control scales it: a full gain
// leaves the word as it is.
inline int32_t Panned(int16_t word, int gain)
{
    // Exact at full gain; otherwise scaled and truncated, e.g. gain 128 on word 1000 gives 1000 *
    // 0.50196, so 501.
    if (gain == 255)
        return word;
    return static_cast<int32_t>(static_cast<float>(word) * (static_cast<float>(gain) / 255.0f));
}

}  // namespace

bool VoiceMixer::Open(int channelCount)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // Cleared first, so a failed open leaves no channel rather than the old ones.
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
    return StartVoice(channel, frames, volume, gains, 0, {});
}

bool VoiceMixer::StartVoice(int channel, const StereoFrames& frames, int volume, StereoGains gains,
                            uint64_t from, const std::vector<VoiceLoop>& loops)
{
    // A start at or past the end plays from the first frame; for frames with no output frame at
    // all it stays 0.
    if (from >= frames.outputFrames)
        from = 0;
    Voice voice;
    voice.frames = &frames;
    voice.next = from;
    voice.volume = std::clamp(volume, 0, 128);
    voice.gains = gains;
    // Only loops that lie ahead and hold a frame: a loop without one would
    // never let the voice move on.
    uint64_t reached = from;
    // Each kept loop must end past the last kept one, e.g. with from 0, loops ending at 500, 300
    // and 900 keep the first and third.
    for (const VoiceLoop& loop : loops) {
        if (voice.loopCount == kMostLoops)
            break;
        // A loop running past the sound's end is cut at that end.
        const uint64_t end = std::min(loop.end, frames.outputFrames);
        if (end <= reached || loop.first >= end)
            continue;
        voice.loops[voice.loopCount++] = VoiceLoop{loop.first, end, loop.count};
        reached = end;
    }
    // The voice is built without the lock, which is taken only to store it, keeping the pull's
    // wait short.
    std::lock_guard<std::mutex> hold(m_lock);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_voices.size())
        return false;
    m_voices[static_cast<std::size_t>(channel)] = voice;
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

std::optional<uint64_t> VoiceMixer::Position(const StereoFrames& frames) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (const Voice& voice : m_voices) {
        // Channels are searched in order, so the lowest channel playing these frames gives the
        // position.
        if (voice.frames == &frames)
            return voice.next;
    }
    return std::nullopt;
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
        // E.g. a pull of 2500 frames is mixed as 1024, 1024 and 452.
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
        // Taken first: a voice that ends in this piece is freed as it ends.
        const int volume = voice.volume;
        const StereoGains gains = voice.gains;
        const std::size_t made = MakeVoiceFrames(voice, count);
        // Pan first, then level, each rounded towards zero.
        for (std::size_t i = 0; i < made; ++i) {
            // E.g. word 1000 at gain 128 and volume 64: panned to 501, then 501 * 64 / 128 gives
            // 250.
            m_sum[2 * i] += Panned(m_frames[2 * i], gains.left) * volume / 128;
            m_sum[2 * i + 1] += Panned(m_frames[2 * i + 1], gains.right) * volume / 128;
        }
    }
    // The sum of several voices can pass 16 bits; it is clamped rather than wrapped.
    for (std::size_t i = 0; i < 2 * count; ++i)
        m_frames[i] = static_cast<int16_t>(std::clamp<int32_t>(m_sum[i], -32768, 32767));
    // Copied bytewise, so `out` needs no alignment.
    std::memcpy(out, m_frames, count * kStereoFrameBytes);
}

std::size_t VoiceMixer::MakeVoiceFrames(Voice& voice, std::size_t count)
{
    std::size_t made = 0;
    while (made < count && voice.frames != nullptr) {
        // Past its last loop the voice runs to the sound's end.
        const VoiceLoop* loop = voice.loop < voice.loopCount ? &voice.loops[voice.loop] : nullptr;
        const uint64_t stop = loop != nullptr ? loop->end : voice.frames->outputFrames;
        // The start checks keep next below stop, so this cannot wrap; with no output frames stop
        // is 0 and the run is 0.
        const std::size_t run =
            static_cast<std::size_t>(std::min<uint64_t>(count - made, stop - voice.next));
        MakeStereoFrames(*voice.frames, voice.next, run,
                         reinterpret_cast<uint8_t*>(m_frames + 2 * made));
        made += run;
        voice.next += run;
        if (voice.next < stop)
            continue;
        // Reaching the sound's end frees the channel in the middle of the pull.
        if (loop == nullptr) {
            voice = Voice{};
        } else if (loop->count == 0 || ++voice.played < loop->count) {
            voice.next = loop->first;
        } else {
            // Next stays at this loop's end, so the voice carries straight on towards the next
            // loop.
            ++voice.loop;
            voice.played = 0;
        }
    }
    return made;
}
