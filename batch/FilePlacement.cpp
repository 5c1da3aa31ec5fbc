#include "batch/FilePlacement.h"

#include <cstring>

#include "batch/FileSystemCalls.h"

namespace batch {

bool MakeFoldersBelow(const std::string& root, const std::string& relative, std::string& failure)
{
    std::string path = root;
    size_t start = 0;
    while (start < relative.size()) {
        const size_t slash = relative.find('/', start);
        const size_t end = slash == std::string::npos ? relative.size() : slash;
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == "." || part == "..") {
            failure = "refused folder name \"" + part + "\"";
            return false;
        }
        path += "/" + part;
        if (!MakeFolderOfItsOwn(path, failure))
            return false;
    }
    return true;
}

bool SameContents(const std::string& a, const std::string& b)
{
    std::FILE* first = OpenForReading(a);
    std::FILE* second = OpenForReading(b);
    bool same = first != nullptr && second != nullptr;
    while (same) {
        char bufferA[16384];
        char bufferB[16384];
        const size_t readA = std::fread(bufferA, 1, sizeof bufferA, first);
        const size_t readB = std::fread(bufferB, 1, sizeof bufferB, second);
        same = readA == readB && std::memcmp(bufferA, bufferB, readA) == 0;
        if (readA == 0 || !same)
            break;
    }
    if (same)
        same = !std::ferror(first) && !std::ferror(second);
    if (first != nullptr)
        std::fclose(first);
    if (second != nullptr)
        std::fclose(second);
    return same;
}

}  // namespace batch
