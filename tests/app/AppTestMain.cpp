// main() of the window tests: a temporary working folder (the log is written
// there), an offscreen QApplication, then the process's own preparation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <cstdlib>

#include "tests/app/AppTestSupport.h"

namespace {

std::filesystem::path g_testFolder;

std::filesystem::path MakeTestFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-app-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

}  // namespace

const std::filesystem::path& TestFolder()
{
    return g_testFolder;
}

int main(int argc, char** argv)
{
    g_testFolder = MakeTestFolder();
    if (g_testFolder.empty()) {
        std::perror("cannot make a temporary folder");
        return 1;
    }
    // What ctest sets; a test program started by hand gets the same.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        const std::filesystem::path runtime = g_testFolder / "runtime";
        mkdir(runtime.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }

    // Window settings stay within this run.
    const std::filesystem::path config = g_testFolder / "config";
    mkdir(config.c_str(), 0700);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    testing::InitGoogleTest(&argc, argv);
    int result = 1;
    if (chdir(g_testFolder.c_str()) == 0) {
        QApplication application(argc, argv);
        PrepareTestProcess(g_testFolder);
        result = RUN_ALL_TESTS();
    }
    if (chdir("/") == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(g_testFolder, ignored);
    }
    return result;
}
