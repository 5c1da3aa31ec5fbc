// The system's headers for the window. The program's own names for dialog
// ids and system commands (res/, presenter/) have the system's values; they
// are declared before the system's headers define the same names as macros,
// so both spellings mean the same number afterwards. Every file of the
// window includes the system's headers through this one, first.
#pragma once

// clang-format off
#include "presenter/BrowserPresenter.h"
#include "res/ResourceIds.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on
