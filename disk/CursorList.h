// The doubly linked list with a cursor behind the partition, volume and file
// lists: entries in the order they were added, each allocated on its own and
// owned by the list; the cursor is the only way to an entry's fields.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

template <typename Fields>
class CCursorList {
public:
    CCursorList() = default;
    ~CCursorList() { Clear(); }
    CCursorList(const CCursorList&) = delete;
    CCursorList& operator=(const CCursorList&) = delete;

    // Frees every entry. 1, or 0 when the list was empty already.
    int Clear()
    {
        if (!m_head)
            return 0;
        // Unlink one by one so a long list never recurses through the owners.
        while (m_head)
            m_head = std::move(m_head->next);
        m_tail = nullptr;
        m_cursor = nullptr;
        return 1;
    }

    // Appends an entry and makes it the cursor; its fields, or null when it
    // cannot be allocated (the list is then unchanged).
    Fields* Append()
    {
        std::unique_ptr<Entry> entry(new (std::nothrow) Entry{});
        if (!entry)
            return nullptr;
        entry->prev = m_tail;
        Entry* added = entry.get();
        if (m_tail)
            m_tail->next = std::move(entry);
        else
            m_head = std::move(entry);
        m_tail = added;
        m_cursor = added;
        return &added->fields;
    }

    // Cursor to the entry of that index (index <= 0: the first). 1 when the
    // cursor stands on that index; 0 when the list ended first (the cursor is
    // then on the last entry) or is empty.
    int Select(int32_t index)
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

    // The cursor entry's fields, or null when the list is empty.
    const Fields* Current() const { return m_cursor ? &m_cursor->fields : nullptr; }

    // 0-based position of the cursor; -1 when the list is empty.
    int32_t CurrentIndex() const
    {
        if (!m_cursor)
            return -1;
        int32_t index = 0;
        for (const Entry* e = m_head.get(); e != m_cursor; e = e->next.get())
            ++index;
        return index;
    }

private:
    struct Entry {
        Fields fields;
        std::unique_ptr<Entry> next;
        Entry* prev = nullptr;
    };

    std::unique_ptr<Entry> m_head;
    Entry* m_tail = nullptr;
    Entry* m_cursor = nullptr;
};
