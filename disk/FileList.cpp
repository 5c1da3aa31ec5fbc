/*
 * Keeps the current volume's directory entries behind a cursor. Add copies a name, type, size and
 * start block into a new entry, Select moves the cursor, and each getter reads the entry under the
 * cursor, answering null, 0 or -1 when there is none. The destructor clears the list.
 */
#include "disk/FileList.h"

#include <cstring>

CFileList::CFileList() = default;

CFileList::~CFileList()
{
    Clear();
}

int CFileList::Clear()
{
    return m_entries.Clear();
}

int CFileList::Add(const char* name, uint8_t type, int32_t startBlock, int32_t size)
{
    Fields* entry = m_entries.Append();
    if (!entry)
        return 0;
    // Exactly kNameLength bytes are copied whatever name holds, so the caller must pass at least
    // that many; the added zero makes GetName a C string.
    std::memcpy(entry->name, name, akai::kNameLength);
    entry->name[akai::kNameLength] = '\0';
    entry->type = type;
    entry->size = size;
    entry->startBlock = startBlock;
    return 1;
}

int CFileList::Select(int32_t index)
{
    return m_entries.Select(index);
}

const char* CFileList::GetName() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->name : nullptr;
}

int32_t CFileList::GetStartBlock() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->startBlock : 0;
}

int32_t CFileList::GetIndex() const
{
    return m_entries.CurrentIndex();
}

int32_t CFileList::GetSize() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->size : 0;
}

uint8_t CFileList::GetType() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->type : 0;
}

int CFileList::HasType(int type) const
{
    const Fields* entry = m_entries.Current();
    // Only the low byte of type is compared, so 0x173 matches an entry of type 0x73; an empty list
    // answers 0.
    return entry && entry->type == static_cast<uint8_t>(type & 0xFF) ? 1 : 0;
}

int CFileList::IsSample() const
{
    // Both the S1000 (0x73) and the S3000 (0xF3) sample bytes count; a program byte (0x70 or 0xF0)
    // answers 0.
    return HasType(kSample) || HasType(kSampleAlt) ? 1 : 0;
}
