// The disks the command-line tests read, written by the shared image writer
// into a test's scratch folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/imagewriter/ImageBuilder.h"

namespace cli_test {

// count words from start, step apart.
std::vector<int16_t> Ramp(size_t count, int start, int step);

// Partition a: SYNTHS (S3000) with the program LEAD (TONE over every key),
// TONE (mono, 22050 Hz), the pair
// PAD -L (300 words, 32000 Hz) / PAD -R (500 words, 16000 Hz) and HORN, which
// has no suffix but an -R partner; DRUMS (S3000) with KICK. Partition b:
// B SIDE (S1000) with ONE.
imagewriter::DiskDescription MusicDisk();
std::vector<int16_t> ToneWords();
std::vector<int16_t> PadLeftWords();
std::vector<int16_t> PadRightWords();
std::vector<int16_t> HornRightWords();

// Names that need care: two volumes named DRUMS, one named "..", one of
// spaces only; samples KICK twice, AUX, ".", spaces only, and a pair PAD next
// to a mono "PAD." (whose first ten characters differ, so it is no half).
imagewriter::DiskDescription TrickyNamesDisk();

// Names whose stem Windows keeps for a device: volume NUL.DRUMS with 21
// samples (NUL.KICK, COM1.A, LPT9.LOOP, PRN.1, AUX.WAV, CON.DRUMS, the bare
// names, "NUL .SNARE", the pair COM1.PAD -L / -R, and near misses such as
// COM0.A and NULL.KICK), then a volume AUX with PRN. Sample i holds
// DeviceNameWords(i).
imagewriter::DiskDescription DeviceNamesDisk();
std::vector<int16_t> DeviceNameWords(int index);

// One volume LOSSES: GOOD1; NOWORDS (a header that claims no words); FARAWAY
// (a directory entry that points past the end of the disk); GOOD2; CUT, whose
// data the image cuts short (see CutImageSize).
imagewriter::DiskDescription FailingDisk();

// One volume DUPS: the pair DUP -L / DUP -R followed by a second DUP -R
// (DupSecondRightWords), and LONELY -L, a left half without a partner.
imagewriter::DiskDescription DuplicateNamesDisk();
std::vector<int16_t> DupSecondRightWords();

// One volume QUIET: the pair HUSH -L (HushLeftWords) / HUSH -R, whose header
// claims no words.
imagewriter::DiskDescription SilentRightDisk();
std::vector<int16_t> HushLeftWords();

// Partition a: KEYS (S3000) with PIANO and a volume entry of type 5, first
// or after KEYS; partition b: BASS (S1000) with SUB.
imagewriter::DiskDescription OddVolumeDisk(bool oddFirst);

// Partition a: KEYS with PIANO, then FAR, whose file directory lies past the
// end of the disk.
imagewriter::DiskDescription UnreadableVolumeDisk();

// volumes volumes V1, V2, ... of 100 samples S000 to S099, 10 words each.
imagewriter::DiskDescription ManySamplesDisk(int volumes);

// One volume DRUMS: KICK, of words words, then HAT, of 10.
imagewriter::DiskDescription BigKickDisk(size_t words);

// One volume TUNED (S3000): FLUTE, a semitone down and 25 cents up, whose
// header claims 3000 words of which its file holds 2000, with four loops in
// use: 1 timed, 2 ending past the file's words, 3 without length, 4 held over
// all of it; SHARP, 7 cents up, without loops.
imagewriter::DiskDescription TunedDisk();

// One volume PROGS (S3000) with the samples SINE (root C3, tuned a semitone
// and 64/256 up, looping words 300-399 until release), DRUM (root C1, no
// loop, to its end) and the pair STR -L/-R (root C2, looping 300-499 in
// release), and the programs ONE ZONE (S1000 blocks, tuned in program,
// keygroup and zone), TWO ZONES (S3000: a no-loop zone and a constant-pitch
// drum zone), FOUR ZONES (each zone loop mode), PAIR (both halves over the
// same velocities), LONE HALF (STR -R alone) and MISSING (a keygroup naming
// GHOST, which the volume does not hold).
imagewriter::DiskDescription ProgramsDisk();

// Writes the disk to path; the size of the written image is returned, cut to
// cutTo bytes when given. 0 on failure.
uint64_t WriteDisk(const imagewriter::DiskDescription& disk, const std::string& path,
                   std::optional<uint64_t> cutTo = std::nullopt);

// The failing disk's size cut halfway into CUT's data.
uint64_t CutImageSize();

}  // namespace cli_test
