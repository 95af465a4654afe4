// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the kept file away from the user-interface thread. Flushing a file to the disk takes
// milliseconds, far more than a change of the table; the table must not wait for it. Every write
// is whole (safefile::WriteWhole: temporary file, flush, rename), one after another, so the file on
// the disk is always one whole earlier state. A state that arrives while another is being written
// waits; a newer one replaces it, since only the last state matters.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace store {

class TStoreWriter {
  public:
    explicit TStoreWriter(std::string path);
    ~TStoreWriter(); // writes what still waits, then stops
    TStoreWriter(const TStoreWriter &) = delete;
    TStoreWriter &operator=(const TStoreWriter &) = delete;

    const std::string &Path() const { return FPath; }

    // Hands over the bytes to be written; returns at once.
    void Put(std::string bytes);
    // Returns once nothing waits and nothing is being written.
    void WaitIdle();

    struct Outcome {
        int error = 0;      // 0: written
        std::string reason; // the system's words
    };
    // The outcome of each write that has finished since the last call, the latest only.
    std::optional<Outcome> TakeOutcome();

  private:
    void Run();

    const std::string FPath;
    std::mutex FMutex;
    std::condition_variable FWake, FIdle;
    std::optional<std::string> FPending;
    bool FBusy = false, FStop = false;
    std::optional<Outcome> FOutcome;
    std::thread FThread; // started with the first write
};

} // namespace store
