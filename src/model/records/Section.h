// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a unit gives the store to keep its own state in the same file as the table: the undo
// history of the deal, the odds window's rules, a chart's history. Register it with
// TTableStore::AddSection before the main window is shown; its bytes are then written whenever
// they change and handed back at the next start when the user continues the shoe.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class ISection {
  public:
    virtual ~ISection() = default;
    // The section's name in the file: letters, digits, '-' and '_'; one name per unit.
    virtual std::string SectionName() const = 0;
    // Appends the unit's state. The same state must give the same bytes: the store compares them
    // with the last ones written to tell whether anything changed.
    virtual void Save(std::string &out) const = 0;
    // Takes back bytes that Save wrote, all or nothing: false leaves the unit as it was, and the
    // whole store is then treated as damaged (every section gets back the bytes it had before).
    // A unit whose section is not in the file (a store of an older program) is not called and
    // stays as it starts.
    virtual bool Restore(std::string_view bytes) = 0;

    // A run of the section's bytes as the store last took them, or new bytes between such runs.
    struct TEdit {
        std::size_t from = 0, size = 0; // the run; size 0: `bytes` are new
        std::string_view bytes;
    };
    // A section whose changes mostly keep its bytes and add or drop a little (the undo history gains
    // a step and drops the oldest) tells its bytes as they stand as runs of its bytes as last taken
    // and new bytes between them, so that keeping a change costs what changed and not the whole
    // section. The views last until the section changes. False: there is nothing taken to go on
    // from (before the first Taken, or once the section was taken back or made anew), or the
    // section is saved whole.
    virtual bool Edits(std::vector<TEdit> &) const { return false; }
    // The store took the section's bytes as they stand (whole, or as Edits told them): the next
    // edits go on from them.
    virtual void Taken() {}
};

} // namespace store
