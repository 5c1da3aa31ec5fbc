#include "platform/Paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Paths are not bounded by PATH_MAX in practice, so both readers grow their
// buffer until the whole path fits; this ceiling only stops a runaway loop.
constexpr size_t kLongestPath = size_t{1} << 20;

}  // namespace

std::string GetWorkingDirectory()
{
    for (size_t size = 256; size <= kLongestPath; size *= 2) {
        std::vector<char> buffer(size);
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
            return buffer.data();
        if (errno != ERANGE)
            return {};  // e.g. the directory has been removed
    }
    return {};
}

std::string GetExecutablePath()
{
    for (size_t size = 256; size <= kLongestPath; size *= 2) {
        std::vector<char> buffer(size);
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink does not terminate the text; a full buffer may be cut short.
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
    }
    return {};
}

std::string ApplicationNameFromPath(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string GetApplicationName()
{
    return ApplicationNameFromPath(GetExecutablePath());
}
