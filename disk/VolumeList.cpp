/*
 * Keeps each volume as a fixed record in a cursor list, and every getter reads the entry under the
 * cursor, so Add or Select decides what they return; with no current entry they give null or 0.
 */
#include "disk/VolumeList.h"

#include <cstring>

CVolumeList::CVolumeList() = default;

CVolumeList::~CVolumeList()
{
    Clear();
}

int CVolumeList::Clear()
{
    return m_entries.Clear();
}

int CVolumeList::Add(uint16_t type, int32_t startBlock, const char* name)
{
    Fields* entry = m_entries.Append();
    if (!entry)
        return 0;
    // Copies exactly kNameLength bytes rather than stopping at a zero, so name must have that many
    // readable bytes; the terminator written next makes GetName's result a C string.
    std::memcpy(entry->name, name, akai::kNameLength);
    entry->name[akai::kNameLength] = '\0';
    entry->type = type;
    entry->startBlock = startBlock;
    return 1;
}

int CVolumeList::Select(int32_t index)
{
    return m_entries.Select(index);
}

const char* CVolumeList::GetName() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->name : nullptr;
}

int32_t CVolumeList::GetStartBlock() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->startBlock : 0;
}

uint16_t CVolumeList::GetType() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->type : 0;
}

int32_t CVolumeList::GetIndex() const
{
    return m_entries.CurrentIndex();
}
