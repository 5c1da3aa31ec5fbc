#include "disk/FileList.h"

#include <cstring>
#include <new>

struct CFileList::Entry {
    char name[13];
    uint8_t type;
    int32_t size;
    int32_t startBlock;
    std::unique_ptr<Entry> next;
    Entry* prev;
};

CFileList::CFileList() = default;

CFileList::~CFileList()
{
    Clear();
}

int CFileList::Clear()
{
    if (!m_head)
        return 0;
    while (m_head)
        m_head = std::move(m_head->next);
    m_tail = nullptr;
    m_cursor = nullptr;
    return 1;
}

int CFileList::Add(const char* name, uint8_t type, int32_t startBlock, int32_t size)
{
    std::unique_ptr<Entry> entry(new (std::nothrow) Entry{});
    if (!entry)
        return 0;
    std::memcpy(entry->name, name, 12);
    entry->name[12] = '\0';
    entry->type = type;
    entry->size = size;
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

int CFileList::Select(int32_t index)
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

const char* CFileList::GetName() const
{
    return m_cursor ? m_cursor->name : nullptr;
}

int32_t CFileList::GetStartBlock() const
{
    return m_cursor ? m_cursor->startBlock : 0;
}

int32_t CFileList::GetIndex() const
{
    if (!m_cursor)
        return -1;
    int32_t index = 0;
    for (const Entry* e = m_head.get(); e != m_cursor; e = e->next.get())
        ++index;
    return index;
}

int32_t CFileList::GetSize() const
{
    return m_cursor ? m_cursor->size : 0;
}

int CFileList::HasType(int type) const
{
    return m_cursor && m_cursor->type == static_cast<uint8_t>(type & 0xFF) ? 1 : 0;
}

int CFileList::IsSample() const
{
    return HasType(kSample) || HasType(kSampleAlt) ? 1 : 0;
}
