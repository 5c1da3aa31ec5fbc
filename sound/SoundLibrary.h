// The sound library the program plays its previews through. It opens an
// output once (the system's default one unless another was handed in), turns
// 16-bit PCM samples into sounds and plays each on a free mixing channel
// while the caller goes on. A bad call gets a failure result, never a crash.
// All calls come from one thread.
//
// A sample at or below the output's rate is not converted before it plays:
// its output frames are made from its data while it plays, as the output
// pulls them, so a long sample starts at once. The data must therefore not change
// under a playing sound: locking a sample stops its sound (the unlock makes
// it anew in any case).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/PreviewSound.h"

class SoundOutput;

// A sample: its PCM data, rate, default volume and pan, and the sound made of
// it. Opaque to callers, who hold it by pointer.
class CSoundSample;

// Mode bits of FSOUND_Sample_Alloc. A mode is 16-bit signed, mono or stereo:
// FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO (0x130) or
// FSOUND_16BITS | FSOUND_SIGNED | FSOUND_STEREO (0x150).
inline constexpr unsigned int FSOUND_16BITS = 0x10;
inline constexpr unsigned int FSOUND_MONO = 0x20;
inline constexpr unsigned int FSOUND_STEREO = 0x40;
inline constexpr unsigned int FSOUND_SIGNED = 0x100;

// Channel argument of FSOUND_PlaySound: any free channel.
inline constexpr int FSOUND_FREE = -1;

// Flag of FSOUND_Init: sound goes on while the window is in the background.
// Neither SDL's output nor waveOut depends on focus, so it changes nothing here.
inline constexpr unsigned int FSOUND_INIT_GLOBALFOCUS = 2;

// The output FSOUND_Init opens from now on, in place of the system's default
// one (null: the default again); an open output is closed first. Tests hand
// in a recording output.
void UseSoundOutput(std::unique_ptr<SoundOutput> output);

// Opens the output at mixRate Hz, signed 16-bit, stereo, with
// channelCount mixing channels. False when no output can be opened or an
// argument is not positive. Once open, later calls change nothing and succeed.
bool FSOUND_Init(int mixRate, int channelCount, unsigned int flags);

// Accepted for the caller's sake: the output keeps its own short buffer.
// True for a positive length.
bool FSOUND_SetBufferSize(int milliseconds);

// A new sample of `frames` frames, silent until written, played at `rate` Hz
// with volume 0..255 (255 full) and pan 0..255 (0 left, 128 centre, 255
// right); volume and pan outside that range are clamped. Every call makes a
// new sample, so the slot and the priority mean nothing here. Null for a
// mode other than the two above, a length or rate that is not positive, a
// sample too large to lock in one piece, or no memory.
CSoundSample* FSOUND_Sample_Alloc(int slot, int frames, unsigned int mode, int rate, int volume,
                                  int pan, int priority);

// Hands out `bytes` bytes of the sample's data from byte `offset` on, in one
// piece through pointer 1 (pointer 2 null, length 2 zero). Frames are
// interleaved signed 16-bit words in the machine's byte order, left first.
// The sample's sound stops wherever it plays and cannot play again until the
// unlock. False for a null sample or out-pointer, or a range outside the
// sample; the sound is left alone then.
bool FSOUND_Sample_Lock(CSoundSample* sample, int offset, int bytes, void** pointer1,
                        void** pointer2, unsigned int* length1, unsigned int* length2);

// Ends a lock with the values it handed out and makes the sample into a sound
// in the output's format: at or below the output's rate one that makes its
// frames as it plays, above it (rare) one converted whole here. False when
// the values are not those of the sample's open lock, when no output is open,
// or when the sound cannot be made or would leave nothing to hear (a few
// frames at a rate far above the output's, or a rate more than
// kMostTimesTheOutputRate times it); the lock ends in the last two cases all
// the same.
bool FSOUND_Sample_Unlock(CSoundSample* sample, void* pointer1, void* pointer2,
                          unsigned int length1, unsigned int length2);

// Plays the sample's sound once, at its volume and pan, on `channel`
// (stopping what plays there) or, with FSOUND_FREE, on the first free
// channel. A sample may play on several channels at once, each from its own
// start. The channel number, or -1 when every channel is busy, the sample
// is null, locked or never unlocked, the channel does not exist, no output
// is open.
int FSOUND_PlaySound(int channel, CSoundSample* sample);

// Plays the sample's sound as FSOUND_PlaySound does on a free channel, but
// from its frame `from` on (the start for a frame past its end), going
// through `loops` (in the sample's frames) as it reaches each one's end.
// The channel, or -1 as FSOUND_PlaySound.
int PlaySoundFrom(CSoundSample* sample, uint32_t from, const std::vector<PlayedLoop>& loops);

// The frame of the sample its sound has reached where it plays first; -1
// when it plays nowhere.
int64_t SoundPosition(const CSoundSample* sample);

// The sample's data as it was written at its last unlock: interleaved signed
// 16-bit frames, left first, valid until the sample is locked or freed. False
// for a null sample or one that is locked now.
bool FSOUND_Sample_PeekFrames(const CSoundSample* sample, const int16_t** words, int* frames,
                              int* channels);

// True while the sample's sound plays on any channel.
bool FSOUND_Sample_IsPlaying(const CSoundSample* sample);

// Stops the sample's sound wherever it still plays and frees the sample.
// Harmless on null.
void FSOUND_Sample_Free(CSoundSample* sample);

// Stops every sound and closes the output; FSOUND_Init may open it again.
// Samples stay valid but must be unlocked again before they can play.
// The program leaves the output open until it ends; tests close it to read
// what was played.
void CloseSoundOutput();
