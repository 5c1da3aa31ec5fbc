// Opening a file to write a new copy of it, writing and seeking in it, and
// removing one, by a UTF-8 path. The descriptor is the C library's; on
// Windows the file is opened in binary mode, so no byte is turned into a line
// end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Creates or empties the file; -1 with errno set when it cannot.
int OpenForWriting(const std::string& path);

// Removes the path only when it is a regular file: a device, a pipe or a
// link that opening for writing did not create is never ours to delete.
bool RemoveRegularFile(const std::string& path);

// A second descriptor of the file open at descriptor, for writing it anew:
// the file is emptied and the new descriptor stands at its start. -1 with
// errno set when it cannot be had.
int ReopenForWriting(int descriptor);

// One write of up to length bytes: the count written, or -1 with errno set.
long long WriteToDescriptor(int descriptor, const void* data, size_t length);
bool SeekDescriptor(int descriptor, uint64_t position);
bool CloseDescriptor(int descriptor);
