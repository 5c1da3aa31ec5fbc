/*
 * Holds the two dialogs' layouts as constant tables that live for the whole program. Each
 * DialogTemplate views its control array through a span, and the two accessors hand out references
 * to these statics. FindControl searches a template's controls in table order by id. Every label
 * shares IDC_STATIC, so a lookup for that id returns only the first such row: the "Partitions"
 * label in the browser, the icon in the About box.
 */
#include "res/DialogTemplates.h"

#include "res/ResourceIds.h"

namespace {

// Rows are {id, kind, caption, x, y, width, height} in dialog units. Example: Close spans x 355 to
// 405, which is the dialog width 412 less the same 7-unit margin the left column starts at.
constexpr ControlTemplate kBrowserControls[] = {
    {IDOK, ControlKind::DefaultPushButton, "Close", 355, 174, 50, 14},
    {IDC_PARTITIONS, ControlKind::ListBox, "", 7, 42, 42, 110},
    {IDC_STATIC, ControlKind::Label, "Partitions", 7, 33, 30, 8},
    {IDC_DEVICE, ControlKind::DropDownCombo, "", 7, 15, 120, 68},
    {IDC_STATIC, ControlKind::Label, "Device", 7, 7, 28, 8},
    {IDC_VOLUMES, ControlKind::ListBox, "", 58, 42, 111, 110},
    {IDC_STATIC, ControlKind::Label, "Volumes", 58, 33, 28, 8},
    {IDC_FILES, ControlKind::ListBox, "", 178, 41, 114, 111},
    {IDC_STATIC, ControlKind::Label, "Programs / samples", 178, 33, 63, 8},
    {IDC_INFO, ControlKind::ListBox, "", 301, 41, 104, 112},
    {IDC_STATIC, ControlKind::Label, "Information", 301, 33, 36, 8},
    {IDC_MESSAGE, ControlKind::SunkenText, "", 43, 158, 362, 10},
    {IDC_STATIC, ControlKind::Label, "Message:", 7, 158, 32, 8},
    {IDC_RELOAD, ControlKind::PushButton, "Reload", 133, 14, 50, 14},
    {IDC_SAVE_SAMPLE, ControlKind::PushButton, "Save sample", 190, 14, 50, 14},
    {IDC_AKAI_TYPE, ControlKind::Text, "", 369, 18, 36, 9},
    {IDC_STATIC, ControlKind::Label, "Akai type:", 334, 18, 32, 8},
};

// The OK button ends at 178 + 50 = 228, again 7 units inside the 235-unit width.
constexpr ControlTemplate kAboutControls[] = {
    {IDC_STATIC, ControlKind::Icon, "", 11, 17, 20, 20},
    {IDC_STATIC, ControlKind::Label, "Quillaxon Version 1.0", 40, 10, 119, 8},
    {IDOK, ControlKind::DefaultPushButton, "OK", 178, 7, 50, 14},
};

// The span is built from the array, so its size is the row count, 17.
constexpr DialogTemplate kBrowserDialog{
    IDD_BROWSER_DIALOG, "Quillaxon", 412, 195, "MS Sans Serif", 8, kBrowserControls};

constexpr DialogTemplate kAboutDialog{IDD_ABOUTBOX,  "About Quillaxon", 235, 55, "MS Sans Serif", 8,
                                      kAboutControls};

}  // namespace

const DialogTemplate& BrowserDialogTemplate()
{
    return kBrowserDialog;
}

const DialogTemplate& AboutDialogTemplate()
{
    return kAboutDialog;
}

// Linear scan; a duplicate id yields its first row, and an id not in the table yields nullptr.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id)
{
    for (const ControlTemplate& control : dialog.controls) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}
