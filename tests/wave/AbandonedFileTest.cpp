// The file stream with its first write made to fail, so Open abandons the
// file it just opened: a regular file it created is deleted, but a path that
// names something else (here a named pipe) is left alone.
#include "wave/WaveFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "tests/support/WaveReadBack.h"
#include "wave/RiffStream.h"

namespace {

int g_writes = 0;
const RiffStreamOps* g_fileOps = nullptr;

bool FirstWriteFails(RiffStream& stream, const void* data, size_t length)
{
    if (++g_writes == 1)
        return false;
    return g_fileOps->write(stream, data, length);
}

const RiffStreamOps g_failingOps = {
    FirstWriteFails,
    [](RiffStream& stream, uint32_t position) { return g_fileOps->seek(stream, position); },
    [](RiffStream& stream) { return g_fileOps->close(stream); },
};

// A file stream whose first write fails.
RiffStream* OpenWithFailingFirstWrite(void*, const char* path)
{
    const RiffFiles& files = FileRiffFiles();
    RiffStream* stream = files.open(files.context, path);
    if (stream != nullptr) {
        g_fileOps = stream->ops;
        stream->ops = &g_failingOps;
    }
    return stream;
}

RiffFiles FilesWithFailingFirstWrite()
{
    const RiffFiles& files = FileRiffFiles();
    return {files.context, OpenWithFailingFirstWrite, files.remove};
}

struct AbandonCase {
    const char* name;
    bool pipe;
    bool kept;
};

void PrintTo(const AbandonCase& c, std::ostream* out)
{
    *out << c.name;
}

class AbandonedFile : public ::testing::TestWithParam<AbandonCase> {};

TEST_P(AbandonedFile, OnlyARegularFileIsDeleted)
{
    const AbandonCase c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("target");
    int reader = -1;
    if (c.pipe) {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        // A reader that is already there lets the writer's open return.
        reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
    }

    g_writes = 0;
    const RiffFiles files = FilesWithFailingFirstWrite();
    {
        CWaveFile wave(files);
        EXPECT_EQ(wave.Create(path.c_str(), 44100, 16, 1), RIFF_ERR_FILE);
        EXPECT_EQ(wave.WriteSample(1), RIFF_ERR_CALL);
    }
    if (reader >= 0)
        close(reader);

    struct stat status;
    EXPECT_EQ(lstat(path.c_str(), &status) == 0, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AbandonedFile,
                         ::testing::Values(AbandonCase{"regularFile", false, false},
                                           AbandonCase{"namedPipe", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
