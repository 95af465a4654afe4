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
    window.Place(ExportButton, &window, 290, 478, 102, 26);
    ExportButton.ParentFont = false;
    ExportButton.Font = MakeFont("Courier New", 11, clNavy);
}

void TChartPanel::PlaceChart(TForm &window) {
    window.Place(Chart, &window, 8, 508, 384, 206);
    window.Place(ChartEmpty, &window, 24, 580, 352, 40);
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

void TChartPanel::ShowChart(const TShoeHistory &history, const TPendingValue &top, int decks, TColor background,
                            TColor text, int lang) {
    const auto say = [lang](TText name) { return Say(name, lang); };
    // Cards dealt along, the edge on the left and the true count on the right.
    TChart next;
    next.X.Title = say(TText::OddsCardsDealt);
    next.X.Min = 0;
    next.X.Max = std::max(52, 52 * decks);
    next.Left.Title = say(TText::OddsEdgeAxis);
    // A count without a true count (KO) is drawn by its running count, which its user bets by.
    const TText countName = history.HasTrueCount() ? TText::OddsCountAxis : TText::OddsRunningCount;
    next.Right.Title = say(countName);
    next.HasRight = true;
    next.Background = background;
    next.Text = text;
    TChart::TSeries edge{say(TText::OddsEdgeSeries), text, false, false, true, {}};
    TChart::TSeries count{say(countName), MarkColor(background, text), true, false, true, {}};
    double low = 0, high = 0;
    double lowCount = -2, highCount = 2;
    for (const TShoePoint &p : history.Points()) {
        const double x = p.CardsDealt;
        if (p.Round) {
            const double y = 100 * p.Round->value;
            edge.Points.push_back({x, y});
            low = std::min(low, y);
            high = std::max(high, y);
        }
        const double counted = history.ChartCount(p, decks);
        count.Points.push_back({x, counted});
        lowCount = std::min(lowCount, std::floor(counted));
        highCount = std::max(highCount, std::ceil(counted));
    }
    next.Series = {edge, count};
    if (top.Computed() && top.Value()) {
        const double y = 100 * top.Value()->value;
        next.Series.push_back({say(TText::OddsChartTop), text, false, true, false, {{next.X.Min, y}, {next.X.Max, y}}});
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Whole percent steps around what is shown, so the axis does not jump with every deal.
    next.Left.Min = std::floor(low) - 1;
    next.Left.Max = std::ceil(high) + 1;
    next.Right.Min = lowCount - 1;
    next.Right.Max = highCount + 1;
    const bool same = next.X == Chart.X && next.Left == Chart.Left && next.Right == Chart.Right &&
                      next.HasRight == Chart.HasRight && next.Background == Chart.Background &&
                      next.Text == Chart.Text && next.Series == Chart.Series;
    if (same) return;
    Chart.X = next.X;
    Chart.Left = next.Left;
    Chart.Right = next.Right;
    Chart.HasRight = next.HasRight;
    Chart.Background = next.Background;
    Chart.Text = next.Text;
    Chart.Series = std::move(next.Series);
    ++Chart.Revision;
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
