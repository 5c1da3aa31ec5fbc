// The partitions of the disk, in table order, with a cursor. Partitions are
// named "a", "b", ... in the order they are added.
#pragma once

#include <cstdint>

#include "disk/CursorList.h"

class CPartitionList {
public:
    CPartitionList();
    virtual ~CPartitionList();
    CPartitionList(const CPartitionList&) = delete;
    CPartitionList& operator=(const CPartitionList&) = delete;

    // Frees every entry and restarts the names at "a". 0 when already empty.
    int Clear();
    // Appends a partition named m_nextName and makes it the cursor.
    int Add(int32_t startBlock);
    // Cursor to the entry of that index (index <= 0: the first). 1 when the
    // cursor stands on that index; 0 when the list ended first or is empty.
    int Select(int32_t index);
    // The cursor entry's name, or null when empty.
    const char* GetName() const;
    // The cursor entry's first device block, or 0 when empty.
    int32_t GetStartBlock() const;

private:
    struct Fields {
        char name[2];
        int32_t startBlock;
    };
    CCursorList<Fields> m_entries;
    char m_nextName[2] = {'a', '\0'};
};
