// A sampler disk on the current SCSI device: opening the device, the area
// reader every directory and file read goes through, the partition table, the
// volume and file directories, stereo pairs, sample headers and sample data.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "disk/FileList.h"
#include "disk/FileLocation.h"
#include "disk/PartitionList.h"
#include "disk/SampleHeader.h"
#include "disk/SampleWords.h"
#include "disk/VolumeList.h"
#include "scsi/ScsiDisk.h"

struct RiffFiles;

class CAkaiDisk : public CScsiDisk {
public:
    // How OpenDevice waits while a unit becomes ready; the default sleeps.
    using SleepFunction = std::function<void(unsigned milliseconds)>;

    // Binds the provider and scans every device; logs the status when the
    // scan ends on a failed command.
    explicit CAkaiDisk(SleepFunction sleep = nullptr);
    ~CAkaiDisk() override;

    // Selects the device and reads its capacity, retrying while the unit is
    // becoming ready or reports a medium change or reset. 1 on success.
    int OpenDevice(int index);
    // Reads at least byteCount bytes, in whole device blocks from startBlock,
    // into the area, which is replaced by a larger one when it is too small.
    // The bytes placed there, or 0 on failure (the area is then freed).
    uint32_t LoadArea(int32_t startBlock, uint32_t byteCount);
    // Releases the area, and the one a stereo export keeps for its left half.
    void FreeArea();
    // Reads blockCount whole device blocks from startBlock straight into
    // destination, which holds blockCount * m_blockLength bytes, in as few
    // commands as the transfer buffer allows. False when a command fails (its
    // status and sense are kept) or the blocks cannot be addressed.
    bool ReadBlocksTo(int64_t startBlock, uint32_t blockCount, uint8_t* destination);
    // The blocks one read command moves at most: one block less than fit in
    // the transfer buffer. 0 without an opened device of a usable length.
    uint32_t BlocksPerCommand() const;

    // Refills the partition list; the number of partitions (0 to 26).
    int ReadPartitions();
    // Refills the volume list from the current partition; the number listed.
    int ReadVolumes();
    // 1 when the first volume's type is 1, 3 or 7.
    int IsAkaiFormat();

    static char AkaiCharToAscii(uint8_t code);
    static void AkaiToAscii(const char* source, char* destination, int length);
    static void AkaiToAscii(char* name, int length);

    // Refills the file list from the current volume; the number listed.
    int ReadFiles();
    // Where the current file lies on the device: false when its first block
    // does not fit a 32-bit block address.
    bool LocateCurrentFile(akai::FileLocation& location) const;
    // The current sample's header with its name in ASCII. 0 for a program or
    // when the file cannot be read.
    int ReadSampleHeader(SampleHeader* destination);
    // The current file's bytes, as many as its directory entry gives it. 0
    // for a sample, or when the file cannot be read whole.
    int ReadProgramFile(std::vector<uint8_t>& bytes);

    int MatchesNamePrefix(const char* characters, int count) const;
    int FindSampleByPrefix(const char* characters, int count, int start);
    int SelectLeftChannel();
    int SelectRightChannel();
    int IsStereoSample();

    // The current sample's words, mono (channels 1) or as left/right frames
    // of the stereo pair (channels 2); at most count points or frames.
    int ReadSampleData(int16_t* destination, uint32_t count, int channels);
    // Writes the current sample to a 16-bit PCM WAV file: one stereo file of
    // the pair when channels is 2 and the sample is half of one (the cursor
    // then rests on the right half), else the sample alone, mono. 1 when the
    // file was written whole, 0 otherwise.
    int SaveSampleAsWave(const char* path, int channels);
    // What a saved WAV file holds: the 44-byte header and the sound alone
    // (Plain, what the call above writes), or also, behind the sound, a
    // "smpl" chunk with the root note and the usable loops of the sample (of
    // the left half, for a pair).
    enum class WaveForm { Plain, WithSamplerChunk };
    int SaveSampleAsWave(const char* path, int channels, WaveForm form);
    // The same through files of the caller's (such as a file already made in
    // a folder held open), which are handed path.
    int SaveSampleAsWave(const char* path, int channels, WaveForm form, const RiffFiles& files);

    // LoadArea makes progress only up to this block length.
    static constexpr int32_t kMaxBlockLength = 16384;
    // OpenDevice: counted attempts on a medium change or reset, and the
    // bounded waits while the unit becomes ready (one minute in all).
    static constexpr int kCountedAttempts = 5;
    static constexpr int kMaxReadyWaits = 120;
    static constexpr unsigned kReadyWaitMilliseconds = 500;

    int32_t m_blocksPerUnit = 1;
    int32_t m_blockLength = 0;
    CPartitionList m_partitions;
    CVolumeList m_volumes;
    CFileList m_files;
    // The bytes of the last LoadArea; m_areaSize of them were read.
    std::unique_ptr<uint8_t[]> m_area;
    uint32_t m_areaSize = 0;

private:
    // Device block of a position in units within the current partition;
    // false when it does not fit a 32-bit block address.
    bool UnitToBlock(int64_t units, int32_t& block) const;
    // Loads the current file whole; its bytes, or 0.
    uint32_t LoadCurrentFile(int32_t& block);
    // The sample words of the file loaded whole into the area: at most its
    // header's claim, and only those of its own bytes that were read.
    akai::SampleWords LoadedSampleWords() const;

    // Bytes allocated at m_area; at least m_areaSize.
    uint32_t m_areaCapacity = 0;
    // A stereo export keeps the left half here, where it was read, while the
    // right half is read into the area; the memory is kept for the next pair.
    std::unique_ptr<uint8_t[]> m_heldArea;
    uint32_t m_heldCapacity = 0;
    SleepFunction m_sleep;
};
