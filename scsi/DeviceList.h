// The devices a scan found, in scan order, with a cursor that is the current
// device of the whole system.
#pragma once

#include <cstdint>
#include <memory>

class CDeviceList {
public:
    CDeviceList();
    virtual ~CDeviceList();
    CDeviceList(const CDeviceList&) = delete;
    CDeviceList& operator=(const CDeviceList&) = delete;

    // Appends a device and makes it the cursor; copies 36 bytes of INQUIRY
    // data when inquiry is not null. 1, or 0 when no entry can be allocated.
    int Add(int32_t adapter, int32_t target, int32_t lun, const uint8_t* inquiry);
    // Moves the cursor to the entry of that index (index <= 0: the first).
    // 1 when all steps were made; 0 when the list ended first (cursor on the
    // last entry) or is empty (cursor unchanged).
    int Select(int32_t index);
    int GetCount() const;
    // The cursor entry's 36 INQUIRY bytes, or null when the list is empty.
    const uint8_t* GetInquiryData() const;
    int32_t GetHostAdapter() const;  // -1 when empty
    int32_t GetTarget() const;       // -1 when empty
    int32_t GetLun() const;          // -1 when empty

    static constexpr int kInquiryBytes = 36;

private:
    struct Entry;
    std::unique_ptr<Entry> m_head;
    Entry* m_tail = nullptr;
    Entry* m_cursor = nullptr;
};
