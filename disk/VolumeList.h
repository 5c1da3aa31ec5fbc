// The volumes of the current partition, in directory order, with a cursor.
#pragma once

#include <cstdint>

#include "disk/AkaiLayout.h"
#include "disk/CursorList.h"

class CVolumeList {
public:
    CVolumeList();
    virtual ~CVolumeList();
    CVolumeList(const CVolumeList&) = delete;
    CVolumeList& operator=(const CVolumeList&) = delete;

    // Frees every entry. 0 when already empty.
    int Clear();
    // Appends a volume (exactly 12 characters of name are copied) and makes it
    // the cursor. 1, or 0 when no entry can be allocated.
    int Add(uint16_t type, int32_t startBlock, const char* name);
    // Cursor to the entry of that index (index <= 0: the first). 1 when the
    // cursor stands on that index; 0 when the list ended first or is empty.
    int Select(int32_t index);
    // The cursor entry's name (12 characters and a zero), or null when empty.
    const char* GetName() const;
    // Position of the volume's file directory in 8 KB units; 0 when empty.
    int32_t GetStartBlock() const;
    // The volume type; 0 when empty.
    uint16_t GetType() const;
    // 0-based position of the cursor; -1 when empty.
    int32_t GetIndex() const;

private:
    struct Fields {
        char name[akai::kNameLength + 1];
        uint16_t type;
        int32_t startBlock;
    };
    CCursorList<Fields> m_entries;
};
