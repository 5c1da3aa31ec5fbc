// The dialogs as tables of controls in dialog units, in template order. The
// window maps them to pixels from its font's average character size.
#pragma once

#include <span>

enum class ControlKind {
    DefaultPushButton,
    PushButton,
    ListBox,        // single selection, not sorted, vertical scroll bar, border
    DropDownCombo,  // drop-down with an edit field
    Label,          // left-aligned static text
    SunkenText,     // static text with a sunken edge
    Text,           // static text set by the program
    Icon,           // the application icon
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* caption;
    int x, y, width, height;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    const char* fontName;
    int fontPointSize;
    std::span<const ControlTemplate> controls;
};

// The main window, dialog 102.
const DialogTemplate& BrowserDialogTemplate();
// The About box, dialog 100.
const DialogTemplate& AboutDialogTemplate();
// The control of a template with that id, or null.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id);
