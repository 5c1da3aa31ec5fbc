/*
 * Partitions in table order behind a cursor, each named by the one letter m_nextName holds when
 * Add appends it.
 */
#include "disk/PartitionList.h"

CPartitionList::CPartitionList() = default;

CPartitionList::~CPartitionList()
{
    Clear();
}

int CPartitionList::Clear()
{
    if (!m_entries.Clear())
        return 0;
    // Names restart only when the entries were freed, so the next Add is named "a" again.
    m_nextName[0] = 'a';
    return 1;
}

int CPartitionList::Add(int32_t startBlock)
{
    Fields* entry = m_entries.Append();
    if (!entry)
        return 0;
    entry->name[0] = m_nextName[0];
    entry->name[1] = '\0';
    entry->startBlock = startBlock;
    // The letter after the one just used, so the third partition added is "c".
    ++m_nextName[0];
    return 1;
}

int CPartitionList::Select(int32_t index)
{
    return m_entries.Select(index);
}

const char* CPartitionList::GetName() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->name : nullptr;
}

int32_t CPartitionList::GetStartBlock() const
{
    const Fields* entry = m_entries.Current();
    return entry ? entry->startBlock : 0;
}
