// Program files: read whole, for the disk's tree to check and take apart.
#include "disk/AkaiDisk.h"

int CAkaiDisk::ReadProgramFile(std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (m_files.GetName() == nullptr || m_files.IsSample())
        return 0;
    const int32_t size = m_files.GetSize();
    if (size <= 0)
        return 1;
    int32_t block = 0;
    if (!UnitToBlock(m_files.GetStartBlock(), block))
        return 0;
    const uint32_t wanted = static_cast<uint32_t>(size);
    if (LoadArea(block, wanted) < wanted)
        return 0;
    bytes.assign(m_area.get(), m_area.get() + wanted);
    return 1;
}
