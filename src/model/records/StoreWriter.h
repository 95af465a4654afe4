// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes the kept file away from the user-interface thread. Flushing a file to the disk takes
// milliseconds, far more than a change of the table; the table must not wait for it. A whole
// state is written whole (safefile::WriteWhole: temporary file, flush, rename); a change is added
// at the end of the file the writer wrote last (safefile::AppendTo), so the file on the disk is
// always one whole earlier state and the whole changes after it. A whole state that arrives while
// another is being written waits, and replaces whatever waits with it, since only the last state
// matters; changes that arrive meanwhile join what waits, in their order. Once a write failed, no
// change is added until a whole state was written again.
#include <condition_variable>
#include <cstdint>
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

    // Hands over the bytes of a whole state to be written; returns at once.
    void Put(std::string bytes);
    // Hands over a change to be added after what was handed over before; returns at once. Refused
    // (false, nothing kept) when no whole state was handed over since the writer began or since a
    // write failed: the caller then hands over a whole state.
    bool Append(std::string bytes);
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
    bool FPendingWhole = false;
    // A whole state was handed over and no write failed since: a change may follow it.
    bool FCanAppend = false;
    std::uint64_t FSize = 0; // the file's size after the last write (the writer thread's own)
    bool FBusy = false, FStop = false;
    std::optional<Outcome> FOutcome;
    std::thread FThread; // started with the first write
};

} // namespace store
