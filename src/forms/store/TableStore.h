// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game kept on disk as it changes, so that an exit, a crash or a power cut never costs more than
// the one change being written. After every event what changed in the table (and in every unit
// that contributes a section) is added at the end of a file of its own beside the options file: the
// sections that changed, and of the undo history only the steps it gained. Now and then, once the
// changes add up to the size of the state they follow, the whole state is written instead, into a
// temporary file renamed into place. A writer thread does the writing; the file on the disk is
// always one whole earlier state and the whole changes after it, and a change cut short by a crash
// or a full disk is no change at all. At the next start the user is asked whether to continue the
// shoe that was in progress.
#include "records/Section.h"
#include "records/StoreFormat.h"
#include "records/StoreWriter.h"
#include "records/UndoHistory.h"
#include "TableSection.h"
#include "text/Texts.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TMainForm;

namespace store {

// The state a kept file holds: its whole state with the changes after it applied, in their order, up
// to the first one cut short or damaged. The error is the whole state's.
TDecoded DecodeKeptState(std::string_view bytes);

class TTableStore {
  public:
    static constexpr const char *kDefaultFile = "table.vbj";
    // A table keeps in some 20 KiB and the undo history of a shoe in at most 2 MiB, the changes
    // after it in as much again; the limit leaves room for the sections of other units and refuses
    // anything that could make the start wait.
    static constexpr size_t kFileLimit = 8 << 20;
    // The changes after a whole state are let grow to its size, and to this much at least, before
    // the whole state is written again: a change costs what changed, and writing the whole state
    // now and then costs as much again spread over the changes before it.
    static constexpr size_t kLeastChanges = 64 << 10;

    explicit TTableStore(TMainForm &form, std::string fileName = kDefaultFile);

    // Another unit's state kept in the same file. Register before Start; a name that is no
    // section name or is taken already raises an Exception.
    void AddSection(ISection &section);
    // A unit that goes before the store takes its section with it; the file keeps the rest.
    void RemoveSection(const ISection &section);

    // Once, at start, when the options are read and the fresh shoe is dealt: a kept shoe in
    // progress is offered in the table's language and taken back on Yes; No starts afresh and
    // clears the file. A file that cannot be used is reported and kept aside under another name.
    void Start();

    // After every event: hands the state to the writer when it changed since the last time, and
    // reports a write that failed. Cheap when nothing changed.
    void Keep();

    // Waits until what was kept is on the disk, and reports a write that failed.
    void Flush();

    // The bytes of the state as it stands.
    std::string Snapshot() const;

    // The table's own section, for the undo history to follow.
    TTableSection &Table() { return FTable; }
    // Told the kept file's sections when the user starts afresh instead of continuing them;
    // without a listener the file is removed.
    std::function<void(const std::vector<TSection> &)> OnDiscarded;
    // Told once the kept game has been taken back whole.
    std::function<void()> OnRestored;

    const std::string &FileName() const { return FWriter.Path(); }
    // False once a damaged file could not be moved aside: it is never written over.
    bool Keeping() const { return !FDisabled; }

    // How the file was last written, for the tests and the benchmarks: whole states, and changes
    // added after one.
    size_t WholeWrites() const { return FWholeWrites; }
    size_t ChangeWrites() const { return FChangeWrites; }

  private:
    void Write(const std::vector<char> &changed);
    bool AppendChange(const std::vector<char> &changed);
    void ReportOutcome();
    void SaveSections(std::vector<std::string> &bytes) const;
    std::string Encode(const std::vector<std::string> &bytes) const;
    void GiveUp(const std::string &why);
    // From section `first` on (1: every section but the table's).
    bool RestoreSections(const std::vector<TSection> &sections, size_t first = 0);
    void UpgradeSections(std::vector<TSection> &sections) const;
    const char *Say(TText text) const;

    TMainForm &FForm;
    TTableSection FTable;
    std::vector<ISection *> FSections; // the table first
    TStoreWriter FWriter;
    // Every section's bytes as last handed to the writer (or taken back at start), and the same
    // for the state as it stands: compared before the file is put together and summed.
    // A section that tells its changes as edits (Edits) is not saved whole: its bytes as last
    // written are known to it, and only their size here; FLastSections holds them only while it
    // does not (taken back at start, or made anew), FLastHeld says which.
    std::vector<std::string> FLastSections, FCurrentSections;
    std::vector<char> FLastHeld;
    std::vector<size_t> FLastSizes;
    std::vector<std::vector<ISection::TEdit>> FEdits; // per section, as it stands
    std::vector<char> FByEdits;                        // whether the section told its edits
    std::uint32_t FSum = 0;       // the sum the next change goes on from
    size_t FStoreBytes = 0;       // the size of the whole state last written
    size_t FChangeBytes = 0;      // and of the changes added after it
    bool FWholeNext = false;      // a section went: the next write is whole
    bool FWriteAgain = false;     // a write failed: the next event writes, changed or not
    size_t FWholeWrites = 0, FChangeWrites = 0;
    bool FDisabled = false;
    bool FFailureShown = false; // a failed write is told once until a write succeeds again
    bool FKeeping = false;      // a message box shown while keeping runs events of its own
};

} // namespace store
