// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's table as a section of the kept file: the table's fields, each as the table
// declares it once (TableState.h), and the table's colours; the window is drawn from them when the
// table is taken back, and no click handler runs.
//
// The files of versions 1 and 2 kept the state of every control the table drives beside the fields
// (captions, colours, flags, pictures, the grid's cells, the menu items); they are read still, the
// fields that version 1 did not have taken from the window it kept.
#include "platform/FormState.h"
#include "records/Section.h"
#include "state/TableState.h"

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

    // Whether the bytes are a table of the file versions that kept the window beside it (1 and 2).
    static bool KeptWindow(std::string_view bytes);
    // The same table as this version keeps it; nothing when the bytes are no whole table.
    std::optional<std::string> Upgrade(std::string_view bytes) const;

    // What a file of versions 1 and 2 kept of the window, by control and item name.
    struct TWindow {
        bool kept = false;
        std::map<std::string, TControlState, std::less<>> controls;
        std::map<std::string, TMenuState, std::less<>> menus;
    };

  private:
    struct TKeptTable {
        TTableState Table;
        int Color = 0, Font = 0;
        std::string Caption;
    };
    std::optional<TKeptTable> Read(std::string_view bytes) const;
    static void Write(std::string &out, const TTableState &table, int color, int font, std::string_view caption);

    TMainForm &FForm;
    std::map<std::string, std::pair<TControl *, TControlKind>, std::less<>> FControls;
    std::map<std::string, TMenuItem *, std::less<>> FMenuItems;
};

} // namespace store
