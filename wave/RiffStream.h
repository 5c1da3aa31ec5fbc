// The byte stream a RIFF file is written to, and where such streams come
// from. The writer talks to a stream through a small table of operations
// (write, seek, close) and appends samples straight into the stream's put
// area, so the same writer runs over buffered files or over a stand-in that a
// test controls (and that can fail any one operation on request).
#pragma once

#include <cstddef>
#include <cstdint>

struct RiffStream;

struct RiffStreamOps {
    // Writes the bytes as one item behind everything put so far; false unless
    // all of them were taken. Afterwards the put area may be anywhere: the
    // writer reads it again.
    bool (*write)(RiffStream& stream, const void* data, size_t length);
    // Hands on what the put area holds, then moves to an absolute position
    // counted from the start of the file.
    bool (*seek)(RiffStream& stream, uint32_t position);
    // Hands on what the put area holds and releases the stream; it is gone
    // even when this fails.
    bool (*close)(RiffStream& stream);
};

// An open stream. The put area is the free room at the current position:
// bytes copied to next, with next then moved past them, are written as if by
// write. Samples go out two or four bytes at a time, and this spares each of
// them a call. The bytes from begin up to next wait in the stream's buffer
// (or are already in the file: that is the stream's business); begin lies at
// file position beginPosition. A stream without a buffer keeps all three
// pointers equal (or null) and moves beginPosition as it writes.
//
// The writer may move end back towards next, to stop the put area where a
// file must not grow further; the stream sets it again with every operation.
struct RiffStream {
    const RiffStreamOps* ops = nullptr;
    uint8_t* begin = nullptr;
    uint8_t* next = nullptr;
    uint8_t* end = nullptr;
    uint64_t beginPosition = 0;

    // The position the next byte goes to.
    uint64_t Position() const { return beginPosition + static_cast<uint64_t>(next - begin); }
    size_t Room() const { return static_cast<size_t>(end - next); }
};

// Where the writer's streams come from: opening a file by path, and deleting
// one that the writer created and then had to abandon.
struct RiffFiles {
    // Handed to both functions.
    void* context;
    // Creates the file or truncates an existing one, for writing untranslated
    // bytes; null when it cannot. The stream is released by its close.
    RiffStream* (*open)(void* context, const char* path);
    bool (*remove)(void* context, const char* path);
};

// Size of the buffer of each file stream. Samples go out two or four bytes
// per call, so the cost per call is a copy into this buffer. A large buffer
// means few system calls and lets the page cache take each write in large
// pieces, while it still fits the processor's second-level cache. A single
// write larger than the buffer goes to the file straight from the caller's
// bytes.
constexpr size_t RIFF_STREAM_BUFFER_SIZE = 262144;

// Files written through a buffer of RIFF_STREAM_BUFFER_SIZE bytes that the
// writer fills through the put area, without locking: a writer belongs to one
// caller on one thread. A failed write to the file is final: the bytes it
// held are lost, so every later write, seek and the close fail too. Its
// remove deletes regular files only.
const RiffFiles& FileRiffFiles();

// A stream of that kind over a descriptor open for writing, which it takes
// over: its close closes the descriptor (and so does a failure here). For a
// file opened by other means than a path, such as one made in a folder held
// open.
RiffStream* OpenDescriptorStream(int descriptor);
