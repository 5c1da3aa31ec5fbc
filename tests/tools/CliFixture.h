// A scratch folder for each command-line test, with the disks it writes and
// the files the export leaves there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/WaveReadBack.h"
#include "tests/tools/CliProcess.h"
#include "tests/tools/TestDisks.h"

namespace cli_test {

class CliTest : public ::testing::Test {
protected:
    // Writes the disk as name in the scratch folder; its path.
    std::string Disk(const std::string& name, const imagewriter::DiskDescription& disk,
                     std::optional<uint64_t> cutTo = std::nullopt);
    std::string Path(const std::string& name) const { return m_dir.File(name); }
    // Every file below folder (links included, folders not), relative and
    // sorted.
    std::vector<std::string> FilesBelow(const std::string& folder) const;
    // A written WAV file decoded by libsndfile.
    DecodedWave Wave(const std::string& path) const;

    ScratchDir m_dir;
};

// Whether text holds part.
::testing::AssertionResult Contains(const std::string& text, const std::string& part);

}  // namespace cli_test
