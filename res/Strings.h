// The string table.
#pragma once

#include "res/ResourceIds.h"

// The text of a string resource, or an empty text when there is none.
inline const char* LoadResourceString(int id)
{
    switch (id) {
    case IDS_ABOUTBOX:
        return "&About Quillaxon...";
    default:
        return "";
    }
}
