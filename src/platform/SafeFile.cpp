// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace safefile {

namespace {

std::string Reason(int err) {
    return std::strerror(err);
}

ReadResult Failed(ReadStatus status, int err = 0) {
    ReadResult result;
    result.status = status;
    if (status == ReadStatus::Error) {
        result.error = err != 0 ? err : EIO;
        result.reason = Reason(result.error);
    }
    return result;
}

#ifndef _WIN32

// Makes the rename itself durable: the folder's entry is what a power cut would otherwise lose.
void FlushFolder(const fs::path &folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Where the bytes of `path` really live: a link is followed, so that the user's link stays a link.
fs::path WriteTarget(const std::string &path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? fs::path(path) : resolved;
}

bool WriteAll(int fd, const std::string &bytes) {
    const char *next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = write(fd, next, left);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += put;
        left -= static_cast<std::size_t>(put);
    }
    return true;
}

#endif

} // namespace

ReadResult ReadSmallFile(const std::string &path, std::size_t maxBytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec); // follows links: a link to /dev/zero is a device
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::directory)
        return Failed(ReadStatus::Missing);
    if (ec) return Failed(ReadStatus::Error, ec.value());
    if (st.type() != fs::file_type::regular) return Failed(ReadStatus::NotRegular);

    std::string bytes;
    std::size_t got = 0;
#ifdef _WIN32
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return Failed(errno == ENOENT ? ReadStatus::Missing : ReadStatus::Error, errno);
    // One byte more than allowed tells a file at the limit from a larger one, also when the file
    // grows while it is read.
    bytes.resize(maxBytes + 1);
    got = std::fread(bytes.data(), 1, bytes.size(), f);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) return Failed(ReadStatus::Error, err);
#else
    // Not blocking: should the name have become a pipe since the look above, opening it must not
    // wait for a writer. What was opened is looked at again before a byte is read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failed(errno == ENOENT ? ReadStatus::Missing : ReadStatus::Error, errno);
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        return Failed(ReadStatus::NotRegular);
    }
    if (opened.st_size > static_cast<off_t>(maxBytes)) {
        close(fd);
        return Failed(ReadStatus::TooLarge);
    }
    // Room for the file as it is now and one byte more, which tells a file that grows past the
    // limit while it is read; the room grows with the file up to one byte past the limit.
    bytes.resize(static_cast<std::size_t>(opened.st_size) + 1);
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            close(fd);
            return Failed(ReadStatus::Error, err);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
#endif
    if (got > maxBytes) return Failed(ReadStatus::TooLarge);
    bytes.resize(got);
    ReadResult result;
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

#ifdef _WIN32

std::string WriteWhole(const std::string &path, const std::string &bytes, int *error) {
    auto fail = [error](int err) {
        if (err == 0) err = EIO;
        if (error) *error = err;
        return Reason(err);
    };
    if (error) *error = 0;
    const fs::path target(path);
    const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp");
    std::FILE *f = std::fopen(temp.string().c_str(), "wb");
    if (!f) return fail(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = errno;
    if (ok && (std::fflush(f) != 0 || _commit(_fileno(f)) != 0)) {
        ok = false;
        err = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    std::error_code ignored;
    if (!ok) {
        fs::remove(temp, ignored);
        return fail(err);
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ignored);
        return fail(ec.value());
    }
    return {};
}

#else

std::string WriteWhole(const std::string &path, const std::string &bytes, int *error) {
    auto fail = [error](int err) {
        if (err == 0) err = EIO;
        if (error) *error = err;
        return Reason(err);
    };
    if (error) *error = 0;
    const fs::path target = WriteTarget(path);

    struct stat old {};
    const bool existed = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // A file its owner made read-only keeps its contents, as a write in place would have failed.
    if (existed && access(target.c_str(), W_OK) != 0) return fail(errno);

    // One temporary name per process, so that two programs in one folder never write one file.
    const fs::path temp =
        target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(getpid()));
    const int fd =
        open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return fail(errno);
    struct stat made {};
    if (fstat(fd, &made) != 0 || !S_ISREG(made.st_mode)) {
        // Something else lies under the temporary name: it is not ours to remove.
        close(fd);
        return fail(EEXIST);
    }
    if (existed) fchmod(fd, old.st_mode & 07777);

    bool ok = WriteAll(fd, bytes);
    int err = errno;
    if (ok && fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return fail(err);
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        unlink(temp.c_str());
        return fail(err);
    }
    FlushFolder(target.parent_path());
    return {};
}

#endif

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace safefile
