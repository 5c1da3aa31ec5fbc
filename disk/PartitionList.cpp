#include "disk/PartitionList.h"

#include <new>

struct CPartitionList::Entry {
    char name[2];
    int32_t startBlock;
    std::unique_ptr<Entry> next;
    Entry* prev;
};

CPartitionList::CPartitionList() = default;

CPartitionList::~CPartitionList()
{
    Clear();
}

int CPartitionList::Clear()
{
    if (!m_head)
        return 0;
    // Unlink one by one so a long list never recurses through the owners.
    while (m_head)
        m_head = std::move(m_head->next);
    m_tail = nullptr;
    m_cursor = nullptr;
    m_nextName[0] = 'a';
    return 1;
}

int CPartitionList::Add(int32_t startBlock)
{
    std::unique_ptr<Entry> entry(new (std::nothrow) Entry{});
    if (!entry)
        return 0;
    entry->name[0] = m_nextName[0];
    entry->name[1] = '\0';
    entry->startBlock = startBlock;
    entry->prev = m_tail;
    Entry* added = entry.get();
    if (m_tail)
        m_tail->next = std::move(entry);
    else
        m_head = std::move(entry);
    m_tail = added;
    m_cursor = added;
    ++m_nextName[0];
    return 1;
}

int CPartitionList::Select(int32_t index)
{
    if (!m_head)
        return 0;
    m_cursor = m_head.get();
    while (m_cursor->next && index > 0) {
        m_cursor = m_cursor->next.get();
        --index;
    }
    return index <= 0 ? 1 : 0;
}

const char* CPartitionList::GetName() const
{
    return m_cursor ? m_cursor->name : nullptr;
}

int32_t CPartitionList::GetStartBlock() const
{
    return m_cursor ? m_cursor->startBlock : 0;
}
