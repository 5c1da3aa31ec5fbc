/*
 * Presents an image file or block device as a SCSI device that answers INQUIRY, READ CAPACITY(10)
 * and READ(10); every other opcode gets ILLEGAL REQUEST. Construction opens the file and lets
 * RecogniseImage decide whether a container maps the blocks. It then chooses the block length and
 * fills the inquiry data. A file that cannot be opened or followed leaves the device with neither
 * a file nor blocks. Reads go through m_blocks, which is either the image itself or a cue sheet's
 * data file. They are either stored (lba times block length) or mapped through m_layout. m_size is
 * refreshed by READ CAPACITY and bounds both the block count and which short reads are errors.
 */
#include "aspi/ImageDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "aspi/FileByteSource.h"
#include "aspi/ImageContainer.h"
#include "aspi/ScsiCommands.h"

namespace aspi {

namespace {

constexpr uint8_t kTypeDisk = 0x00;
constexpr uint8_t kTypeCdRom = 0x05;

}  // namespace

std::string BaseName(const std::string& path)
{
#ifdef _WIN32
    const std::string::size_type slash = path.find_last_of("/\\");
#else
    const std::string::size_type slash = path.rfind('/');
#endif
    // On Windows both slashes separate. "/img/disc.cue" gives "disc.cue", and a path without a
    // slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<CImageDevice> CImageDevice::Open(const std::string& path)
{
    std::string reason;
    // A device is built even when the file cannot be opened. It then holds a null file, and the
    // reason goes to stderr.
    std::unique_ptr<CFileByteSource> file = OpenImageFile(path, reason);
    if (file == nullptr)
        std::fprintf(stderr, "wnaspi32: cannot open image \"%s\": %s\n", path.c_str(),
                     reason.c_str());
    return std::unique_ptr<CImageDevice>(new CImageDevice(path, std::move(file)));
}

CImageDevice::CImageDevice(const std::string& path, std::unique_ptr<CFileByteSource> file)
    : m_file(std::move(file))
{
    // m_blocks starts as the image itself. Recognise may point it at a sheet's data file instead.
    m_blocks = m_file.get();
    // Block devices skip recognition and are read as stored. A failed recognition drops the file,
    // so no blocks are left to read.
    if (m_file != nullptr && !m_file->IsBlockDevice() && !Recognise(path)) {
        m_file.reset();
        m_blocks = nullptr;
    }
    // Mapped containers and names ending in ".iso" use kCdBlockLength. A block device uses its
    // logical block length when it can be told. Otherwise m_blockLength keeps its initial value.
    if (m_mapped) {
        m_blockLength = kCdBlockLength;
    } else if (HasExtension(path, ".iso")) {
        m_blockLength = kCdBlockLength;
    } else if (m_file != nullptr && m_file->IsBlockDevice()) {
        if (const uint32_t logicalBlock = m_file->LogicalBlockLength(); logicalBlock > 0)
            m_blockLength = logicalBlock;
    }
    uint64_t size = 0;
    // If the size cannot be told, m_size keeps its initial value until READ CAPACITY sets it.
    if (m_file != nullptr && m_file->Size(size))
        m_size = size;

    // The type is CD-ROM exactly when the block length equals kCdBlockLength. This includes a
    // block device whose logical blocks have that length.
    m_inquiry.peripheralType = m_blockLength == kCdBlockLength ? kTypeCdRom : kTypeDisk;
    m_inquiry.removable = true;
    m_inquiry.vendor = "IMAGE";
    m_inquiry.product = BaseName(path);
    m_inquiry.revision = "1.0";
}

bool CImageDevice::Recognise(const std::string& path)
{
    const std::string folder = FolderOf(path);
    // Files that a sheet names are opened relative to the image's own folder. The opener refers to
    // folder, which lives until this method returns.
    const FileOpener openBeside = [&folder](const std::string& relative, std::string& reason) {
        return OpenFileBeside(folder, relative, reason);
    };
    RecognisedImage found;
    std::string error;
    // Only the base name is passed on, so the ".cue" check sees just the last path component.
    switch (RecogniseImage(*m_file, BaseName(path), openBeside, found, error)) {
    case Recognition::kPlain:
        return true;
    case Recognition::kContainer:
        // Read, but not as its sheet says: the user should know why.
        if (!found.note.empty())
            std::fprintf(stderr, "wnaspi32: image \"%s\": %s\n", path.c_str(), found.note.c_str());
        // The device takes over the layout and any data file. Without a data file, m_blocks stays
        // on the image itself.
        m_mapped = true;
        m_layout = found.layout;
        m_dataFile = std::move(found.dataFile);
        if (m_dataFile != nullptr)
            m_blocks = m_dataFile.get();
        return true;
    case Recognition::kDataFileMissing:
        std::fprintf(stderr, "wnaspi32: cannot open image \"%s\": %s\n", path.c_str(),
                     error.c_str());
        // Returning false makes the constructor drop the file.
        return false;
    case Recognition::kRefused:
        // A refusal falls through to the shared "cannot read" message, which carries the probe's
        // error.
        break;
    }
    std::fprintf(stderr, "wnaspi32: cannot read image \"%s\": %s\n", path.c_str(), error.c_str());
    return false;
}

CImageDevice::~CImageDevice() = default;

uint8_t CImageDevice::PeripheralType() const
{
    return m_inquiry.peripheralType;
}

uint32_t CImageDevice::BlockLengthForRead(CommandOutcome&)
{
    // Every read uses the same block length, and the outcome is never touched.
    return m_blockLength;
}

CommandOutcome CImageDevice::Execute(const uint8_t* cdb, uint8_t* data, uint32_t transfer)
{
    switch (cdb[0]) {
    case kOpInquiry:
        return Inquiry(cdb, data, transfer);
    case kOpReadCapacity10:
        return ReadCapacity(data, transfer);
    case kOpRead10:
        return Read(cdb, data, transfer);
    default:
        return CheckCondition(kKeyIllegalRequest, kAscInvalidFieldInCdb);
    }
}

CommandOutcome CImageDevice::Inquiry(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const
{
    return AnswerStandardInquiry(m_inquiry, cdb, data, transfer);
}

CommandOutcome CImageDevice::ReadCapacity(uint8_t* data, uint32_t transfer)
{
    if (!HasMedium())
        return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
    uint64_t size = 0;
    // The size is read again on each READ CAPACITY, so a file that has grown or shrunk is seen.
    // Later reads use the stored value.
    if (!m_file->Size(size))
        return CheckCondition(kKeyMediumError, kAscUnrecoveredReadError);
    m_size = size;
    const uint64_t blocks = BlockCount();
    // An empty file holds no block to address: like a drive without a disc.
    if (blocks == 0)
        return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
    // The buffer must hold the whole answer. A smaller transfer is an invalid field, not a
    // truncated answer.
    if (transfer < kReadCapacityLength)
        return CheckCondition(kKeyIllegalRequest, kAscInvalidFieldInCdb);
    // Beyond 32 bits the last address is reported as all ones.
    const uint64_t lastBlock = std::min<uint64_t>(blocks - 1, UINT32_MAX);
    WriteBe32(data, static_cast<uint32_t>(lastBlock));
    WriteBe32(data + 4, m_blockLength);
    // Any part of the buffer beyond the answer is zeroed.
    std::memset(data + kReadCapacityLength, 0, transfer - kReadCapacityLength);
    return Completed();
}

CommandOutcome CImageDevice::Read(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const
{
    if (!HasMedium())
        return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
    // READ(10) carries the address big-endian in bytes 2 to 5 and the count in bytes 7 and 8.
    // Their sum cannot overflow 64 bits. With 100 blocks, lba 99 and count 1 passes, but count 2
    // is out of range.
    const uint64_t lba = ReadBe32(cdb + 2);
    const uint64_t count = ReadBe16(cdb + 7);
    if (lba + count > BlockCount())
        return CheckCondition(kKeyIllegalRequest, kAscLbaOutOfRange);

    // At most the transfer length moves. Four 2048-byte blocks asked for with a 4096-byte transfer
    // move only 4096 bytes.
    const uint64_t wanted = std::min<uint64_t>(count * m_blockLength, transfer);
    // With nothing to move there may be no buffer either.
    const CommandOutcome outcome = wanted == 0 ? Completed()
                                   : m_mapped  ? ReadMapped(lba, data, wanted)
                                               : ReadStored(lba, data, wanted);
    // Only on success is the rest of the buffer past wanted zeroed. A failure leaves the buffer as
    // the read left it.
    if (outcome.aspiStatus == SS_COMP && transfer > wanted)
        std::memset(data + wanted, 0, transfer - wanted);
    return outcome;
}

namespace {

CommandOutcome Failure(ReadStatus status)
{
    // kNoMedium becomes NOT READY with no medium present. Every other failure becomes an
    // unrecovered read error.
    return status == ReadStatus::kNoMedium
               ? CheckCondition(kKeyNotReady, kAscMediumNotPresent)
               : CheckCondition(kKeyMediumError, kAscUnrecoveredReadError);
}

}  // namespace

CommandOutcome CImageDevice::ReadStored(uint64_t lba, uint8_t* data, uint64_t wanted) const
{
    const uint64_t offset = lba * m_blockLength;
    size_t got = 0;
    const ReadStatus status = m_blocks->ReadAt(offset, data, static_cast<size_t>(wanted), got);
    if (status != ReadStatus::kOk)
        return Failure(status);
    // Only the partial last block of an image whose length is no whole
    // number of blocks reads as padded with zeros. Bytes that the recorded
    // size holds but the file no longer does (it was cut short while open)
    // are a read error, not silence.
    const uint64_t held = offset < m_size ? std::min<uint64_t>(wanted, m_size - offset) : 0;
    if (got < held)
        return CheckCondition(kKeyMediumError, kAscUnrecoveredReadError);
    std::memset(data + got, 0, static_cast<size_t>(wanted - got));
    return Completed();
}

CommandOutcome CImageDevice::ReadMapped(uint64_t lba, uint8_t* data, uint64_t wanted) const
{
    // wanted rounds up to whole blocks; 5000 bytes of 2048-byte blocks is 3.
    const uint64_t blocks = (wanted + m_blockLength - 1) / m_blockLength;
    // Sectors holding only user data lie back to back, so one read starting at
    // m_layout.BlockOffset(lba) fills data directly. Any short read here is an error, with no zero
    // padding.
    if (m_layout.sectorLength == kUserDataLength) {
        size_t got = 0;
        const ReadStatus status =
            m_blocks->ReadAt(m_layout.BlockOffset(lba), data, static_cast<size_t>(wanted), got);
        if (status != ReadStatus::kOk)
            return Failure(status);
        return got == wanted ? Completed()
                             : CheckCondition(kKeyMediumError, kAscUnrecoveredReadError);
    }
    // Raw sectors: read a run of whole sectors at once, then keep the user
    // data of each.
    constexpr uint64_t kSectorsPerRead = 32;
    // The buffer is reused by each run of sectors.
    std::vector<uint8_t> sectors;
    uint64_t done = 0;
    // For 40 blocks the runs are 32 and 8 sectors. Each run starts at m_layout.start + (lba +
    // block) * sectorLength.
    for (uint64_t block = 0; block < blocks; block += kSectorsPerRead) {
        const uint64_t run = std::min(kSectorsPerRead, blocks - block);
        const size_t length = static_cast<size_t>(run * m_layout.sectorLength);
        sectors.resize(length);
        size_t got = 0;
        const ReadStatus status = m_blocks->ReadAt(
            m_layout.start + (lba + block) * m_layout.sectorLength, sectors.data(), length, got);
        if (status != ReadStatus::kOk)
            return Failure(status);
        for (uint64_t i = 0; i < run; ++i) {
            // Each piece is a whole block except possibly the last. For wanted 5000 the pieces are
            // 2048, 2048 and 904.
            const uint64_t piece = std::min<uint64_t>(m_blockLength, wanted - done);
            const uint64_t from = i * m_layout.sectorLength + m_layout.userOffset;
            // A sector cut short by the end of the file is a read error, never zeros.
            if (from + piece > got)
                return CheckCondition(kKeyMediumError, kAscUnrecoveredReadError);
            std::memcpy(data + done, sectors.data() + from, static_cast<size_t>(piece));
            done += piece;
        }
    }
    return Completed();
}

uint64_t CImageDevice::BlockCount() const
{
    // A mapped image counts the blocks of its layout. A stored one rounds a partial last block up:
    // 5000 bytes of 2048-byte blocks is 3.
    if (m_mapped)
        return m_layout.blockCount;
    return m_size / m_blockLength + (m_size % m_blockLength != 0 ? 1 : 0);
}

}  // namespace aspi
