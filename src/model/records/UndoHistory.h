// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every step the user takes at the table can be taken back and done again: a card, a split, a
// double, a stand, a hand selection, a change in the edit window, the next deal, a new shoe. After
// each event the sections it follows (the table, the deal's own state) are compared with what they
// were after the last one; a change is one step, kept as the records that differ, so that a whole
// shoe of steps keeps in a few hundred kilobytes. The history is itself a section of the kept
// game, so it outlives an exit or a crash.
#include "Section.h"
#include "StoreFormat.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace store {

// The records of a section's bytes (each with its line end); empty when the bytes are no whole
// records.
std::optional<std::vector<std::string_view>> SplitRecords(std::string_view bytes);

class TUndoHistory : public ISection {
  public:
    // Kept steps take at most this much; the oldest go first.
    static constexpr std::size_t kMostBytes = 2 << 20;

    enum class TRole {
        Step,     // its changes are steps
        Follower, // taken back with a step, but its own changes (values computed in the
                  // background) are none
    };
    // Records that begin with one of `quiet` make no step by themselves (the prompt line, the
    // keyboard's marks); they are taken back with the step all the same. Track before the first
    // Commit.
    void Track(ISection &section, TRole role, std::vector<std::string> quiet = {});
    // A section that goes before the history: its changes leave the kept steps with it.
    void Untrack(const ISection &section);

    // After every event: a change since the last call is a step.
    void Commit();
    // False when there is nothing to take back (or do again), or when the kept step could not be
    // put back; Failed() tells the two apart.
    bool Undo();
    bool Redo();
    bool Failed() const { return FFailed; }
    std::size_t UndoSteps() const { return FUndo.steps.size(); }
    std::size_t RedoSteps() const { return FRedo.steps.size(); }

    // At start, when the user does not continue the kept shoe: its sections become one step
    // before the fresh table, so that Undo brings it back whole. `kept` are the kept file's
    // sections; its own undo history comes back with it.
    void KeepDiscarded(const std::vector<TSection> &kept);
    // Once the tracked sections were taken back from the kept file: what they hold now is where
    // the next step starts.
    void Rebase() { FLast = SaveAll(); }

    // A history's bytes with every state of one section turned into another format: the section's
    // states are walked back from `current` through the undo steps and on through the redo steps,
    // each is converted, and each step's patch of the section is made again between the converted
    // states. Nothing when a state cannot be rebuilt or converted.
    using TConvert = std::function<std::optional<std::string>(std::string_view)>;
    static std::optional<std::string> Rewrite(std::string_view history, std::string_view section,
                                              std::string_view current, const TConvert &convert);

    std::string SectionName() const override { return "undo"; }
    void Save(std::string &out) const override;
    bool Restore(std::string_view bytes) override;
    // A change keeps the steps taken before it and adds one or two: its edits are those few steps
    // and the runs between them, whatever the history holds.
    bool Edits(std::vector<TEdit> &out) const override;
    void Taken() override;

  private:
    // Turns one state of a section into another: either whole bytes or the records that differ.
    struct TPatch {
        bool whole = false;
        std::string bytes;
        std::vector<std::pair<std::uint32_t, std::string>> records;
        std::size_t Size() const;
    };
    struct TStep {
        std::vector<std::optional<TPatch>> patches; // per tracked section; none: unchanged
        std::size_t Size() const;
        std::string saved; // its bytes in the section
        std::size_t at = 0; // where they lie in its list (TSteps)
    };
    // The undo or the redo steps, oldest first. A step's bytes lie at a place counted in the list's
    // own bytes that stays the step's while it is in the list: a step put on the end takes the
    // place where the list ends, one taken off the end gives it back, and dropping the oldest moves
    // no other. So the steps still there since the store last took the section are one run of its
    // bytes, whatever the list holds.
    struct TSteps {
        std::deque<TStep> steps;
        std::size_t end = 0;
        // When the section was last taken: where the list's bytes began and ended, and the lowest
        // the end has been since (the steps below it are the ones taken then).
        std::size_t takenFront = 0, takenEnd = 0, low = 0;
        std::size_t Front() const { return steps.empty() ? end : steps.front().at; }
    };
    struct TTracked {
        ISection *section;
        TRole role;
        std::vector<std::string> quiet;
    };

    std::vector<std::string> SaveAll() const;
    bool Quiet(std::size_t section, std::string_view record) const;
    bool SameSteps(std::size_t section, std::string_view a, std::string_view b) const;
    static TPatch MakePatch(std::string_view from, std::string_view to);
    static void WritePatch(std::string &out, std::string_view name, const TPatch &patch);
    static std::optional<TPatch> ReadPatch(TRecordReader &in);
    static std::optional<std::string> Apply(const TPatch &patch, std::string_view to);
    bool Move(TSteps &from, TSteps &to);
    // `before`: what the sections hold now.
    bool RestoreAll(const std::vector<std::string> &bytes, const std::vector<std::string> &before);
    void Trim();
    void Drop();
    void Changed() { FSaved.reset(); }
    std::optional<TStep> ReadStep(TRecordReader &in) const;
    void Push(TSteps &list, TStep step);
    void Pop(TSteps &list);
    void Clear(TSteps &list);
    // Every step's bytes written anew (the tracked sections changed), and nothing taken to go on
    // from.
    void Relay();
    std::string Serialize(const TStep &step, std::string_view kind) const;
    std::string_view Kind(const TSteps &list) const { return &list == &FUndo ? "undo" : "redo"; }

    std::vector<TTracked> FTracked;
    std::vector<std::string> FLast; // each section as of the last Commit; empty: not known yet
    TSteps FUndo, FRedo;
    std::size_t FBytes = 0; // the size of every step of both
    bool FFailed = false;
    mutable std::optional<std::string> FSaved; // Save's bytes, until the next change
    bool FTaken = false; // the store took the steps, and FUndo's and FRedo's taken* say how
};

} // namespace store
