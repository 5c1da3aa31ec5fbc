// The program of the kernel test. On the host it makes the image files the
// guest's drives are backed by; in the guest it runs the real bus and
// provider over the kernel's SCSI devices and prints one line per finding,
// which the host script compares with the image files.
//
//   guest_scsi_probe make-image PATH BLOCKS BLOCK_LENGTH SEED
//   guest_scsi_probe probe OUT_FOLDER
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "log/Log.h"
#include "scsi/ScsiDisk.h"

namespace {

constexpr uint8_t kDataIn = SRB_DIR_IN | SRB_EVENT_NOTIFY;
constexpr uint8_t kWrite10 = 0x2A;
constexpr uint8_t kUnitAttention = 0x6;

// Every block begins with its own number, so a block read from the wrong
// place cannot look right; the rest depends on seed and offset.
int MakeImage(const char* path, long blocks, long blockLength, int seed)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr || blocks <= 0 || blockLength < 8) {
        std::fprintf(stderr, "cannot make %s\n", path);
        return 1;
    }
    std::vector<uint8_t> block(static_cast<size_t>(blockLength));
    for (long b = 0; b < blocks; ++b) {
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(
                (i * 131 + static_cast<size_t>(b) * 7 + static_cast<size_t>(seed) * 29) >> 1);
        std::memcpy(block.data(), &b, sizeof(b));
        std::fwrite(block.data(), 1, block.size(), file);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

uint8_t SenseKey(const CScsiDisk& disk)
{
    return disk.m_srb != nullptr ? disk.m_srb->SenseArea[2] & 0x0F : 0;
}

// READ CAPACITY; a unit attention (a reset or a new medium) is reported and
// the command repeated, as a careful caller does.
uint8_t ReadCapacity(CScsiDisk& disk, int index)
{
    uint8_t status = disk.ReadCapacity();
    for (int retry = 0; retry < 3 && status == SS_ERR && SenseKey(disk) == kUnitAttention;
         ++retry) {
        std::printf("UNIT-ATTENTION %d SENSE %04x\n", index, disk.m_lastSense);
        status = disk.ReadCapacity();
    }
    return status;
}

// Reads the whole device into a file, 32768 bytes per command at most.
bool ReadWhole(CScsiDisk& disk, uint32_t blocks, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const uint32_t perCommand = CAspiBus::kMaxTransfer / static_cast<uint32_t>(disk.m_blockSize);
    bool good = true;
    for (uint32_t lba = 0; good && lba < blocks; lba += perCommand) {
        const uint32_t count = blocks - lba < perCommand ? blocks - lba : perCommand;
        good = disk.ReadBlocks(static_cast<int32_t>(lba), static_cast<int32_t>(count)) == SS_COMP &&
               std::fwrite(disk.m_transferBuffer, 1, disk.m_transferLength, file) ==
                   disk.m_transferLength;
    }
    return std::fclose(file) == 0 && good;
}

// A WRITE(10) of one block, sent as the bus sends any command.
uint8_t TryWrite(CScsiDisk& disk, int index)
{
    disk.m_transferLength = static_cast<uint32_t>(disk.m_blockSize);
    SRB_ExecSCSICmd* request = disk.PrepareCommand(static_cast<uint8_t>(disk.GetHostAdapter()),
                                                   kDataIn, static_cast<uint8_t>(disk.GetTarget()),
                                                   static_cast<uint8_t>(disk.GetLun()), kWrite10);
    if (request == nullptr)
        return 255;
    request->CDBByte[8] = 1;
    std::memset(disk.m_transferBuffer, 0xA5, disk.m_transferLength);
    const uint8_t status = disk.ExecuteCommand();
    std::printf("WRITE %d STATUS %d KEY %d SENSE %04x\n", index, status, SenseKey(disk),
                disk.m_lastSense);
    return status;
}

int Probe(const std::string& folder)
{
    LogInit("guest probe");
    CScsiDisk disk;
    if (!disk.IsAspiLoaded()) {
        std::printf("NO-PROVIDER\n");
        return 1;
    }
    const int adapters = disk.GetHostAdapterCount();
    std::printf("ADAPTERS %d\n", adapters);
    for (int a = 0; a < adapters; ++a)
        std::printf("ADAPTER %d TARGETS %d\n", a, disk.GetMaxTargets(a));
    std::printf("SCAN-END %d\n", disk.ScanDevices());

    const int count = disk.GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        disk.SelectDevice(i);
        char vendor[9] = {};
        char product[17] = {};
        disk.GetVendorId(vendor);
        disk.GetProductId(product);
        const uint8_t* inquiry = disk.m_devices->GetInquiryData();
        std::printf("DEVICE %d %d:%d:%d TYPE %d VENDOR \"%s\" PRODUCT \"%s\"\n", i,
                    disk.GetHostAdapter(), disk.GetTarget(), disk.GetLun(), inquiry[0] & 0x1F,
                    vendor, product);
    }
    for (int i = 0; i < count; ++i) {
        disk.SelectDevice(i);
        if (ReadCapacity(disk, i) != SS_COMP) {
            std::printf("CAPACITY %d FAILED %d SENSE %04x\n", i, disk.m_lastStatus,
                        disk.m_lastSense);
            continue;
        }
        const uint32_t lastBlock = BigEndian32(disk.m_transferBuffer);
        std::printf("CAPACITY %d BLOCK %d LAST %u\n", i, disk.m_blockSize, lastBlock);

        const std::string data = folder + "/device" + std::to_string(i) + ".bin";
        std::printf("DATA %d %s %s\n", i, ReadWhole(disk, lastBlock + 1, data) ? "READ" : "FAILED",
                    data.c_str());

        const uint8_t past = disk.ReadBlocks(static_cast<int32_t>(lastBlock + 1), 1);
        std::printf("PASTEND %d STATUS %d KEY %d SENSE %04x TEXT \"%s\"\n", i, past, SenseKey(disk),
                    disk.m_lastSense, disk.GetSenseText());
        TryWrite(disk, i);
    }
    std::printf("PROBE-END\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Lines go out as they are made, so a guest that dies midway still tells.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 6 && std::strcmp(argv[1], "make-image") == 0)
        return MakeImage(argv[2], std::atol(argv[3]), std::atol(argv[4]), std::atoi(argv[5]));
    if (argc == 3 && std::strcmp(argv[1], "probe") == 0)
        return Probe(argv[2]);
    std::fprintf(stderr, "usage: %s make-image PATH BLOCKS BLOCK_LENGTH SEED | probe OUT_FOLDER\n",
                 argv[0]);
    return 2;
}
