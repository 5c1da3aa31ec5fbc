// quillaxon-cli export leaves no half-written file behind: not when a signal
// stops it, not when the device fills up, and not from an earlier run that
// was killed.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/tools/CliFixture.h"

extern char** environ;

namespace {

using cli_test::CliTest;
using cli_test::Contains;
using cli_test::RunCli;

bool IsTemporary(const std::string& path)
{
    return path.find(".quillaxon-") != std::string::npos;
}

std::string ReadText(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Reads the pipe until every writer has closed it.
std::string Drain(int descriptor)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(descriptor, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            return text;
    }
}

// The export's standard output is a pipe of one page that the test stops
// reading, so the program blocks on its file lines long before the last file
// and the signal always finds it at work.
TEST_F(CliTest, SigintStopsTheExportWithoutATemporaryFileLeft)
{
    const std::string image = Disk("many.img", cli_test::ManySamplesDisk(4));
    const std::string out = Path("out");
    const std::string errPath = Path("err.txt");

    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    ASSERT_GT(fcntl(pipeEnds[1], F_SETPIPE_SZ, 4096), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> texts{cli_test::CliPath(), "export", image, out};
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    ASSERT_EQ(spawned, 0);

    // The first line is there: the export is under way.
    char first = 0;
    ASSERT_EQ(read(pipeEnds[0], &first, 1), 1);
    ASSERT_EQ(kill(child, SIGINT), 0);
    const std::string output = first + Drain(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const std::vector<std::string> files = FilesBelow(out);
    for (const std::string& file : files)
        EXPECT_FALSE(IsTemporary(file)) << file;
    EXPECT_LT(files.size(), 400u);
    // The summary so far counts the files that are there.
    EXPECT_TRUE(Contains(output, "Exported " + std::to_string(files.size()) +
                                     " of 400 samples as " + std::to_string(files.size()) +
                                     (files.size() == 1 ? " file, " : " files, ")));
    EXPECT_TRUE(Contains(output, "; 0 failures; stopped by SIGINT, " +
                                     std::to_string(400 - files.size()) +
                                     " samples not reached\n"));
    EXPECT_TRUE(Contains(ReadText(errPath), "quillaxon-cli: stopped by a signal"));
}

TEST_F(CliTest, ATemporaryFileThatAKilledRunLeftIsRemovedByTheNextExport)
{
    const std::string image = Disk("music.img", cli_test::MusicDisk());
    const std::string out = Path("out");
    ASSERT_EQ(RunCli({"export", image, out}).status, 0);
    const std::string left = out + "/a/DRUMS/.quillaxon-Ab12Cd";
    const std::string mine = out + "/a/DRUMS/.quillaxon-notes.txt";
    std::ofstream(left) << "half a file";
    std::ofstream(mine) << "not ours";

    const auto run = RunCli({"export", image, out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(access(mine.c_str(), F_OK), -1);
    EXPECT_EQ(access(left.c_str(), F_OK), -1);
    EXPECT_EQ(FilesBelow(out).size(), 7u);  // with LEAD.sfz
}

// Exit statuses of the child that runs the export on a small file system.
constexpr int kNoNamespace = 77;
constexpr int kNoMount = 78;

// In a mount namespace of its own (and a user namespace when not run as
// root) the child mounts a file system of 64 KB at folder and exports into
// it; it leaves the export's status, its standard error and the files it
// finds in the scratch folder, which the mount does not cover.
int ExportOntoASmallFileSystem(const std::string& image, const std::string& folder,
                               const std::string& report)
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    const int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (unshare(flags) != 0)
        return kNoNamespace;
    if (uid != 0) {
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return kNoMount;
    const cli_test::CliRun run = RunCli({"export", image, folder});
    std::ofstream(report + ".status") << run.status;
    std::ofstream(report + ".err") << run.err;
    std::ofstream(report + ".out") << run.out;
    std::ofstream files(report + ".files");
    for (const char* name : {"/a/DRUMS/KICK.wav", "/a/DRUMS/HAT.wav"})
        files << name << (access((folder + name).c_str(), F_OK) == 0 ? " there\n" : " missing\n");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/a/DRUMS", error))
        files << entry.path().filename().string() << "\n";
    umount(folder.c_str());
    return 0;
}

TEST_F(CliTest, AFullDeviceIsNamedAsTheReason)
{
    // KICK needs 200 KB; HAT, after it, fits.
    const std::string image = Disk("big.img", cli_test::BigKickDisk(100000));
    const std::string out = Path("out");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    const std::string report = Path("report");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        _exit(ExportOntoASmallFileSystem(image, out, report));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace)
        GTEST_SKIP() << "no mount namespace may be made here: " << std::strerror(EPERM);
    if (WEXITSTATUS(status) == kNoMount)
        GTEST_SKIP() << "no small file system may be mounted here";
    ASSERT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(ReadText(report + ".status"), "1");
    const std::string err = ReadText(report + ".err");
    EXPECT_TRUE(Contains(err,
                         "quillaxon-cli: a/DRUMS/KICK.wav: not written: "
                         "No space left on device\n"));
    EXPECT_TRUE(Contains(ReadText(report + ".out"), "Exported 1 of 2 samples as 1 file, "));
    EXPECT_TRUE(Contains(ReadText(report + ".out"), "; 1 failure\n"));
    // Only HAT is there: no KICK, and no temporary file.
    EXPECT_EQ(ReadText(report + ".files"),
              "/a/DRUMS/KICK.wav missing\n/a/DRUMS/HAT.wav there\nHAT.wav\n");
}

}  // namespace
