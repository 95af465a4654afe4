// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chosen count's index plays at this table: a modal window with the count's three figures
// (betting, insurance and playing efficiency) and the plays its true count changes, nearest to zero
// first, and their export for a spreadsheet.
#include "count/Plays.h"
#include "exact/ShoeHistory.h"
#include "table/MainForm.h"

#include <optional>
#include <string>
#include <vector>

// The index plays as the window lists them: one line a play (the decision, the play, from which
// true count, instead of what), in the language given.
std::string IndexLine(const count::TIndexPlay &play, int lang);
// The same as separated values, with a header: hand, up card, play, instead of, true count,
// direction ("up" from the index upwards, "down" from it downwards).
std::string IndexCsv(const std::vector<count::TIndexPlay> &plays, int lang, TCsvStyle style);

struct TIndexFigures {
    std::string count; // the count's name
    std::optional<std::pair<double, double>> correlations;
    std::optional<count::TEfficiency> efficiency;
    int shoes = 0; // the efficiency's shoes so far
    std::vector<count::TIndexPlay> plays; // empty while the model is worked out
};

class TIndexForm : public TForm {
  public:
    explicit TIndexForm(TMainForm &mainForm);
    TMainForm &MainForm;

    // Opens the window on the figures; closes when the user does.
    void ShowFigures(const TIndexFigures &figures);
    // Rewrites its captions from the figures (also while it is open, as the study goes on).
    void SetFigures(const TIndexFigures &figures);
    void FormShow() override;
    // Asks for a file and writes the plays into it; says why when it cannot.
    void ExportClick();

    static constexpr int kLines = 30; // the plays the window has room for; the export has them all
    TLabel Figures{"IndexFigures"};
    TLabel Table{"IndexTable"};
    TButton ExportButton{"IndexExportButton"};
    TButton CloseButton{"IndexCloseButton"};

  private:
    TIndexFigures FFigures;
};
