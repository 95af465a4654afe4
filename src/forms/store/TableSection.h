// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's table as a section of the kept file: the table's fields and the state of every
// control the table drives (captions, colours, enabled, visible and checked flags, card pictures,
// the grid's cells, the track bars, check boxes and edits, the menu items), each field as the
// table declares it once (TableState.h) and each control's state as TControlState takes it. The
// prompt's flashing (its font colour, the timer and its ticks) is left out: it changes with every
// tick and says nothing about the table.
// Positions and sizes are the layout's, not the table's, and are left out too.
//
// Taking the table back sets every field and property as plain data: no click handler runs, so
// the table comes back exactly as it was written, field for field.
#include "platform/FormState.h"
#include "records/Section.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TMainForm;

namespace store {

// What the start-up question needs to know of a kept table before it is taken back.
struct TTableSummary {
    int cardsSeen = 0; // cards entered since the last New game: a shoe in progress when not 0
    int decks = 0;
};

class TTableSection : public ISection {
  public:
    explicit TTableSection(TMainForm &form);

    std::string SectionName() const override { return "table"; }
    void Save(std::string &out) const override;
    bool Restore(std::string_view bytes) override;

    // Reads the bytes through without changing anything; empty when they are no whole table.
    std::optional<TTableSummary> Check(std::string_view bytes) const;

  private:
    bool Read(std::string_view bytes, bool apply, TTableSummary *summary) const;

    TMainForm &FForm;
    std::vector<std::pair<TControl *, TControlKind>> FKinds; // every control with its kind
    std::map<std::string, std::pair<TControl *, TControlKind>, std::less<>> FControls;
    std::map<std::string, TMenuItem *, std::less<>> FMenuItems;
};

} // namespace store
