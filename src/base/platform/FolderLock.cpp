// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderLock.h"
#include "SafeFile.h"

#include <cerrno>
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

} // namespace

TFolderLock::~TFolderLock() {
    Release();
}

#ifdef _WIN32

// Opened without sharing and deleted when closed: a second open fails while the first process
// lives, and the system closes the handle of a process that dies.
TFolderLock::Result TFolderLock::Take(const std::string &folder, int *error) {
    if (error) *error = 0;
    Release();
    const std::string path = LockPath(folder);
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
TFolderLock::Result TFolderLock::Take(const std::string &folder, int *error) {
    if (error) *error = 0;
    Release();
    const std::string path = LockPath(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (error) *error = errno;
            return Result::Failed;
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            close(fd);
            if (error) *error = safefile::kNotRegularFile;
            return Result::Failed;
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
    if (error) *error = EBUSY;
    return Result::Failed;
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
