// The English message for the sense code held in the request block.
#include "scsi/AspiBus.h"
#include "scsi/SenseTexts.h"

const char* CAspiBus::GetSenseText()
{
    // Formatted family messages land here and stay valid until the next one.
    static char formatted[80];
    if (m_srb == nullptr)
        return "Unknown error";
    return DescribeSense(m_srb->SenseArea[kSenseAscByte], m_srb->SenseArea[kSenseAscqByte],
                         formatted);
}
