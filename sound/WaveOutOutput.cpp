// The system's audio output on Windows through waveOut: the default device
// (the wave mapper, which converts to whatever the device takes), opened at
// the rate asked for in signed 16-bit stereo. A feeder thread of the output's
// own keeps a few short buffers queued and refills each from the voices as
// soon as the device hands it back; the device signals that through an event.
#include "sound/SoundOutput.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <mmsystem.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Frames per buffer: about 23 ms at 44100 Hz, as on Linux, so a preview
// starts at once. Three buffers queued ride over a late wake of the feeder.
constexpr std::size_t kBufferFrames = 1024;
constexpr std::size_t kBufferCount = 3;

class WaveOutOutput : public SoundOutput {
public:
    ~WaveOutOutput() override { Close(); }

protected:
    bool OpenDevice(int rate) override;
    void CloseDevice() override;

private:
    // Fills every buffer the device has finished with and queues it again,
    // until the output closes.
    void Feed();
    void Refill(WAVEHDR& header);

    HWAVEOUT m_device = nullptr;
    HANDLE m_bufferDone = nullptr;
    std::atomic<bool> m_closing{false};
    std::thread m_feeder;
    std::vector<uint8_t> m_bytes;
    WAVEHDR m_headers[kBufferCount] = {};
};

bool WaveOutOutput::OpenDevice(int rate)
{
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = kStereoFrameBytes;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;

    // Auto-reset: each signal wakes the feeder once, and it then looks at
    // every buffer, so signals that come together lose nothing.
    m_bufferDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (m_bufferDone == nullptr)
        return false;
    if (waveOutOpen(&m_device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_bufferDone), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        m_device = nullptr;
        CloseHandle(m_bufferDone);
        m_bufferDone = nullptr;
        return false;
    }

    m_bytes.assign(kBufferCount * kBufferFrames * kStereoFrameBytes, 0);
    for (std::size_t i = 0; i < kBufferCount; ++i) {
        WAVEHDR& header = m_headers[i];
        header = WAVEHDR{};
        header.lpData =
            reinterpret_cast<LPSTR>(m_bytes.data() + i * kBufferFrames * kStereoFrameBytes);
        header.dwBufferLength = static_cast<DWORD>(kBufferFrames * kStereoFrameBytes);
        if (waveOutPrepareHeader(m_device, &header, sizeof header) != MMSYSERR_NOERROR) {
            CloseDevice();
            return false;
        }
        // Marked finished, so the feeder fills and queues it first thing.
        header.dwFlags |= WHDR_DONE;
    }
    m_closing = false;
    m_feeder = std::thread([this] { Feed(); });
    SetEvent(m_bufferDone);
    return true;
}

void WaveOutOutput::Feed()
{
    while (WaitForSingleObject(m_bufferDone, INFINITE) == WAIT_OBJECT_0 && !m_closing) {
        for (WAVEHDR& header : m_headers) {
            if ((header.dwFlags & WHDR_DONE) != 0)
                Refill(header);
        }
    }
}

void WaveOutOutput::Refill(WAVEHDR& header)
{
    Voices().Pull(reinterpret_cast<uint8_t*>(header.lpData), kBufferFrames);
    header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    if (waveOutWrite(m_device, &header, sizeof header) != MMSYSERR_NOERROR) {
        // Not queued: it stays free and is tried again on the next signal.
        header.dwFlags |= WHDR_DONE;
    }
}

void WaveOutOutput::CloseDevice()
{
    // The feeder ends first, so no pull runs once this returns; then the
    // device hands back every buffer and they can be released.
    if (m_feeder.joinable()) {
        m_closing = true;
        SetEvent(m_bufferDone);
        m_feeder.join();
    }
    if (m_device != nullptr) {
        waveOutReset(m_device);
        for (WAVEHDR& header : m_headers) {
            if ((header.dwFlags & WHDR_PREPARED) != 0)
                waveOutUnprepareHeader(m_device, &header, sizeof header);
        }
        waveOutClose(m_device);
        m_device = nullptr;
    }
    if (m_bufferDone != nullptr) {
        CloseHandle(m_bufferDone);
        m_bufferDone = nullptr;
    }
    m_bytes.clear();
}

}  // namespace

std::unique_ptr<SoundOutput> MakeSystemSoundOutput()
{
    return std::make_unique<WaveOutOutput>();
}
