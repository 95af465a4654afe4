// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One table per folder: the program holds a lock on the folder its kept game lives in for as long
// as it runs, so that a second copy started on the same folder can tell and leave the first one's
// files alone. The lock is the system's own on an open file, so it ends with the process however
// the process ends: a lock left by a crash is no lock, and is taken over without a question.
#include <string>

class TFolderLock {
  public:
    static constexpr const char *kFileName = "table.lock";

    enum class Result {
        Taken,  // this process holds the folder now
        Held,   // another running process holds it
        Failed, // the lock file cannot be made (a folder that cannot be written): nobody holds it
    };

    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock &) = delete;
    TFolderLock &operator=(const TFolderLock &) = delete;

    // Tries once, without waiting. The system's error number for Failed in *error when asked for.
    Result Take(const std::string &folder, int *error = nullptr);
    // Gives the folder back (also done by the destructor).
    void Release();
    bool Holding() const;

  private:
#ifdef _WIN32
    void *FHandle = nullptr;
#else
    int FFd = -1;
#endif
    std::string FPath;
};
