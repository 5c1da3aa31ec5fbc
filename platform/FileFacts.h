// What a path names, as far as opening it as a disk image goes.
#pragma once

#include <cstdint>
#include <string>

enum class FileKind {
    Missing,  // cannot be looked at; reason says why
    Folder,
    Regular,
    BlockDevice,  // a disk or drive as a whole (on Windows a \\.\ device path)
    Other,        // a pipe, a socket, a character device
};

struct FileFacts {
    FileKind kind = FileKind::Missing;
    uint64_t size = 0;  // of a regular file
    std::string reason;
};

FileFacts LookAtFile(const std::string& path);

// Opens the path for reading, without waiting for a medium, and closes it
// again; false with the system's reason.
bool CanOpenForReading(const std::string& path, std::string& reason);
