// The devices a scan found, doubly linked in scan order, with a cursor.
#include "scsi/DeviceList.h"

#include <cstring>
#include <new>

// The chain of next pointers owns every entry from the head on; prev is a plain back link.
struct CDeviceList::Entry {
    int32_t adapter = 0;
    int32_t target = 0;
    int32_t lun = 0;
    uint8_t inquiry[kInquiryBytes] = {};
    std::unique_ptr<Entry> next;
    Entry* prev = nullptr;
};

CDeviceList::CDeviceList() = default;

CDeviceList::~CDeviceList()
{
    // Unlink one entry at a time so a long list is not freed by deep recursion.
    while (m_head)
        m_head = std::move(m_head->next);
}

int CDeviceList::Add(int32_t adapter, int32_t target, int32_t lun, const uint8_t* inquiry)
{
    // On allocation failure the list, tail and cursor stay as they were.
    std::unique_ptr<Entry> entry(new (std::nothrow) Entry);
    if (!entry)
        return 0;
    entry->adapter = adapter;
    entry->target = target;
    entry->lun = lun;
    if (inquiry != nullptr)
        std::memcpy(entry->inquiry, inquiry, kInquiryBytes);

    // The raw pointer is taken first because moving entry empties it.
    Entry* added = entry.get();
    // A null tail means the list is empty, so the new entry becomes the head.
    if (m_tail == nullptr) {
        m_head = std::move(entry);
    } else {
        added->prev = m_tail;
        m_tail->next = std::move(entry);
    }
    m_tail = added;
    // After a scan the cursor therefore rests on the last device found.
    m_cursor = added;
    return 1;
}

// Example with 3 entries and index 5: the cursor reaches the third entry, finds no next entry on
// the third step, and 0 is returned.
int CDeviceList::Select(int32_t index)
{
    if (!m_head)
        return 0;
    m_cursor = m_head.get();
    for (int32_t step = 0; step < index; ++step) {
        if (!m_cursor->next)
            return 0;
        m_cursor = m_cursor->next.get();
    }
    return 1;
}

// Walks the whole chain on every call.
int CDeviceList::GetCount() const
{
    int count = 0;
    for (const Entry* entry = m_head.get(); entry != nullptr; entry = entry->next.get())
        ++count;
    return count;
}

const uint8_t* CDeviceList::GetInquiryData() const
{
    // Testing the head is enough, because Add sets the cursor whenever the list has an entry.
    return m_head ? m_cursor->inquiry : nullptr;
}

int32_t CDeviceList::GetHostAdapter() const
{
    return m_head ? m_cursor->adapter : -1;
}

int32_t CDeviceList::GetTarget() const
{
    return m_head ? m_cursor->target : -1;
}

int32_t CDeviceList::GetLun() const
{
    return m_head ? m_cursor->lun : -1;
}
