// The program: a Qt application around the one application object.
#include <QApplication>
#include <string>
#include <vector>

#include "app/AlertBox.h"
#include "app/BrowserApp.h"
#include "app/ImagePaths.h"

namespace {

CBrowserApp theApp;

}  // namespace

int main(int argc, char* argv[])
{
    // Qt takes its own options (-platform, -style, ...) out of argv here.
    QApplication application(argc, argv);

    // Every remaining argument names a disk image; together they replace any
    // image list already in the environment, and the first is opened.
    const std::vector<std::string> imagePaths(argv + 1, argv + argc);
    PassImagePathsToProvider(imagePaths);

    InstallAlertBox();
    theApp.InitInstance(!imagePaths.empty());
    return 0;
}
