// Construction, binding and release of the ASPI provider.
#include "scsi/AspiBus.h"

#include "platform/Library.h"

CAspiBus::CAspiBus()
{
    BindAspi();
}

CAspiBus::~CAspiBus()
{
    UnbindAspi();
}

int CAspiBus::BindAspi()
{
    // Unbind before the mode is cleared: the buffer held now must be given
    // back the way it was obtained (a lent buffer to the provider).
    if (m_hAspi != nullptr)
        UnbindAspi();
    m_useAspiBuffer = 0;

    m_hAspi = LoadLibraryByName("WNASPI32");
    if (m_hAspi != nullptr) {
        m_getSupportInfo = reinterpret_cast<GetASPI32SupportInfoFn>(
            GetLibrarySymbol(m_hAspi, "GetASPI32SupportInfo"));
        if (m_getSupportInfo != nullptr)
            m_sendCommand = reinterpret_cast<SendASPI32CommandFn>(
                GetLibrarySymbol(m_hAspi, "SendASPI32Command"));
    }

    // The buffer entry points are optional: without both, the bus carves the
    // request block and the data area out of one block of its own.
    if (IsAspiLoaded()) {
        m_getBuffer =
            reinterpret_cast<GetASPI32BufferFn>(GetLibrarySymbol(m_hAspi, "GetASPI32Buffer"));
        if (m_getBuffer != nullptr)
            m_freeBuffer =
                reinterpret_cast<FreeASPI32BufferFn>(GetLibrarySymbol(m_hAspi, "FreeASPI32Buffer"));
        if (m_getBuffer != nullptr && m_freeBuffer != nullptr)
            m_useAspiBuffer = 1;
    }
    return IsAspiLoaded();
}

void CAspiBus::UnbindAspi()
{
    FreeTransferBuffer();
    CloseCompletionEvent();
    if (m_hAspi != nullptr) {
        FreeLibraryHandle(m_hAspi);
        m_hAspi = nullptr;
    }
    // The entry points die with the library; a later release of the buffer
    // must not call into an unloaded provider.
    m_getSupportInfo = nullptr;
    m_sendCommand = nullptr;
    m_getBuffer = nullptr;
    m_freeBuffer = nullptr;
    m_devices.reset();
}

int CAspiBus::IsAspiLoaded() const
{
    return m_hAspi != nullptr && m_getSupportInfo != nullptr && m_sendCommand != nullptr ? 1 : 0;
}
