// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartPanel.h"
#include "text/Texts.h"

#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "platform/Contrast.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

void TChartPanel::PlaceButton(TForm &window) {
    window.Place(ExportButton, &window, 290, 384, 102, 26);
    ExportButton.ParentFont = false;
    ExportButton.Font = MakeFont("Courier New", 11, clNavy);
}

void TChartPanel::PlaceChart(TForm &window) {
    // The whole page below the tabs, the rules line's room too: the plot is what the page is for.
    window.Place(Chart, &window, 4, 414, 392, 302);
    // The labels of the small lines around it: the plot keeps the room they leave.
    Chart.ParentFont = false;
    Chart.Font = MakeFont("Courier New", 11, clNavy);
    window.Place(ChartEmpty, &window, 24, 540, 352, 40);
    ChartEmpty.WordWrap = true;
    ChartEmpty.Alignment = TAlignment::Center;
}

void TChartPanel::ShowPage(const TShoeHistory &history, bool shown, int lang) {
    ExportButton.Caption = Say(TText::OddsExportButton, lang);
    ExportButton.Enabled = !history.Points().empty();
    Chart.Visible = shown;
    ChartEmpty.Visible = shown && history.Points().empty();
    ChartEmpty.Caption = Say(TText::OddsNoDealsYet, lang);
}

namespace {

// Whole steps that hold `extent` (not below 0) with room to spare, so that no line runs along the
// plot's edge; far more than any chart shows, for a value past any shoe's.
int StepsFor(double extent, double step) {
    return static_cast<int>(std::min(1e6, std::floor(std::max(0.0, extent) / step + 1e-9))) + 1;
}

} // namespace

TChartRanges ChartRanges(const TShoeHistory &history, std::optional<double> topEdge, int decks) {
    TChartRanges r;
    // The cards dealt so far and some more, in quarter decks, so that the axis does not stretch
    // with every deal and the points use most of its width; never past the shoe.
    int dealt = 0;
    // Only numbers stretch the axes: the history refuses any other, and the engine gives none.
    const double top = topEdge && std::isfinite(*topEdge) ? *topEdge : 0;
    double low = top, high = top;
    double lowCount = -2, highCount = 2;
    for (const TShoePoint &p : history.Points()) {
        dealt = std::max(dealt, p.CardsDealt);
        if (p.Round && std::isfinite(p.Round->value)) {
            low = std::min(low, 100 * p.Round->value);
            high = std::max(high, 100 * p.Round->value);
        }
        const double counted = history.ChartCount(p, decks);
        if (!std::isfinite(counted)) continue;
        lowCount = std::min(lowCount, counted);
        highCount = std::max(highCount, counted);
    }
    const int shoe = std::max(52, 52 * decks);
    const int reach = dealt + std::max(13, dealt / 4);
    r.X = {0, static_cast<double>(std::min(shoe, (reach + 12) / 13 * 13))};

    // Both value axes in whole steps of their own, as many below zero on each and as many above,
    // so that the two zeros and every grid line stand level.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    const double edgeStep = RoundStep(high - low, 6, 1);
    const double countStep = RoundStep(highCount - lowCount, 6, 1);
    const int below = std::max(StepsFor(-low, edgeStep), StepsFor(-lowCount, countStep));
    const int above = std::max(StepsFor(high, edgeStep), StepsFor(highCount, countStep));
    r.Edge = {-below * edgeStep, above * edgeStep, edgeStep};
    r.Count = {-below * countStep, above * countStep, countStep};
    return r;
}

void TChartPanel::ShowChart(const TShoeHistory &history, const TPendingValue &top, int decks, TColor background,
                            TColor text, int lang) {
    const auto say = [lang](TText name) { return Say(name, lang); };
    std::optional<double> topEdge;
    if (top.Computed() && top.Value()) topEdge = 100 * top.Value()->value;
    const TChartRanges ranges = ChartRanges(history, topEdge, decks);
    // Cards dealt along, the edge on the left and the true count on the right.
    TChart next;
    next.X = {say(TText::OddsCardsDealt), ranges.X.Min, ranges.X.Max, ranges.X.Step};
    next.Left = {say(TText::OddsEdgeAxis), ranges.Edge.Min, ranges.Edge.Max, ranges.Edge.Step};
    // A count without a true count (KO) is drawn by its running count, which its user bets by.
    const TText countName = history.HasTrueCount() ? TText::OddsCountAxis : TText::OddsRunningCount;
    next.Right = {say(countName), ranges.Count.Min, ranges.Count.Max, ranges.Count.Step};
    next.HasRight = true;
    next.Background = background;
    next.Text = text;
    // Three lines told apart by colour and by dash alike: the edge solid in the text's colour, the
    // count dashed in the marks' colour, the edge off the top dotted, paler than the text.
    using TDash = TChart::TDash;
    TChart::TSeries edge{say(TText::OddsEdgeSeries), text, false, TDash::Solid, true, {}};
    TChart::TSeries count{say(countName), MarkColor(background, text), true, TDash::Dashed, true, {}};
    for (const TShoePoint &p : history.Points()) {
        const double x = p.CardsDealt;
        if (p.Round) edge.Points.push_back({x, 100 * p.Round->value});
        count.Points.push_back({x, history.ChartCount(p, decks)});
    }
    next.Series = {edge, count};
    if (topEdge)
        next.Series.push_back({say(TText::OddsChartTop), Mix(text, background, 0.45), false, TDash::Dotted, false,
                               {{next.X.Min, *topEdge}, {next.X.Max, *topEdge}}});
    Chart.ShowContent(std::move(next));
}

void TChartPanel::Export(const TShoeHistory &history, int decks, IHost &host, int lang) {
    const auto say = [lang](TText name) { return Say(name, lang); };
    if (history.Points().empty()) return;
    TFileDialog dialog;
    dialog.Title = say(TText::OddsExportTitle);
    dialog.Filter = say(TText::OddsCsvFilter);
    dialog.DefaultExt = "csv";
    dialog.FileName = "shoe.csv";
    if (!host.SaveFile(dialog)) return;
    const std::vector<std::string> header = {say(TText::OddsDeal),      say(TText::OddsCardsDealt),
                                             say(TText::OddsRunningCount), say(TText::OddsTrueCount),
                                             say(TText::OddsChartEdge), say(TText::OddsSuggestedBet)};
    int error = 0;
    if (!safefile::WriteWhole(dialog.FileName, history.Csv(header, decks, TShoeHistory::CsvStyleOf(lang)), &error).empty())
        host.ShowError(std::string(say(TText::OddsExportFailed)) + " \"" + dialog.FileName + "\".\n" +
                       FileErrorText(error, lang) + ".");
}
