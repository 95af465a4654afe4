// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreWriter.h"
#include "platform/SafeFile.h"

namespace store {

TStoreWriter::TStoreWriter(std::string path) : FPath(std::move(path)) {}

TStoreWriter::~TStoreWriter() {
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    if (FThread.joinable()) FThread.join();
}

void TStoreWriter::Put(std::string bytes) {
    {
        std::lock_guard lock(FMutex);
        FPending = std::move(bytes);
        FPendingWhole = true;
        FCanAppend = true;
        if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
    }
    FWake.notify_all();
}

bool TStoreWriter::Append(std::string bytes) {
    {
        std::lock_guard lock(FMutex);
        if (!FCanAppend) return false;
        if (FPending)
            *FPending += bytes;
        else
            FPending = std::move(bytes);
    }
    FWake.notify_all();
    return true;
}

void TStoreWriter::WaitIdle() {
    std::unique_lock lock(FMutex);
    FIdle.wait(lock, [this] { return !FPending && !FBusy; });
}

std::optional<TStoreWriter::Outcome> TStoreWriter::TakeOutcome() {
    std::lock_guard lock(FMutex);
    std::optional<Outcome> outcome = std::move(FOutcome);
    FOutcome.reset();
    return outcome;
}

void TStoreWriter::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FPending || FStop; });
        // What waits is written even when the program is ending: it is the last state of the table.
        if (!FPending) return;
        std::string bytes = std::move(*FPending);
        const bool whole = FPendingWhole;
        FPending.reset();
        FPendingWhole = false;
        FBusy = true;
        lock.unlock();
        Outcome outcome;
        if (whole)
            outcome.reason = safefile::WriteWhole(FPath, bytes, &outcome.error);
        else
            outcome.reason = safefile::AppendTo(FPath, bytes, FSize, &outcome.error);
        if (outcome.error == 0) FSize = whole ? bytes.size() : FSize + bytes.size();
        lock.lock();
        FBusy = false;
        if (outcome.error != 0 && !FPendingWhole) {
            // The changes that wait were made for a file that is not there: they go, and the next
            // whole state comes in their place.
            FCanAppend = false;
            FPending.reset();
        }
        FOutcome = std::move(outcome);
        if (!FPending) FIdle.notify_all();
    }
}

} // namespace store
