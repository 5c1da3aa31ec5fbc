/*
 * Moves file lists in and out of the CF_HDROP form. MakeDropFiles packs paths into a DROPFILES
 * block, and DroppedFiles reads them back from a drop. FileDataObject is a reference-counted COM
 * data object that builds a fresh block of its paths on each GetData. LeftButtonDropSource ends a
 * drag when the left button is released and cancels it on Escape. The two factory functions each
 * hand the caller the single starting reference, which the caller must Release.
 */
#include "win/FileDrop.h"

#include "win/NativeWindows.h"

#include <cstring>

HGLOBAL MakeDropFiles(const std::vector<std::wstring>& paths)
{
    // The paths, each ended by a zero, and one more zero after the last.
    size_t characters = 1;
    for (const std::wstring& path : paths)
        characters += path.size() + 1;
    const size_t size = sizeof(DROPFILES) + characters * sizeof(wchar_t);
    // GMEM_ZEROINIT leaves the header's unset fields and the final zero at zero, so they need no
    // writing.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr)
        return nullptr;
    auto* header = static_cast<DROPFILES*>(::GlobalLock(block));
    // If locking fails, the block is freed so that nothing leaks, and the call fails as if there
    // were no memory.
    if (header == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    // pFiles gives the offset from the header's start to the path list, which follows the header
    // directly. fWide marks the paths as wide characters.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        std::memcpy(text, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        text += path.size() + 1;
    }
    ::GlobalUnlock(block);
    // The block is unlocked and owned by the caller from here on.
    return block;
}

std::vector<std::wstring> DroppedFiles(HDROP drop)
{
    std::vector<std::wstring> paths;
    // An index of 0xFFFFFFFF asks for the number of files rather than for a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // A null buffer returns the length without its terminating zero, hence the extra character
        // in the buffer.
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        const UINT copied = ::DragQueryFileW(drop, i, path.data(), length + 1);
        // Trimming to the copied count drops the terminating zero. A query that copies nothing
        // leaves an empty string, which is skipped.
        path.resize(copied);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

namespace {

// The data object offers one format only, CF_HDROP in global memory. It owns a copy of the paths
// for as long as any reference remains.
class FileDataObject : public IDataObject {
public:
    explicit FileDataObject(std::vector<std::wstring> paths) : m_paths(std::move(paths)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is a plain increment, so the object is meant to be used on one thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_count;
        // Reaching zero deletes the object. The destructor is private, so Release is the only way
        // to delete it.
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (format == nullptr || medium == nullptr)
            return E_INVALIDARG;
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        // Each call builds a new block. With pUnkForRelease set to null, the receiver frees the
        // block itself when it releases the medium.
        HGLOBAL block = MakeDropFiles(m_paths);
        if (block == nullptr)
            return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        if (format == nullptr)
            return E_INVALIDARG;
        // The format must be CF_HDROP, the requested media must include global memory, and the
        // aspect must be content. lindex is not checked.
        return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) != 0 &&
                       format->dwAspect == DVASPECT_CONTENT
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out != nullptr)
            out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        // The one format listed here matches what QueryGetData accepts.
        FORMATETC offered{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return ::SHCreateStdEnumFmtEtc(1, &offered, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    virtual ~FileDataObject() = default;
    ULONG m_count = 1;
    std::vector<std::wstring> m_paths;
};

class LeftButtonDropSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropSource)) {
            *object = static_cast<IDropSource*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_count;
        if (left == 0)
            delete this;
        return left;
    }
    // Escape cancels the drag. Releasing the left button drops at the cursor. Anything else
    // continues the drag.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        if ((keys & MK_LBUTTON) == 0)
            return DRAGDROP_S_DROP;
        return S_OK;
    }
    // The system draws its usual drag cursors.
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    virtual ~LeftButtonDropSource() = default;
    ULONG m_count = 1;
};

}  // namespace

// The caller owns the object's single starting reference. The paths are taken by copy.
IDataObject* MakeFileDataObject(const std::vector<std::wstring>& paths)
{
    return new FileDataObject(paths);
}

IDropSource* MakeDropSource()
{
    return new LeftButtonDropSource;
}
