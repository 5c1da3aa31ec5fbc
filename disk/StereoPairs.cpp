// Stereo pairs: two samples of a volume whose 12-character names share the
// first 10 characters and end in "-L" and "-R". The searches only walk the
// file list; they read nothing from the disk.
#include "disk/AkaiDisk.h"

#include <cstring>

#include "disk/AkaiLayout.h"

namespace {

constexpr int kPrefixLength = static_cast<int>(akai::kPairNameLength);

bool HasFullLength(const char* name)
{
    return name && std::strlen(name) == akai::kNameLength;
}

bool EndsWith(const char* name, char channel)
{
    return name[akai::kPairNameLength] == '-' && name[akai::kPairNameLength + 1] == channel;
}

}  // namespace

int CAkaiDisk::MatchesNamePrefix(const char* characters, int count) const
{
    const char* name = m_files.GetName();
    // A name holds 12 characters and its zero: a longer prefix cannot match
    // without reading past it.
    if (!name || count < 0 || count > static_cast<int>(akai::kNameLength) + 1)
        return 0;
    return std::memcmp(name, characters, static_cast<size_t>(count)) == 0 ? 1 : 0;
}

int CAkaiDisk::FindSampleByPrefix(const char* characters, int count, int start)
{
    if (count > static_cast<int>(akai::kNameLength))
        count = akai::kNameLength;
    if (count < 1)
        count = 1;
    if (!m_files.Select(start))
        return 0;
    for (;;) {
        if (MatchesNamePrefix(characters, count) && m_files.IsSample())
            return 1;
        if (!m_files.Select(m_files.GetIndex() + 1))
            return 0;
    }
}

// Puts the cursor on the first sample (from index 0) whose 12-character name
// shares the current name's first 10 characters and ends in "-<channel>".
static int FindPartner(CAkaiDisk& disk, const char* prefix, char channel)
{
    int index = 0;
    while (disk.FindSampleByPrefix(prefix, kPrefixLength, index)) {
        const char* found = disk.m_files.GetName();
        if (HasFullLength(found) && EndsWith(found, channel))
            return 1;
        index = disk.m_files.GetIndex() + 1;
    }
    return 0;
}

// Moves the cursor to the half of the current sample's pair that carries the
// suffix ('L' or 'R'); 1 when it stands there, else 0 with the cursor kept.
static int SelectHalf(CAkaiDisk& disk, char suffix)
{
    const int32_t remembered = disk.m_files.GetIndex();
    if (remembered < 0)
        return 0;
    const char* name = disk.m_files.GetName();
    if (!HasFullLength(name))
        return 0;
    if (EndsWith(name, suffix))
        return 1;
    // A sample that is not a right channel is its own left channel.
    if (suffix == 'L' && !EndsWith(name, 'R'))
        return 1;
    char prefix[kPrefixLength];
    std::memcpy(prefix, name, kPrefixLength);
    if (FindPartner(disk, prefix, suffix))
        return 1;
    disk.m_files.Select(remembered);
    return 0;
}

int CAkaiDisk::SelectLeftChannel()
{
    return SelectHalf(*this, 'L');
}

int CAkaiDisk::SelectRightChannel()
{
    return SelectHalf(*this, 'R');
}

int CAkaiDisk::IsStereoSample()
{
    const int32_t remembered = m_files.GetIndex();
    if (remembered < 0)
        return 0;
    const int result = SelectLeftChannel() && SelectRightChannel();
    m_files.Select(remembered);
    return result;
}
