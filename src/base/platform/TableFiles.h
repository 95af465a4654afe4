// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the table's three files live. Plain names, as they always were, are taken in the working
// folder; an installed program keeps them in the user's own folders instead (the options and the
// rules with his settings, the kept game with his state).
#include <optional>
#include <string>

struct TTableFiles {
    std::string Options = "option.vnk";
    std::string Rules = "table.rules";
    std::string Table = "table.vbj";
    // In the user's own folders a first start is the normal case: no options file yet is nothing
    // to report, and the table speaks the desktop's language (0 Russian, 1 English). Unset where
    // the user keeps the files himself.
    std::optional<int> FirstStartLang;
    // A bad options file that could not be moved aside: the exit never writes over it.
    bool OptionsHeld = false;
};
