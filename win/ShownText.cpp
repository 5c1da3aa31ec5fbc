/*
 * Turns presenter text into wide characters, as UTF-8 when the whole text is valid and otherwise
 * byte for byte.
 */
#include "win/ShownText.h"

#include "win/NativeWindows.h"

std::wstring WideFromShown(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length > 0) {
        std::wstring wide(static_cast<size_t>(length), L'\0');
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(),
                              length);
        return wide;
    }
    // An invalid sequence makes the sizing call return 0, so a lone byte 0xE9 ends up here as
    // U+00E9.
    std::wstring latin;
    latin.reserve(text.size());
    for (unsigned char c : text)
        latin.push_back(static_cast<wchar_t>(c));
    return latin;
}
