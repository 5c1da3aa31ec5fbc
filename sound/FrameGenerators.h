// Sounds made while they play. A channel that plays such a sound has a
// channel effect, its generator, registered before any other: the mixer
// hands the effects a copy of each piece of the silent carrier the channel
// plays, and the generator writes over it the sound's frames from the
// channel's own position on. Later effects (the pan) then work on those
// frames as on any sound's. Each channel keeps its own position, so one
// sound may play on several channels at once.
//
// A generator runs on the audio thread with the output locked and reads the
// sound's words there: they must not change, nor go, while a generator of
// theirs is registered. StopGenerators ends that.
#pragma once

#include "sound/SoundConversion.h"

// Makes room for the channels of a newly opened output, none of them with a
// generator. False when there is no memory for them.
bool OpenGenerators(int channelCount);

// Forgets the channels once the output has closed (closing it removed every
// effect).
void CloseGenerators();

// Stops what plays on `channel` and removes every effect it has, its
// generator with them, so a new sound there starts with its own effects
// only. Nothing happens for a channel that does not exist.
void ClearChannel(int channel);

// Registers on a cleared `channel` the generator of `frames`, from their first
// frame on; the sound's chunk must be a carrier of exactly their length.
// False when the channel does not exist or the mixer cannot register it.
bool StartGenerator(int channel, const StereoFrames& frames);

// Clears every channel whose generator makes `frames`, so that none of them
// runs again.
void StopGenerators(const StereoFrames& frames);
