// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game kept on disk as it changes, so that an exit, a crash or a power cut never costs more than
// the one change being written. After every event the whole state of the table (and of every unit
// that contributes a section) is written to a file of its own beside the options file, when it
// differs from the state last written; the bytes are written whole and renamed into place by a
// writer thread, so the file on the disk is always one whole earlier state. At the next start the
// user is asked whether to continue the shoe that was in progress.
#include "records/Section.h"
#include "records/StoreFormat.h"
#include "records/StoreWriter.h"
#include "TableSection.h"
#include "text/Texts.h"

#include <functional>
#include <string>
#include <vector>

class TMainForm;

namespace store {

class TTableStore {
  public:
    static constexpr const char *kDefaultFile = "table.vbj";
    // A table keeps in some 20 KiB and the undo history of a shoe in at most 2 MiB; the limit
    // leaves room for the sections of other units and refuses anything that could make the start
    // wait.
    static constexpr size_t kFileLimit = 4 << 20;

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

  private:
    void ReportOutcome();
    void SaveSections(std::vector<std::string> &bytes) const;
    std::string Encode(const std::vector<std::string> &bytes) const;
    void GiveUp(const std::string &why);
    // From section `first` on (1: every section but the table's).
    bool RestoreSections(const std::vector<TSection> &sections, size_t first = 0);
    const char *Say(TText text) const;

    TMainForm &FForm;
    TTableSection FTable;
    std::vector<ISection *> FSections; // the table first
    TStoreWriter FWriter;
    // Every section's bytes as last handed to the writer (or taken back at start), and the same
    // for the state as it stands: compared before the file is put together and summed.
    std::vector<std::string> FLastSections, FCurrentSections;
    bool FDisabled = false;
    bool FFailureShown = false; // a failed write is told once until a write succeeds again
    bool FKeeping = false;      // a message box shown while keeping runs events of its own
};

} // namespace store
