// Starts the diagnostics log in a fresh temporary folder for one test and
// reads back what was written to it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "log/Log.h"
#include "platform/Paths.h"

// Each instance owns one temporary folder and the log file written there; copying is deleted
// because two destructors would remove the same file and folder.
class LogCapture {
public:
    LogCapture()
    {
        // mkdtemp replaces the six X characters in place with a unique name and creates the
        // folder; on any failure below, the capture stays unstarted.
        char pattern[] = "/tmp/qx-scsi-log-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        m_folder = pattern;
        const std::string previous = GetWorkingDirectory();
        if (chdir(m_folder.c_str()) != 0)
            return;
        // LogInit runs with the new folder as the working directory, and the previous directory is
        // restored afterwards.
        LogInit("log start");
        if (!previous.empty() && chdir(previous.c_str()) != 0)
            return;
    }

    ~LogCapture()
    {
        // The file is removed first because rmdir removes only an empty folder.
        if (!g_logPath.empty())
            std::remove(g_logPath.c_str());
        g_logPath.clear();
        if (!m_folder.empty())
            rmdir(m_folder.c_str());
    }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Started() const { return !g_logPath.empty(); }

    // Everything after the start entry.
    std::string Entries() const
    {
        std::ifstream file(g_logPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string all = text.str();
        // The start entry is stripped only when the file begins with it; otherwise the whole text
        // is returned.
        const std::string start = "log start\n";
        return all.compare(0, start.size(), start) == 0 ? all.substr(start.size()) : all;
    }

private:
    std::string m_folder;
};
