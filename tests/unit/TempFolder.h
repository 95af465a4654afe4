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

