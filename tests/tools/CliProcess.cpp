/*
 * Runs the built quillaxon-cli as a child process and returns its exit status and both outputs.
 * RunCli spawns it with the test's environment plus overrides, standard input from /dev/null and
 * standard output to a file in a new temporary folder. Standard error goes to a second file, or to
 * a pseudo-terminal drained while the child runs. After reaping the child it reads the files and
 * removes the folder.
 */
#include "tests/tools/CliProcess.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace cli_test {

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Each inherited entry whose name is overridden is dropped, and an override with an empty value
// adds nothing back, which unsets it: {"WNASPI32_IMAGES", ""} removes an inherited
// WNASPI32_IMAGES.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& overrides)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (overrides.count(name) == 0)
            entries.push_back(text);
    }
    for (const auto& [name, value] : overrides) {
        if (!value.empty())
            entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers aim into texts, so texts must outlive them unchanged; the trailing null ends the
// array as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads the terminal's side until the child and every copy of its end are
// gone; reading as it goes keeps the child from blocking on a full terminal.
std::string DrainTerminal(int master)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return text;  // EIO once the last writer closed it
    }
}

}  // namespace

std::string CliPath()
{
    // Both paths come from preprocessor macros defined at build time.
    return QUILLAXON_CLI_PATH;
}

std::string DemoImagePath()
{
    return QUILLAXON_DEMO_IMAGE;
}

CliRun RunCli(const std::vector<std::string>& arguments, const RunOptions& options)
{
    CliRun run;
    char folder[] = "/tmp/qx-cli-run-XXXXXX";
    // If the folder or the terminal cannot be made, the default CliRun comes back and nothing
    // runs.
    if (mkdtemp(folder) == nullptr)
        return run;
    const std::string outPath = std::string(folder) + "/out";
    const std::string errPath = std::string(folder) + "/err";

    std::vector<std::string> argv{CliPath()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = ChildEnvironment(options.environment);
    std::vector<char*> argPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);

    int master = -1;
    int slave = -1;
    if (options.errOnTerminal && openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return run;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (options.errOnTerminal) {
        posix_spawn_file_actions_adddup2(&actions, slave, 2);
        // Only the parent keeps master; once the parent closes slave, reads on master end when the
        // child's copies are gone.
        posix_spawn_file_actions_addclose(&actions, master);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }

    pid_t child = -1;
    const int spawned = posix_spawn(&child, argPointers[0], &actions, nullptr, argPointers.data(),
                                    envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (options.errOnTerminal) {
        close(slave);
        // The terminal is drained before waitpid, since a child blocked on a full terminal would
        // never exit.
        if (spawned == 0)
            run.err = DrainTerminal(master);
        close(master);
    }
    if (spawned == 0) {
        int status = 0;
        // waitpid is retried when a signal interrupts it; a child ended by a signal gets status
        // -1.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.out = ReadAll(outPath);
    if (!options.errOnTerminal)
        run.err = ReadAll(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    rmdir(folder);
    return run;
}

}  // namespace cli_test
