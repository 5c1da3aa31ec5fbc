// The voices an output plays and the mixing of them into its frames. Each
// mixing channel holds at most one voice: a sound's frames, its level and
// pan, and how far it has got. The output pulls frames on its own thread
// while voices are started and stopped on the program's; one lock keeps the
// two apart, held for a start, a stop, a question or one pull, never longer.
//
// A voice only refers to its sound's frames (and they to the sample's
// words): they must stay as they are until the voice is stopped or has
// ended. Once StopVoicesOf returns, no pull reads them any more.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "sound/ChannelLevels.h"
#include "sound/SoundConversion.h"

// A stretch of a voice's frames played again: output frames first up to
// (not including) end, played `count` times in all, 0 for until stopped.
struct VoiceLoop {
    uint64_t first = 0;
    uint64_t end = 0;
    uint32_t count = 1;
};

class VoiceMixer {
public:
    // Frames mixed in one piece; a pull of more is mixed piece by piece.
    static constexpr std::size_t kPieceFrames = 1024;
    // Loops one voice goes through, as many as a sample header holds.
    static constexpr std::size_t kMostLoops = 8;

    // `channelCount` silent channels in place of any before. False, with no
    // channel, for a count that is not positive or when there is no memory.
    bool Open(int channelCount);
    // Ends every voice and forgets the channels.
    void Close();
    int ChannelCount() const;

    // Plays `frames` on `channel` from their first frame on, at `volume`
    // (0..128, 128 as they are) and with `gains` (the pan), in place of what
    // played there. False for a channel that does not exist.
    bool StartVoice(int channel, const StereoFrames& frames, int volume, StereoGains gains);
    // The same from output frame `from` on, going through `loops` in order
    // as it reaches each one's end. A loop that ends at or before the frame
    // the voice has reached, or holds no frame, is passed by; loops past
    // kMostLoops are left out.
    bool StartVoice(int channel, const StereoFrames& frames, int volume, StereoGains gains,
                    uint64_t from, const std::vector<VoiceLoop>& loops);
    // Ends the voice on `channel`; nothing happens for one that does not exist.
    void StopVoice(int channel);
    // Ends every voice that plays `frames`, wherever it plays.
    void StopVoicesOf(const StereoFrames& frames);

    // True while a voice plays on `channel`.
    bool IsPlaying(int channel) const;
    // True while a voice plays `frames` on any channel.
    bool IsPlaying(const StereoFrames& frames) const;
    // The output frame the first voice playing `frames` makes next; nothing
    // when none plays them.
    std::optional<uint64_t> Position(const StereoFrames& frames) const;
    // The channels on which a voice plays.
    int PlayingCount() const;
    // The lowest channel on which nothing plays; -1 when every one is busy.
    int FreeChannel() const;

    // The pull: writes the next `count` signed 16-bit stereo frames to `out`
    // (4 bytes each, machine order, left first, any alignment): the frames of
    // every voice, levelled and panned, added up and held within 16 bits,
    // silence where nothing plays. A voice that reaches its sound's end ends.
    void Pull(uint8_t* out, std::size_t count);

private:
    struct Voice {
        const StereoFrames* frames = nullptr;  // null: the channel is free
        uint64_t next = 0;
        int volume = 0;
        StereoGains gains{255, 255};
        std::array<VoiceLoop, kMostLoops> loops{};
        std::size_t loopCount = 0;
        std::size_t loop = 0;  // the loop it goes through now
        uint32_t played = 0;   // the times it reached that loop's end
    };

    void MixPiece(uint8_t* out, std::size_t count);
    // Makes up to `count` of the voice's next frames into m_frames, going
    // back at each loop's end as often as it plays; fewer when the voice
    // ends. The frames made.
    std::size_t MakeVoiceFrames(Voice& voice, std::size_t count);

    mutable std::mutex m_lock;
    std::vector<Voice> m_voices;
    // Room for one piece: its sum, and one voice's frames.
    int32_t m_sum[2 * kPieceFrames];
    int16_t m_frames[2 * kPieceFrames];
};
