// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
    if (err == kNotRegularFile) return "Not a regular file but a device, a pipe or a socket";
    if (err == kDanglingLink) return "The link points to no file";
    if (err == kNoFreeName) return "Every name to keep the file aside under is taken";
    if (err == kSizeChanged) return "The file was changed by someone else";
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

fs::path PathOf(const std::string &utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path &path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

ReadResult ReadSmallFile(const std::string &path, std::size_t maxBytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(PathOf(path), ec); // follows links: a link to /dev/zero is a device
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::directory)
        return Failed(ReadStatus::Missing);
    if (ec) return Failed(ReadStatus::Error, ec.value());
    if (st.type() != fs::file_type::regular) return Failed(ReadStatus::NotRegular);

    std::string bytes;
    std::size_t got = 0;
#ifdef _WIN32
    std::FILE *f = _wfopen(PathOf(path).c_str(), L"rb");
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
    const fs::path target = PathOf(path);
    std::error_code ec;
    const fs::file_status st = fs::status(target, ec);
    if (fs::is_directory(st)) return fail(EISDIR);
    if (fs::exists(st) && !fs::is_regular_file(st)) return fail(kNotRegularFile);
    fs::path temp = target;
    temp += L".tmp";
    std::FILE *f = _wfopen(temp.c_str(), L"wb");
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
    fs::path target = PathOf(path);

    // A link is followed to the file it names, so that the user's link stays a link.
    struct stat own {};
    if (lstat(target.c_str(), &own) == 0) {
        if (S_ISLNK(own.st_mode)) {
            char *real = realpath(target.c_str(), nullptr);
            if (!real) return fail(errno == ENOENT ? kDanglingLink : errno);
            target = real;
            std::free(real);
        }
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    // Only a regular file is ever replaced: a device or a pipe renamed over would be gone for good,
    // and through a link the machine's own /dev/zero would become an options file.
    struct stat old {};
    bool existed = false;
    if (stat(target.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return fail(EISDIR);
        if (!S_ISREG(old.st_mode)) return fail(kNotRegularFile);
        existed = true;
    } else if (errno != ENOENT) {
        return fail(errno);
    }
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

#ifdef _WIN32

std::string AppendTo(const std::string &path, const std::string &bytes, std::uint64_t size, int *error) {
    auto fail = [error](int err) {
        if (err == 0) err = EIO;
        if (error) *error = err;
        return Reason(err);
    };
    if (error) *error = 0;
    std::error_code ec;
    const fs::file_status st = fs::status(PathOf(path), ec);
    if (fs::exists(st) && !fs::is_regular_file(st)) return fail(kNotRegularFile);
    std::FILE *f = _wfopen(PathOf(path).c_str(), L"r+b");
    if (!f) return fail(errno);
    if (_fseeki64(f, 0, SEEK_END) != 0 || static_cast<std::uint64_t>(_ftelli64(f)) != size) {
        std::fclose(f);
        return fail(kSizeChanged);
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = errno;
    if (ok && (std::fflush(f) != 0 || _commit(_fileno(f)) != 0)) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::fflush(f);
        _chsize_s(_fileno(f), static_cast<long long>(size));
        _commit(_fileno(f));
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok ? std::string() : fail(err);
}

#else

std::string AppendTo(const std::string &path, const std::string &bytes, std::uint64_t size, int *error) {
    auto fail = [error](int err) {
        if (err == 0) err = EIO;
        if (error) *error = err;
        return Reason(err);
    };
    if (error) *error = 0;
    // Through a link to the file it names, as WriteWhole writes; never into a device or a pipe,
    // which is not opened at all, and looked at again once opened.
    struct stat named {};
    if (stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
        return fail(S_ISDIR(named.st_mode) ? EISDIR : kNotRegularFile);
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        return fail(kNotRegularFile);
    }
    if (static_cast<std::uint64_t>(opened.st_size) != size || lseek(fd, 0, SEEK_END) != static_cast<off_t>(size)) {
        close(fd);
        return fail(kSizeChanged);
    }
    bool ok = WriteAll(fd, bytes);
    int err = errno;
    if (ok && fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        // What went in of the bytes goes again: the file is what it was, and whole.
        if (ftruncate(fd, static_cast<off_t>(size)) == 0) fsync(fd);
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok ? std::string() : fail(err);
}

#endif

std::string KeepAside(const std::string &path, int *error) {
    if (error) *error = 0;
    std::error_code ec;
    for (int n = 1; n <= 100; ++n) {
        const std::string name = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (fs::exists(fs::symlink_status(PathOf(name), ec))) continue;
        // What lies there goes as it is: a link stays a link, its target untouched.
        fs::rename(PathOf(path), PathOf(name), ec);
        if (!ec) return name;
        if (error) *error = ec.value();
        return {};
    }
    if (error) *error = kNoFreeName;
    return {};
}

void RemoveLeftoverTemporaries(const std::string &folder, const std::vector<std::string> &names) {
    std::error_code ec;
    const fs::path where = PathOf(folder.empty() ? "." : folder);
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = Utf8Of(it->path().filename());
        for (const std::string &file : names) {
            const std::string prefix = Utf8Of(PathOf(file).filename()) + ".tmp";
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            // The writer's own names only: "<file>.tmp" and the process number behind it.
            const std::string tail = name.substr(prefix.size());
#ifdef _WIN32
            const bool ours = tail.empty();
#else
            const bool ours =
                !tail.empty() && std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; });
#endif
            std::error_code kind;
            if (ours && fs::is_regular_file(fs::symlink_status(it->path(), kind))) {
                std::error_code ignored;
                fs::remove(it->path(), ignored);
            }
        }
    }
}

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace safefile
