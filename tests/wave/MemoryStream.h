// An in-memory stand-in for the WAV writer's stream. Files live in a map by
// path; every operation is counted, and any one call of any operation can be
// made to fail with an errno of choice, so each failure path of the writer can
// be walked without a real device.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wave/RiffStream.h"

enum class StreamOp { Open, Write, Flush, Seek, Tell, Close, Remove, Count };

const char* StreamOpName(StreamOp op);

class MemoryFiles {
public:
    MemoryFiles();
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    const RiffStreamOps& Ops() const { return m_ops; }

    // The nth call (counting from 1) of op fails and sets errno to error. A
    // failing write stores nothing; a failing close still releases the stream.
    void FailCall(StreamOp op, int nth, int error);

    int Calls(StreamOp op) const { return m_calls[static_cast<int>(op)]; }
    int OpenStreams() const { return m_openStreams; }
    bool Exists(const std::string& path) const { return m_files.count(path) != 0; }
    // The bytes of a file; empty when there is none.
    std::vector<uint8_t> Contents(const std::string& path) const;

private:
    struct Stream {
        MemoryFiles* owner;
        std::string path;
        size_t position;
    };

    // Counts the call; true when this one is to fail (errno is then set).
    bool Fails(StreamOp op);

    static void* Open(void* context, const char* path);
    static bool Write(void* stream, const void* data, size_t length);
    static bool Flush(void* stream);
    static bool Seek(void* stream, uint32_t position);
    static int64_t Tell(void* stream);
    static bool Close(void* stream);
    static bool Remove(void* context, const char* path);

    RiffStreamOps m_ops;
    std::map<std::string, std::vector<uint8_t>> m_files;
    int m_calls[static_cast<int>(StreamOp::Count)] = {};
    StreamOp m_failOp = StreamOp::Count;
    int m_failCall = 0;
    int m_failError = 0;
    int m_openStreams = 0;
};
