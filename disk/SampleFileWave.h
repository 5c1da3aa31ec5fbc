// A WAV file written from sample files read a piece at a time: one sample,
// mono, or a stereo pair from its two halves, exactly as CAkaiDisk's
// SaveSampleAsWave writes it from the files loaded whole.
#pragma once

#include "disk/AkaiDisk.h"
#include "disk/SampleFileReader.h"
#include "wave/RiffStream.h"

// Writes the file at path from readers that have started: left alone (right
// null), or the pair, each half read while the file is written. The longer
// half sets the frames, a shorter one is silent past its words; the rate, and
// the root note and loops of the sampler chunk (WithSamplerChunk), come from
// the left half. 1 when the file was written whole; 0 when the left half has
// no words (no file is made), a later read fails (the disk keeps its status)
// or a write fails (errno says why). The file is made through files, as
// the WAV writer makes its files.
int WriteSampleFileWave(const char* path, CSampleFileReader& left, CSampleFileReader* right,
                        CAkaiDisk::WaveForm form, const RiffFiles& files);
