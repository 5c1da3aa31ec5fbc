/*
 * Gives the preview benchmarks the sound the window would play and a way to time its reads alone.
 * SoundOf reads the disk's partitions, volumes and first volume before naming the sound. ReadSound
 * then reads that sound's files, one channel after another, into interleaved words.
 */
#include "bench/support/PreviewReads.h"

#include <cstdint>

#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "disk/SampleFileReader.h"

PreviewSound SoundOf(CAkaiDisk& disk, int file)
{
    akai::VolumeNode volume;
    std::string failure;
    if (disk.ReadPartitions() < 1 || disk.ReadVolumes() < 1 || !disk.m_volumes.Select(0) ||
        !akai::ReadCurrentVolume(disk, 0, true, volume).IsDone())
        return {};
    return PreviewSoundOf(disk, volume, file, failure).value_or(PreviewSound{});
}

bool ReadSound(CAkaiDisk& disk, const PreviewSound& sound, std::vector<uint8_t> (&buffers)[2],
               std::vector<int16_t>& words)
{
    const size_t channels = sound.files.size();
    for (size_t c = 0; c < channels; ++c) {
        CSampleFileReader reader(disk, sound.files[c].location, buffers[c]);
        if (!reader.Start())
            return false;
        size_t frame = 0;
        for (;;) {
            const uint8_t* bytes = nullptr;
            uint32_t count = 0;
            if (!reader.Next(UINT32_MAX, bytes, count))
                return false;
            // Stops when the file gives no more words, or before a chunk would write past `words`.
            // For a pair, frame 10 plus a chunk of 5 needs 30 words.
            if (count == 0 || (frame + count) * channels > words.size())
                break;
            // Words are stored low byte first, so 0x34 then 0x12 gives 0x1234. Channel c's word
            // lands at (frame + i) * channels + c.
            for (uint32_t i = 0; i < count; ++i)
                words[(frame + i) * channels + c] = static_cast<int16_t>(
                    static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
            frame += count;
        }
    }
    return true;
}
