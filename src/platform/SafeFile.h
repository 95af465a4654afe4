// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the small files the program keeps (options, rules, the kept table) so that no
// file can hang or flood a reader, and no failed write can destroy the last good copy.
#include <cstddef>
#include <string>

namespace safefile {

enum class ReadStatus {
    Ok,
    Missing,    // no such file, or a folder
    NotRegular, // a device, a pipe, a socket: never read, since reading one may never end
    TooLarge,   // larger than the reader's limit
    Error,      // exists but could not be read (rights, I/O)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Error;
    std::string bytes;  // the whole file when Ok
    std::string reason; // the system's words for Error
    int error = 0;      // the system's error number for Error
};

// Reads a regular file of at most maxBytes. Anything else is refused without being read.
ReadResult ReadSmallFile(const std::string &path, std::size_t maxBytes);

// Writes the bytes to a temporary file in the same folder, flushes it to the disk and renames it
// over `path`; the old file stays whole until the rename. Empty on success, else the system's
// reason (the temporary file is removed), and its error number in *error when asked for.
// A symbolic link is written through: the file it points to is replaced and the link stays. An
// existing file that may not be written is left alone, as writing it in place would have been.
std::string WriteWhole(const std::string &path, const std::string &bytes, int *error = nullptr);

// A write past the process's file size limit raises SIGXFSZ, which ends the process by default.
// Ignored, the write fails with EFBIG instead and is reported like any other failed write.
void IgnoreFileSizeSignal();

} // namespace safefile
