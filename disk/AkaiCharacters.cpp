// The sampler's character set: digits, space, capitals and four signs.
#include "disk/AkaiDisk.h"

char CAkaiDisk::AkaiCharToAscii(uint8_t code)
{
    if (code <= 9)
        return static_cast<char>('0' + code);
    if (code >= 11 && code <= 36)
        return static_cast<char>('A' + (code - 11));
    switch (code) {
    case 37:
        return '#';
    case 38:
        return '+';
    case 39:
        return '-';
    case 40:
        return '.';
    default:
        // 10 is the space; every code the sampler does not use shows as one,
        // so a converted name never holds a zero.
        return ' ';
    }
}

void CAkaiDisk::AkaiToAscii(const char* source, char* destination, int length)
{
    for (int i = 0; i < length; ++i)
        destination[i] = AkaiCharToAscii(static_cast<uint8_t>(source[i]));
}

void CAkaiDisk::AkaiToAscii(char* name, int length)
{
    AkaiToAscii(name, name, length);
}
