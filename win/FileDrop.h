// Files handed between programs as CF_HDROP: the block a drop carries, the
// paths read back out of one, and a data object that offers such a block to
// a drag out of the window.
#pragma once

#include "win/NativeWindows.h"

#include <string>
#include <vector>

struct IDataObject;
struct IDropSource;

// A movable global block of DROPFILES and the wide paths; null when no
// memory.
HGLOBAL MakeDropFiles(const std::vector<std::wstring>& paths);
// The paths a drop names.
std::vector<std::wstring> DroppedFiles(HDROP drop);
// A data object that offers the paths as CF_HDROP; its count starts at 1.
IDataObject* MakeFileDataObject(const std::vector<std::wstring>& paths);
// The drop source of a drag with the left button; its count starts at 1.
IDropSource* MakeDropSource();
