/*
 * Drives the browser window in tests with the messages a person's actions would cause. A selection
 * is set on the combo box or list, and then the parent gets the WM_COMMAND notification, because
 * setting a selection by message sends none on its own. SetUp clears the test settings key and
 * gives the provider back the image list it held at first. It then makes the preview and the
 * window built over it, and TearDown releases them window first. Readers return list and combo
 * texts as UTF-8, and free helpers compare file trees byte for byte.
 */
#include "tests/win/WindowDriver.h"

#include "win/NativeWindows.h"

#include <fstream>
#include <sstream>

#include "platform/ProviderImages.h"
#include "platform/TextWindows.h"
#include "presenter/ProviderImageList.h"
#include "tools/imagewriter/ImageBuilder.h"
#include "tools/make-demo/DemoDisk.h"

namespace {

// Registry key under the current user that holds the window's settings in tests; it is deleted
// before and after each test so that none carries over.
constexpr wchar_t kTestSettings[] = L"Software\\Quillaxon\\window-tests";

std::string WindowText(HWND window)
{
    const int length = ::GetWindowTextLengthW(window);
    // One more for the terminating null; the reported length may be larger than the text, so the
    // string is then cut at the first null.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(wcslen(text.c_str()));
    return Utf8FromWide(text);
}

// Sends what a control sends its parent on a change, with the control's handle as lParam.
void Notify(HWND window, int id, int code)
{
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, code),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

}  // namespace

// The demo image is device 0 and the samples image device 1; any other key fails the test and
// gives -1.
int DeviceOf(const std::string& key)
{
    if (key == kDemoKey)
        return 0;
    if (key == kSamplesKey)
        return 1;
    ADD_FAILURE() << "no image " << key;
    return -1;
}

std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    // The error_code overloads stop the walk instead of throwing; a folder that cannot be read
    // gives an empty map.
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        // Keys are relative paths with "/", such as "sub/tone.wav", and values are the file's
        // bytes.
        if (entry->is_regular_file())
            files[std::filesystem::relative(entry->path(), folder).generic_string()] =
                FileBytes(entry->path());
    }
    return files;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

testing::AssertionResult SameBytes(const std::string& written, const std::string& expected)
{
    if (written == expected)
        return testing::AssertionSuccess();
    // at counts the shared prefix: "abcx" against "abyz" stops at 2.
    size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << written.size() << " bytes against " << expected.size()
                                       << ", first different at byte " << at;
}

std::string WriteDemoImage(const std::string& folder, const std::string& name)
{
    imagewriter::DiskImage image;
    std::string error;
    if (!imagewriter::BuildImage(demo::DemoDisk(), image, &error))
        return {};
    const std::string path = folder + "/" + name;
    return image.WriteFile(path) ? path : std::string{};
}

void WindowTest::SetUp()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestSettings);
    // Each test starts from the images the program was given, whatever an
    // earlier test opened.
    static const std::string startImages = ImageListForProvider();
    // startImages is static, so it keeps the list from the first SetUp, before any test opened
    // other images.
    HandImageListToProvider(startImages);
    m_preview = std::make_unique<CSoundPreview>();
    m_window = std::make_unique<CBrowserWindow>(
        *m_preview, SplitPathList(ImageListForProvider().c_str()), kTestSettings);
    // A failed Create ends SetUp here, and the window is never shown.
    ASSERT_NE(m_window->Create(), nullptr);
    ::ShowWindow(Window(), SW_SHOWNOACTIVATE);
}

void WindowTest::TearDown()
{
    m_window.reset();
    m_preview.reset();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kTestSettings);
}

void WindowTest::ChooseDevice(const std::string& key)
{
    const int device = DeviceOf(key);
    HWND combo = Item(IDC_DEVICE);
    const int entries = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    // The search starts at entry 1, so entry 0 is never chosen by device.
    for (int entry = 1; entry < entries; ++entry) {
        if (::SendMessageW(combo, CB_GETITEMDATA, entry, 0) == device) {
            ChooseEntry(entry);
            return;
        }
    }
    ADD_FAILURE() << "no entry for " << key;
}

void WindowTest::ChooseEntry(int entry)
{
    ::SendMessageW(Item(IDC_DEVICE), CB_SETCURSEL, entry, 0);
    Notify(Window(), IDC_DEVICE, CBN_SELCHANGE);
}

void WindowTest::ChooseRow(int list, int row)
{
    ::SendMessageW(Item(list), LB_SETCURSEL, row, 0);
    Notify(Window(), list, LBN_SELCHANGE);
}

void WindowTest::SelectFiles(const std::vector<int>& rows)
{
    HWND list = Item(IDC_FILES);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    for (int row : rows) {
        ::SendMessageW(list, LB_SETSEL, TRUE, row);
        ::SendMessageW(list, LB_SETCARETINDEX, row, FALSE);
    }
    Notify(Window(), IDC_FILES, LBN_SELCHANGE);
}

int WindowTest::FileRow(const std::string& name)
{
    const Strings rows = Rows(IDC_FILES);
    for (size_t row = 0; row < rows.size(); ++row) {
        // The first row whose text starts with the name wins.
        if (rows[row].rfind(name, 0) == 0)
            return static_cast<int>(row);
    }
    ADD_FAILURE() << "no row " << name;
    return -1;
}

void WindowTest::Press(int id)
{
    ::SendMessageW(Item(id), BM_CLICK, 0, 0);
}

Strings WindowTest::Rows(int list) const
{
    Strings rows;
    HWND box = Item(list);
    const int count = static_cast<int>(::SendMessageW(box, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        const LRESULT length = ::SendMessageW(box, LB_GETTEXTLEN, row, 0);
        // A length of LB_ERR (-1) is clamped to 0, leaving room for the null alone.
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        ::SendMessageW(box, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        rows.push_back(Utf8FromWide(text));
    }
    return rows;
}

int WindowTest::CurrentRow(int list) const
{
    // In the multi-select files list LB_GETCURSEL does not give the current row, so the caret row
    // counts only while it is selected; otherwise the result is -1.
    if (list == IDC_FILES) {
        HWND box = Item(list);
        const LRESULT caret = ::SendMessageW(box, LB_GETCARETINDEX, 0, 0);
        return caret >= 0 && ::SendMessageW(box, LB_GETSEL, caret, 0) > 0 ? static_cast<int>(caret)
                                                                          : -1;
    }
    return static_cast<int>(::SendMessageW(Item(list), LB_GETCURSEL, 0, 0));
}

Strings WindowTest::DeviceEntries() const
{
    Strings entries;
    HWND combo = Item(IDC_DEVICE);
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int entry = 0; entry < count; ++entry) {
        const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, entry, 0);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        entries.push_back(Utf8FromWide(text));
    }
    return entries;
}

int WindowTest::CurrentEntry() const
{
    return static_cast<int>(::SendMessageW(Item(IDC_DEVICE), CB_GETCURSEL, 0, 0));
}

std::string WindowTest::Text(int id) const
{
    return WindowText(Item(id));
}
