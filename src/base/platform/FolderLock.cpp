// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderLock.h"
#include "SafeFile.h"

#include <cerrno>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string LockPath(const std::string &folder) {
    return safefile::Utf8Of(safefile::PathOf(folder.empty() ? "." : folder) / TFolderLock::kFileName);
}

// Anything but a regular file at the lock's name, a link included (the lock never follows one).
bool NoLockFile(const std::string &path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(safefile::PathOf(path), ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
}

// False when it stays where it is (*error says why). A name emptied meanwhile by another window
// doing the same is as good as moved.
bool SetAside(const std::string &path, int *error, std::string *aside) {
    int why = 0;
    const std::string to = safefile::KeepAside(path, &why);
    if (!to.empty()) {
        if (aside) *aside = to;
        return true;
    }
    if (why == ENOENT) return true;
    if (error) *error = why;
    return false;
}

} // namespace

TFolderLock::~TFolderLock() {
    Release();
}

#ifdef _WIN32

// Opened without sharing and deleted when closed: a second open fails while the first process
// lives, and the system closes the handle of a process that dies.
TFolderLock::Result TFolderLock::Take(const std::string &folder, int *error, std::string *aside) {
    if (error) *error = 0;
    if (aside) aside->clear();
    Release();
    const std::string path = LockPath(folder);
    // A folder under the name would be taken for a held lock for ever.
    if (NoLockFile(path) && !SetAside(path, error, aside)) return Result::Blocked;
    HANDLE handle = CreateFileW(safefile::PathOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        if (why == ERROR_SHARING_VIOLATION || why == ERROR_ACCESS_DENIED) return Result::Held;
        if (error) *error = EACCES;
        return Result::Failed;
    }
    FHandle = handle;
    FPath = path;
    return Result::Taken;
}

void TFolderLock::Release() {
    if (!FHandle) return;
    CloseHandle(static_cast<HANDLE>(FHandle));
    FHandle = nullptr;
    FPath.clear();
}

bool TFolderLock::Holding() const {
    return FHandle != nullptr;
}

#else

// flock() on a file in the folder. The file is removed when the folder is given back; a process
// that opened it just before and locks it after would then hold a file no longer in the folder, so
// a lock counts only when the locked file is still the one under the name.
TFolderLock::Result TFolderLock::Take(const std::string &folder, int *error, std::string *aside) {
    if (error) *error = 0;
    if (aside) aside->clear();
    Release();
    const std::string path = LockPath(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Looked at before it is opened: opening a device may do more than open it.
        if (NoLockFile(path)) {
            if (!SetAside(path, error, aside)) return Result::Blocked;
            continue;
        }
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        const int openError = errno;
        // A lock file another user left, readable to all, locks as well when only read.
        if (fd < 0 && openError == EACCES) fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (error) *error = openError;
            // Put there since the look above: once more, to move it aside.
            if (NoLockFile(path)) continue;
            // A regular file that cannot be opened may be another user's running lock: it is not
            // ours to move. Nothing at the name: a folder that cannot be written, where no window
            // can keep a table anyway.
            std::error_code ec;
            return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) ? Result::Blocked
                                                                                       : Result::Failed;
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            close(fd);
            continue;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            close(fd);
            if (why == EWOULDBLOCK) return Result::Held;
            if (error) *error = why;
            return Result::Failed;
        }
        struct stat named {};
        if (stat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            // The holder's number, for a person who finds the file; nothing reads it.
            const std::string pid = std::to_string(getpid()) + "\n";
            if (ftruncate(fd, 0) == 0 && write(fd, pid.data(), pid.size()) < 0) {
                // The lock holds without its note.
            }
            FFd = fd;
            FPath = path;
            return Result::Taken;
        }
        close(fd); // given back and removed meanwhile: once more with the file now there
    }
    // The name kept changing under our hands: no telling who holds the folder.
    if (error) *error = EBUSY;
    return Result::Blocked;
}

void TFolderLock::Release() {
    if (FFd < 0) return;
    unlink(FPath.c_str());
    close(FFd);
    FFd = -1;
    FPath.clear();
}

bool TFolderLock::Holding() const {
    return FFd >= 0;
}

#endif
