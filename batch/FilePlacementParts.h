// What the file placement of both systems shares: the temporary names, the
// comparison of a written file with an existing one, and the files through
// which the WAV writer writes a pending file.
#pragma once

#include <cstdio>
#include <string>

#include "wave/RiffStream.h"

namespace batch {

constexpr char kTemporaryPrefix[] = ".quillaxon-";
// Characters after the prefix.
constexpr size_t kTemporaryUnique = 6;

// A new temporary name: the prefix and kTemporaryUnique random letters and
// digits.
std::string TemporaryName();
// Whether name is of that form: a leftover when no running export holds it.
bool IsTemporaryName(const std::string& name);

enum class Sameness { Same, Different, Unreadable };

// Compares two open files from where they stand to their ends. Unreadable,
// with the reason in why, when a read of theirs fails; a read of ours that
// fails counts as Different.
Sameness CompareStreams(std::FILE* ours, std::FILE* theirs, std::string& why);

// The reason given for an existing file that could not be compared.
std::string UnreadableReason(const std::string& why);

// Files whose open, for any path, gives a stream over a second descriptor of
// the file open at *descriptor, emptied and at its start, and whose remove
// leaves the file to its owner.
RiffFiles FilesWritingTo(const int* descriptor);

}  // namespace batch
