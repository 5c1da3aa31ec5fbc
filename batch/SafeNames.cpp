#include "batch/SafeNames.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace batch {

namespace {

constexpr std::string_view kUnnamed = "unnamed";

std::string Lower(std::string_view text)
{
    std::string lower;
    std::transform(text.begin(), text.end(), std::back_inserter(lower), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

bool IsUnsafeCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F)
        return true;
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// Where a name's stem ends when that stem is one that Windows keeps for a
// device ("CON", "AUX", "LPT1", ...), else npos. Windows takes the stem as
// the part before the first dot, without the blanks that end it, and in any
// case: "nul.kick" and "NUL .KICK" name the device as "NUL" does. Blanks
// before the stem are passed over as well, to be safe wherever a system
// ignores them.
size_t EndOfReservedStem(std::string_view name)
{
    const size_t start = std::min(name.find_first_not_of(' '), name.size());
    size_t end = std::min(name.find('.'), name.size());
    while (end > start && name[end - 1] == ' ')
        --end;
    if (end <= start)
        return std::string_view::npos;
    const std::string stem = Lower(name.substr(start, end - start));
    static constexpr std::string_view kFixed[] = {"con", "prn", "aux", "nul"};
    const bool fixed = std::find(std::begin(kFixed), std::end(kFixed), stem) != std::end(kFixed);
    const bool numbered = stem.size() == 4 &&
                          (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' &&
                          stem[3] <= '9';
    return fixed || numbered ? end : std::string_view::npos;
}

}  // namespace

std::string SafeName(std::string_view name)
{
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.remove_suffix(1);
    // A sampler pads a name to its 12 characters with blanks, often inside
    // it ("PAD       -L"): a run of blanks between characters is one blank in
    // a file name. Leading blanks stay, as the name has them.
    const size_t first = std::min(name.find_first_not_of(' '), name.size());
    std::string safe(name.substr(0, first));
    for (const char c : name.substr(first)) {
        if (c != ' ' || safe.back() != ' ')
            safe += c;
    }
    std::replace_if(safe.begin(), safe.end(), IsUnsafeCharacter, '_');
    // The stem itself changes, so the name is no device's on any system and
    // the tree is the same everywhere: "NUL.KICK" is "NUL_.KICK".
    const size_t stemEnd = EndOfReservedStem(safe);
    if (stemEnd != std::string_view::npos)
        safe.insert(stemEnd, 1, '_');
    return safe;
}

std::string FolderNames::Claim(std::string_view name, std::string_view extension)
{
    std::string base = SafeName(name);
    if (base.empty())
        base = kUnnamed;
    std::string candidate = base + std::string(extension);
    for (int n = 2; m_taken.count(Lower(candidate)) != 0; ++n)
        candidate = base + " (" + std::to_string(n) + ")" + std::string(extension);
    m_taken.insert(Lower(candidate));
    return candidate;
}

}  // namespace batch
