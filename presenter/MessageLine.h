// The message line after an action. What it says, first match wins: a
// sample that could not be read (the lists stay), a failed SCSI command (the
// lists are emptied, since what they show cannot be trusted), what the volume
// list left out, else "Ok".
#pragma once

#include <string>

#include "disk/Outcome.h"

class CMessageLine {
public:
    // The sample shown could not be read: "<name>: <reason>".
    void SampleFailed(std::string text) { m_sampleFailure = std::move(text); }
    // What the volume list left out, or that it is empty, and the detail
    // behind it.
    void VolumeNote(std::string text, std::string detail = {})
    {
        m_volumeNote = std::move(text);
        m_volumeDetail = std::move(detail);
    }

    // The message for the action that ends with lastCommand; forgets the
    // notes. clearLists is set when the lists must be emptied; detail is
    // what stands behind the message, when more does.
    std::string Settle(const akai::Outcome& lastCommand, bool& clearLists, std::string& detail)
    {
        std::string message;
        clearLists = false;
        detail.clear();
        if (!m_sampleFailure.empty()) {
            message = m_sampleFailure;
        } else if (!lastCommand.IsDone()) {
            message = lastCommand.Message();
            clearLists = true;
        } else if (!m_volumeNote.empty()) {
            message = m_volumeNote;
            detail = m_volumeDetail;
        } else {
            message = "Ok";
        }
        m_sampleFailure.clear();
        m_volumeNote.clear();
        m_volumeDetail.clear();
        return message;
    }

private:
    std::string m_sampleFailure;
    std::string m_volumeNote;
    std::string m_volumeDetail;
};
