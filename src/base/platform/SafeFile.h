// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the small files the program keeps (options, rules, the kept table) so that no
// file can hang or flood a reader, no failed write can destroy the last good copy, and nothing but
// a regular file is ever written over. Paths are UTF-8 on every system.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace safefile {

// Error numbers of our own beside the system's, for what the system has no number for.
constexpr int kNotRegularFile = -1001; // a device, a pipe, a socket: never written over
constexpr int kDanglingLink = -1002;   // a symbolic link to no file: nothing to write through
constexpr int kNoFreeName = -1003;     // every name a file could be kept aside under is taken
constexpr int kSizeChanged = -1004;    // the file to add to is not the size it was left at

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

// The path of a UTF-8 name, whatever the system's own code page (Windows' is not UTF-8), and back.
std::filesystem::path PathOf(const std::string &utf8);
std::string Utf8Of(const std::filesystem::path &path);

// Reads a regular file of at most maxBytes. Anything else is refused without being read.
ReadResult ReadSmallFile(const std::string &path, std::size_t maxBytes);

// Writes the bytes to a temporary file in the same folder, flushes it to the disk and renames it
// over `path`; the old file stays whole until the rename. Empty on success, else the system's
// reason (the temporary file is removed), and its error number in *error when asked for.
// A symbolic link to a regular file is written through: that file is replaced and the link stays,
// as editors do. A link to anything else, a link to nothing, and a device, pipe or socket in the
// file's place are refused (kNotRegularFile, kDanglingLink) without a byte written. An existing
// file that may not be written is left alone, as writing it in place would have been.
std::string WriteWhole(const std::string &path, const std::string &bytes, int *error = nullptr);

// Adds the bytes at the end of a regular file that holds exactly `size` bytes, and flushes them to
// the disk: what a file of records grows by, without writing again what it holds. A file of another
// size (changed by someone else, or cut short) is left alone (kSizeChanged). A write that fails
// half-way (a full disk) is cut off again, so the file holds what it held before whenever the
// system lets it; a crash during the write can still leave the start of the bytes, which the
// file's reader must tell from whole ones. Empty on success, else the system's reason, and its
// error number in *error when asked for.
std::string AppendTo(const std::string &path, const std::string &bytes, std::uint64_t size, int *error = nullptr);

// Moves a file the program cannot use out of the way before anything is written in its place:
// renamed to "<path>.damaged", or "<path>.damaged-2", "-3"... when that name is taken. The name it
// went to, or empty when it could not be moved (*error then holds why: kNoFreeName once "-100" is
// taken too).
std::string KeepAside(const std::string &path, int *error = nullptr);

// Removes the temporary files WriteWhole leaves behind when the process dies during a write, for
// the files of these names (a path's last part is taken) in the folder. Only for a folder no other running copy writes in.
void RemoveLeftoverTemporaries(const std::string &folder, const std::vector<std::string> &names);

// A write past the process's file size limit raises SIGXFSZ, which ends the process by default.
// Ignored, the write fails with EFBIG instead and is reported like any other failed write.
void IgnoreFileSizeSignal();

} // namespace safefile
