// The byte stream a RIFF file is written to, as a table of operations. The
// writer only ever talks to its stream through this table, so the same writer
// runs over buffered files or over a stand-in that a test controls (and that
// can fail any one operation on request).
#pragma once

#include <cstddef>
#include <cstdint>

// The free part of a stream's buffer at the current position: bytes copied to
// next, with next then moved past them, are written as if by write. Samples
// go out two or four bytes at a time, and this spares each of them a call.
// The writer may keep the cursor to itself for a while; it stores next back
// before it hands the stream any operation.
struct RiffPutArea {
    uint8_t* next;
    uint8_t* end;
};

struct RiffStreamOps {
    // Handed to open and remove; the stream's own state otherwise travels in
    // the handle that open returns.
    void* context;
    // Creates the file or truncates an existing one, for writing untranslated
    // bytes. Null when it cannot.
    void* (*open)(void* context, const char* path);
    // Writes the bytes as one item at the current position; false unless all
    // of them were taken.
    bool (*write)(void* stream, const void* data, size_t length);
    // Hands buffered bytes on to the file.
    bool (*flush)(void* stream);
    // Moves to an absolute position counted from the start of the file.
    bool (*seek)(void* stream, uint32_t position);
    // The current position, or -1.
    int64_t (*tell)(void* stream);
    // Flushes and releases the stream; the handle is gone even when it fails.
    bool (*close)(void* stream);
    // Deletes a file by name: for a file the writer created and then had to
    // abandon.
    bool (*remove)(void* context, const char* path);
    // The stream's put area, valid until the stream is closed; null (or no
    // function) when every write must go through write.
    RiffPutArea* (*putArea)(void* stream);
};

// Size of the buffer of each file stream. Samples go out two or four bytes
// per call, so the cost per call is a copy into this buffer. A large buffer
// means few system calls and lets the page cache take each write in large
// pieces, while it still fits the processor's second-level cache.
constexpr size_t RIFF_STREAM_BUFFER_SIZE = 262144;

// Files written through a buffer of RIFF_STREAM_BUFFER_SIZE bytes that the
// writer fills through the put area, without locking: a writer belongs to one
// caller on one thread. A failed write to the file is final: the bytes it
// held are lost, so every later write, flush, seek and the close fail too.
// Its remove deletes regular files only.
const RiffStreamOps& FileRiffStream();
