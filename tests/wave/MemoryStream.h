// An in-memory stand-in for the WAV writer's files. Files live in a map by
// path; every operation is counted, and any one call of any operation can be
// made to fail with an errno of choice, so each failure path of the writer can
// be walked without a real device. A stream offers a put area of a chosen
// number of bytes after each of its operations, so samples reach the file
// both ways, put and handed to write; bytes put are in the file from the
// stream's next operation on, which cannot lose them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wave/RiffStream.h"

enum class StreamOp { Open, Write, Seek, Close, Remove, Count };

const char* StreamOpName(StreamOp op);

class MemoryFiles {
public:
    // putRoom: the bytes of put area each stream offers after each operation.
    explicit MemoryFiles(size_t putRoom = 0);
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    const RiffFiles& Files() const { return m_riffFiles; }

    // The nth call (counting from 1) of op fails and sets errno to error. A
    // failing write stores nothing; a failing close still releases the stream.
    void FailCall(StreamOp op, int nth, int error);

    int Calls(StreamOp op) const { return m_calls[static_cast<int>(op)]; }
    int OpenStreams() const { return m_openStreams; }
    bool Exists(const std::string& path) const { return m_files.count(path) != 0; }
    // The bytes of a file; empty when there is none.
    std::vector<uint8_t> Contents(const std::string& path) const;

private:
    struct Stream : RiffStream {
        MemoryFiles* owner;
        std::string path;
        std::vector<uint8_t> putBuffer;
    };

    // Counts the call; true when this one is to fail (errno is then set).
    bool Fails(StreamOp op);
    // Moves what was put into the file and offers the put area again.
    static void TakePut(Stream& stream);
    static void Store(Stream& stream, const uint8_t* data, size_t length);

    static RiffStream* Open(void* context, const char* path);
    static bool Write(RiffStream& stream, const void* data, size_t length);
    static bool Seek(RiffStream& stream, uint32_t position);
    static bool Close(RiffStream& stream);
    static bool Remove(void* context, const char* path);

    static const RiffStreamOps kOps;
    RiffFiles m_riffFiles;
    size_t m_putRoom;
    std::map<std::string, std::vector<uint8_t>> m_files;
    int m_calls[static_cast<int>(StreamOp::Count)] = {};
    StreamOp m_failOp = StreamOp::Count;
    int m_failCall = 0;
    int m_failError = 0;
    int m_openStreams = 0;
};
