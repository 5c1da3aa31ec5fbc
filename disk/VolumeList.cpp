#include "disk/VolumeList.h"

#include <cstring>
#include <new>

struct CVolumeList::Entry {
    char name[13];
    uint16_t type;
    int32_t startBlock;
    std::unique_ptr<Entry> next;
    Entry* prev;
};

CVolumeList::CVolumeList() = default;

CVolumeList::~CVolumeList()
{
    Clear();
}

int CVolumeList::Clear()
{
    if (!m_head)
        return 0;
    while (m_head)
        m_head = std::move(m_head->next);
    m_tail = nullptr;
    m_cursor = nullptr;
    return 1;
}

int CVolumeList::Add(uint16_t type, int32_t startBlock, const char* name)
{
    std::unique_ptr<Entry> entry(new (std::nothrow) Entry{});
    if (!entry)
        return 0;
    std::memcpy(entry->name, name, 12);
    entry->name[12] = '\0';
    entry->type = type;
    entry->startBlock = startBlock;
    entry->prev = m_tail;
    Entry* added = entry.get();
    if (m_tail)
        m_tail->next = std::move(entry);
    else
        m_head = std::move(entry);
    m_tail = added;
    m_cursor = added;
    return 1;
}

int CVolumeList::Select(int32_t index)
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

const char* CVolumeList::GetName() const
{
    return m_cursor ? m_cursor->name : nullptr;
}

int32_t CVolumeList::GetStartBlock() const
{
    return m_cursor ? m_cursor->startBlock : 0;
}

uint16_t CVolumeList::GetType() const
{
    return m_cursor ? m_cursor->type : 0;
}

int32_t CVolumeList::GetIndex() const
{
    if (!m_cursor)
        return -1;
    int32_t index = 0;
    for (const Entry* e = m_head.get(); e != m_cursor; e = e->next.get())
        ++index;
    return index;
}
