// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shoe at a glance: the chart of the next round's edge and the true count deal by deal, with
// the edge off the top as a line across, and the history's export for a spreadsheet.
#include "PendingValue.h"
#include "platform/Controls.h"
#include "platform/Host.h"
#include "platform/MoreControls.h"
#include "exact/ShoeHistory.h"

#include <optional>

// The chart's axes for a history: the cards axis to the cards dealt so far with a margin, the edge
// (in percent) and the count each in whole steps of its own, both zeros level.
struct TChartRange {
    double Min = 0, Max = 0, Step = 0;
};
struct TChartRanges {
    TChartRange X, Edge, Count;
};
TChartRanges ChartRanges(const TShoeHistory &history, std::optional<double> topEdge, int decks);

class TChartPanel {
  public:
    TChartPanel() = default;
    TChartPanel(const TChartPanel &) = delete;
    TChartPanel &operator=(const TChartPanel &) = delete;

    void PlaceButton(TForm &window);
    void PlaceChart(TForm &window);
    // The export's button, and the chart or the note that there is nothing to draw yet, when the
    // chart is the page shown.
    void ShowPage(const TShoeHistory &history, bool shown, int lang);
    // Draws the history (cards dealt along a shoe of `decks` decks) in the window's colours; the
    // chart's revision moves only when what it shows changed.
    void ShowChart(const TShoeHistory &history, const TPendingValue &top, int decks, TColor background,
                   TColor text, int lang);
    // Asks the host for a file and writes the history into it; says why when it cannot.
    void Export(const TShoeHistory &history, int decks, IHost &host, int lang);

    TButton ExportButton{"ExportButton"};
    TChart Chart{"Chart"};
    TLabel ChartEmpty{"ChartEmpty"};
};
