// The programs and samples of the current volume, in directory order, with a
// cursor.
#pragma once

#include <cstdint>

#include "disk/AkaiLayout.h"
#include "disk/CursorList.h"

class CFileList {
public:
    CFileList();
    virtual ~CFileList();
    CFileList(const CFileList&) = delete;
    CFileList& operator=(const CFileList&) = delete;

    // Frees every entry. 0 when already empty.
    int Clear();
    // Appends a file (exactly 12 characters of name are copied) and makes it
    // the cursor. 1, or 0 when no entry can be allocated.
    int Add(const char* name, uint8_t type, int32_t startBlock, int32_t size);
    // Cursor to the entry of that index (index <= 0: the first). 1 when the
    // cursor stands on that index; 0 when the list ended first or is empty.
    int Select(int32_t index);
    // The cursor entry's name (12 characters and a zero), or null when empty.
    const char* GetName() const;
    // Position of the file's first byte in 8 KB units; 0 when empty.
    int32_t GetStartBlock() const;
    // 0-based position of the cursor; -1 when empty.
    int32_t GetIndex() const;
    // The file's length in bytes; 0 when empty.
    int32_t GetSize() const;
    // The cursor entry's type byte; 0 when empty.
    uint8_t GetType() const;
    // 1 when the cursor entry's type byte equals the low 8 bits of type.
    int HasType(int type) const;
    // 1 for the sample types 0x73 and 0xF3.
    int IsSample() const;

    static constexpr uint8_t kProgram = 0x70;
    static constexpr uint8_t kSample = 0x73;
    static constexpr uint8_t kProgramAlt = 0xF0;
    static constexpr uint8_t kSampleAlt = 0xF3;

private:
    struct Fields {
        char name[akai::kNameLength + 1];
        uint8_t type;
        int32_t size;
        int32_t startBlock;
    };
    CCursorList<Fields> m_entries;
};
