// Dialogs built in memory: a dialog's frame and items, written out as the
// system's DLGTEMPLATE so that CreateDialogIndirectParamW and
// DialogBoxIndirectParamW make the window and its native controls, without a
// compiled resource script. The program's own dialog tables (res/) map onto
// it one item per control.
#pragma once

#include "win/NativeWindows.h"

#include <cstdint>
#include <string>
#include <vector>

#include "res/DialogTemplates.h"

// The predefined control classes, by the atoms a template may name them with.
enum class ItemClass : uint16_t {
    Button = 0x0080,
    Edit = 0x0081,
    Static = 0x0082,
    ListBox = 0x0083,
    ScrollBar = 0x0084,
    ComboBox = 0x0085,
};

struct DialogItem {
    int id = 0;
    ItemClass itemClass = ItemClass::Static;
    // A registered class by name (e.g. the progress bar's) in place of the
    // atom, when not empty.
    std::wstring className;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring caption;
    // In dialog units.
    int x = 0, y = 0, width = 0, height = 0;
};

struct DialogFrame {
    std::wstring caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    int width = 0, height = 0;  // dialog units
    std::wstring fontName;
    int fontPointSize = 8;
};

// The template's words, DWORD-aligned as the system reads them (the vector's
// storage is). The font is set (DS_SETFONT) when the frame names one.
std::vector<uint16_t> BuildDialogTemplate(const DialogFrame& frame,
                                          const std::vector<DialogItem>& items);

// A program dialog's controls as items. Labels and icons have no id of their
// own in the tables; they get kUnnamedItemBase plus their place in the table,
// so that each can still be found and placed.
constexpr int kUnnamedItemBase = 0x7000;
std::vector<DialogItem> ItemsOfDialog(const DialogTemplate& dialog);
DialogFrame FrameOfDialog(const DialogTemplate& dialog, DWORD style);
// The id ItemsOfDialog gives the label with that caption, or 0 when the table
// has none.
int LabelId(const DialogTemplate& dialog, const char* caption);
