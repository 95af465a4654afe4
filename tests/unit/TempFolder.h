// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary working folder for one test, so that "option.vnk" and every other file a
// test writes live and die with it.
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <io.h>
// Windows has no mkdtemp: the same pattern, the folder made once a free name is picked.
inline char *mkdtemp(char *pattern) {
    std::error_code error;
    return _mktemp(pattern) && std::filesystem::create_directory(pattern, error) ? pattern : nullptr;
}
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

class TempFolder {
  public:
    TempFolder() : FOld(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vbj-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
        std::filesystem::current_path(FPath);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::current_path(FOld, ignored);
        std::filesystem::remove_all(FPath, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::filesystem::path &Path() const { return FPath; }

  private:
    std::filesystem::path FOld, FPath;
};

inline void WriteFile(const std::string &name, const std::string &bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::string &name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


#ifndef _WIN32
// A device node of the test's own, of the kind of the system's /dev/zero (minor 5) or /dev/urandom
// (minor 9), made under `name` in the test's folder, so that no test points a file the program
// reads or writes at one of the machine's devices. Where devices cannot be made (not root), a named
// pipe stands in: it is no regular file either. Returns `name`.
inline std::string PrivateDevice(const std::string &name, unsigned minor = 5) {
    if (mknod(name.c_str(), S_IFCHR | 0600, makedev(1, minor)) != 0) mkfifo(name.c_str(), 0600);
    return name;
}
#endif
