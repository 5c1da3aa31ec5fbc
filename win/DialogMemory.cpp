/*
 * Turns the program's dialog tables into the word stream that the system's in-memory dialog
 * functions read. ItemsOfDialog and FrameOfDialog map a table onto items and a frame, and
 * BuildDialogTemplate writes them out through TemplateWriter, which collects 16-bit words. Labels
 * and icons are given ids from their place in the table. LabelId finds a label's id by using the
 * same numbering.
 */
#include "win/DialogMemory.h"

#include "res/ResourceIds.h"
#include "win/ShownText.h"

namespace {

class TemplateWriter {
public:
    // The template is a sequence of 16-bit words. A DWORD is written low word first, which is the
    // order the system reads it in.
    void Word(uint16_t value) { m_words.push_back(value); }
    void Dword(DWORD value)
    {
        Word(static_cast<uint16_t>(value & 0xFFFF));
        Word(static_cast<uint16_t>(value >> 16));
    }
    // The value goes through int16_t, so a negative coordinate keeps its sign: -1 becomes 0xFFFF.
    void Short(int value) { Word(static_cast<uint16_t>(static_cast<int16_t>(value))); }
    // Each wchar_t becomes one word, then a zero ends the string. This relies on wchar_t being 16
    // bits, as it is on Windows.
    void Text(const std::wstring& text)
    {
        for (wchar_t c : text)
            Word(static_cast<uint16_t>(c));
        Word(0);
    }
    // Items start on a DWORD boundary.
    void Align()
    {
        // An even word count puts the next item on a 4-byte offset. That is only a true DWORD
        // boundary because the vector's storage begins on one.
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    std::vector<uint16_t> Take() { return std::move(m_words); }

private:
    std::vector<uint16_t> m_words;
};

DWORD StyleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::DefaultPushButton:
        return BS_DEFPUSHBUTTON | WS_TABSTOP;
    case ControlKind::PushButton:
        return BS_PUSHBUTTON | WS_TABSTOP;
    case ControlKind::ListBox:
        return LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    case ControlKind::DropDownCombo:
        return CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
    case ControlKind::Label:
        return SS_LEFT;
    case ControlKind::SunkenText:
        // Long messages are shortened with an ellipsis rather than cut.
        return SS_LEFT | SS_SUNKEN | SS_NOPREFIX | SS_PATHELLIPSIS | SS_NOTIFY;
    case ControlKind::Text:
        return SS_LEFT | SS_NOPREFIX;
    case ControlKind::Icon:
        return SS_ICON;
    }
    // Reached only for a value outside the listed kinds, which then gets no style bits.
    return 0;
}

ItemClass ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton:
        return ItemClass::Button;
    case ControlKind::ListBox:
        return ItemClass::ListBox;
    case ControlKind::DropDownCombo:
        return ItemClass::ComboBox;
    default:
        // Label, SunkenText, Text and Icon all become static controls.
        return ItemClass::Static;
    }
}

}  // namespace

std::vector<uint16_t> BuildDialogTemplate(const DialogFrame& frame,
                                          const std::vector<DialogItem>& items)
{
    TemplateWriter out;
    DWORD style = frame.style;
    // DS_SETFONT tells the system that a point size and face name follow the caption. The same
    // test below writes them, so the flag and the data stay in step.
    if (!frame.fontName.empty())
        style |= DS_SETFONT;
    out.Dword(style);
    out.Dword(frame.exStyle);
    // The item count goes in the header, so it must equal the number of items written below.
    out.Word(static_cast<uint16_t>(items.size()));
    out.Short(0);
    out.Short(0);
    out.Short(frame.width);
    out.Short(frame.height);
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(frame.caption);
    if (!frame.fontName.empty()) {
        out.Word(static_cast<uint16_t>(frame.fontPointSize));
        out.Text(frame.fontName);
    }
    for (const DialogItem& item : items) {
        out.Align();
        // Every item is made a visible child, whatever style the caller gave it.
        out.Dword(item.style | WS_CHILD | WS_VISIBLE);
        out.Dword(item.exStyle);
        out.Short(item.x);
        out.Short(item.y);
        out.Short(item.width);
        out.Short(item.height);
        out.Word(static_cast<uint16_t>(item.id));
        if (item.className.empty()) {
            // 0xFFFF means that a predefined class atom follows in place of a class name string.
            out.Word(0xFFFF);
            out.Word(static_cast<uint16_t>(item.itemClass));
        } else {
            out.Text(item.className);
        }
        out.Text(item.caption);
        out.Word(0);  // no creation data
    }
    return out.Take();
}

std::vector<DialogItem> ItemsOfDialog(const DialogTemplate& dialog)
{
    std::vector<DialogItem> items;
    int place = 0;
    for (const ControlTemplate& control : dialog.controls) {
        DialogItem item;
        // The numbering uses every control's place in the table, not just the unnamed ones. An
        // unnamed label third in the table (place 2) gets kUnnamedItemBase + 2, whatever precedes
        // it.
        item.id = control.id == IDC_STATIC ? kUnnamedItemBase + place : control.id;
        item.itemClass = ClassOf(control.kind);
        item.style = StyleOf(control.kind);
        item.caption = WideFromShown(control.caption);
        item.x = control.x;
        item.y = control.y;
        item.width = control.width;
        item.height = control.height;
        items.push_back(std::move(item));
        ++place;
    }
    return items;
}

// The caller chooses the style. BuildDialogTemplate later adds DS_SETFONT when fontName is not
// empty.
DialogFrame FrameOfDialog(const DialogTemplate& dialog, DWORD style)
{
    DialogFrame frame;
    frame.caption = WideFromShown(dialog.caption);
    frame.style = style;
    frame.width = dialog.width;
    frame.height = dialog.height;
    frame.fontName = WideFromShown(dialog.fontName);
    frame.fontPointSize = dialog.fontPointSize;
    return frame;
}

// Repeats ItemsOfDialog's numbering so that the ids agree. It returns the first Label whose
// caption matches, and compares text, not pointers.
int LabelId(const DialogTemplate& dialog, const char* caption)
{
    int place = 0;
    for (const ControlTemplate& control : dialog.controls) {
        if (control.kind == ControlKind::Label && std::string(control.caption) == caption)
            return control.id == IDC_STATIC ? kUnnamedItemBase + place : control.id;
        ++place;
    }
    return 0;
}
