// How a step ended, as it reaches the window's rules: done, or failed with
// the message that says why. One shape for every layer's failures.
#pragma once

#include <string>
#include <utility>

#include "scsi/AspiBus.h"

namespace akai {

class Outcome {
public:
    static Outcome Done() { return Outcome(true, {}); }
    static Outcome Failed(std::string message) { return Outcome(false, std::move(message)); }
    // A call that answers true or false and names its failure.
    static Outcome Of(bool done, std::string failure)
    {
        return done ? Done() : Failed(std::move(failure));
    }
    // The bus's last command: failed with the sense text when it failed.
    static Outcome OfLastCommand(CAspiBus& bus)
    {
        return bus.m_lastStatus == 0 ? Done() : Failed(bus.GetSenseText());
    }

    bool IsDone() const { return m_done; }
    const std::string& Message() const { return m_message; }

private:
    Outcome(bool done, std::string message) : m_done(done), m_message(std::move(message)) {}

    bool m_done;
    std::string m_message;
};

}  // namespace akai
