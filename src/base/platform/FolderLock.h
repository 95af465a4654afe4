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
        // Something at the lock's name that cannot be locked could not be moved aside either: no
        // window can tell whether another one runs on the folder.
        Blocked,
    };

    TFolderLock() = default;
    ~TFolderLock();
    TFolderLock(const TFolderLock &) = delete;
    TFolderLock &operator=(const TFolderLock &) = delete;

    // Tries once, without waiting. Whatever lies at the lock's name that is no lockable file (a
    // folder, a pipe, a device, a link) would let every window think itself alone; it is moved aside
    // like a damaged file first, and the name it went to is put in *aside. The system's error number
    // for Failed and Blocked in *error when asked for.
    Result Take(const std::string &folder, int *error = nullptr, std::string *aside = nullptr);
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
