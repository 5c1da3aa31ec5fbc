// The system's audio output through SDL2_mixer: SDL's default device (or the
// one SDL_AUDIODRIVER names), opened at the rate asked for in signed 16-bit
// stereo. SDL converts to whatever the device takes, so the mixer always
// works at exactly that rate and format; the mixer's own hook pulls the
// voices' frames on SDL's audio thread.
#pragma once

#include "sound/SoundOutput.h"

class SdlOutput : public SoundOutput {
public:
    ~SdlOutput() override { Close(); }

protected:
    bool OpenDevice(int rate) override;
    void CloseDevice() override;
};
