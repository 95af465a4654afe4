// SPDX-License-Identifier: GPL-3.0-or-later
#include "IndexForm.h"

#include "platform/Contrast.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "text/Texts.h"

#include <cstdio>
#include <iterator>

namespace {

// The ace is held as 1; other values are written as their number.
std::string CardName(int value) { return value == 1 ? "A" : std::to_string(value); }

// Insurance is tested first, because its line has no hand to name and Decision is left unread. For
// a pair, Total is used as the value of one card, not as a sum: a Total of 8 names a pair of
// eights and 1 a pair of aces.
std::string HandName(const count::TIndexPlay &p, int lang) {
    if (p.Insurance) return Say(TText::OddsIndexInsurance, lang);
    const count::TDecision &d = p.Decision;
    switch (d.Kind) {
    case count::THandKind::Soft:
        return Say(TText::OddsIndexSoft, lang, {{"total", std::to_string(d.Total)}});
    case count::THandKind::Pair:
        return Say(TText::OddsIndexPair, lang, {{"card", CardName(d.Total)}});
    // A kind other than soft or pair is named as a hard total.
    default:
        return Say(TText::OddsIndexHard, lang, {{"total", std::to_string(d.Total)}});
    }
}

std::string MoveName(odds::Move move, int lang) {
    // Indexed by the move itself, so the names must stand in the order of odds::Move. A move added
    // there without a name here would still compile and take the text numbered zero.
    constexpr TText kNames[odds::kMoves] = {TText::OddsMoveStand, TText::OddsMoveHit, TText::OddsMoveDouble,
                                            TText::OddsMoveSplit, TText::OddsMoveSurrender};
    return Say(kNames[move], lang);
}

std::string PlayName(const count::TIndexPlay &p, int lang) {
    return p.Insurance ? Say(TText::OddsIndexTake, lang) : MoveName(p.Move, lang);
}

// A true count to a tenth, signed, with the language's decimal sign.
std::string Signed(double index, char decimal) {
    char text[32];
    // The plus is written too, and the value is rounded to one decimal: 2.34 gives "+2.3", which
    // becomes "+2,3" where the decimal sign is a comma.
    std::snprintf(text, sizeof text, "%+.1f", index);
    std::string s = text;
    // A small negative index such as -0.04 rounds to "-0.0"; it is shown as a plain zero with the
    // plus sign.
    if (s == "-0.0") s = "+0.0";
    for (char &c : s)
        if (c == '.') c = decimal;
    return s;
}

} // namespace

// Joins the hand, the up card, the play with its true count and the move it replaces. An insurance
// line leaves out the up card and the replaced move, as neither tells the reader more.
std::string IndexLine(const count::TIndexPlay &p, int lang) {
    const char decimal = TShoeHistory::CsvStyleOf(lang).decimal;
    std::string line = HandName(p, lang);
    if (!p.Insurance) line += Say(TText::OddsIndexAgainst, lang, {{"up", CardName(p.Decision.Up)}});
    line += ": " + PlayName(p, lang) + " " +
            Say(p.AtOrAbove ? TText::OddsIndexUp : TText::OddsIndexDown, lang, {{"count", Signed(p.Index, decimal)}});
    if (!p.Insurance) line += Say(TText::OddsIndexInstead, lang, {{"move", MoveName(p.From, lang)}});
    return line;
}

// The words follow lang, while the separator and the decimal sign follow style. Lines end in CR
// LF, the last one included, and an empty list still gives the header.
std::string IndexCsv(const std::vector<count::TIndexPlay> &plays, int lang, TCsvStyle style) {
    const std::string separator(1, style.separator);
    // Quoted where a field holds a separator, as the shoe's history is.
    auto field = [&](const std::string &text) { return CsvField(text, style); };
    std::string csv;
    const TText header[] = {TText::OddsIndexHand, TText::OddsIndexUpCard, TText::OddsIndexPlay,
                            TText::OddsIndexInsteadOf, TText::OddsTrueCount, TText::OddsIndexDirection};
    for (size_t i = 0; i < std::size(header); ++i)
        csv += (i ? separator : "") + field(Say(header[i], lang));
    csv += "\r\n";
    for (const count::TIndexPlay &p : plays) {
        // The fields must keep the header's order, and the true count must stay at index 4, which
        // the loop below writes unquoted. Insurance fills its up card with the ace and leaves the
        // replaced move empty, so that each row has six columns.
        const std::string fields[] = {HandName(p, lang),
                                      p.Insurance ? "A" : CardName(p.Decision.Up),
                                      PlayName(p, lang),
                                      p.Insurance ? std::string() : MoveName(p.From, lang),
                                      Signed(p.Index, style.decimal),
                                      Say(p.AtOrAbove ? TText::OddsIndexUpward : TText::OddsIndexDownward, lang)};
        // The true count is a number for the spreadsheet: never quoted, whatever its decimal sign.
        for (size_t i = 0; i < std::size(fields); ++i)
            csv += (i ? separator : "") + (i == 4 ? fields[i] : field(fields[i]));
        csv += "\r\n";
    }
    return csv;
}

TIndexForm::TIndexForm(TMainForm &mainForm) : TForm("IndexForm"), MainForm(mainForm) {
    ClientWidth = 520;
    ClientHeight = 520;
    Color = clTeal;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 11, clNavy);
    Place(Figures, this, 8, 8, 504, 54);
    Figures.WordWrap = true;
    Place(Table, this, 8, 66, 504, 412);
    for (TButton *b : {&ExportButton, &CloseButton}) {
        b->ParentFont = false;
        b->Font = MakeFont("Courier New", 11, clNavy);
    }
    Place(ExportButton, this, 8, 486, 160, 28);
    Place(CloseButton, this, 412, 486, 100, 28);
    CloseButton.Default = true;
    ExportButton.OnClick = [this](TObject *) { ExportClick(); };
    CloseButton.OnClick = [this](TObject *) { Close(); };
}

// The captions are written before the window opens, since FormShow sets nothing but colours.
void TIndexForm::ShowFigures(const TIndexFigures &figures) {
    SetFigures(figures);
    MainForm.Host.ShowModal(*this);
}

// Keeps a copy of the figures, so that ExportClick writes the same plays the window was last
// given. TOddsForm::ShowCount calls this whether or not the window is open, so it must not depend
// on being shown.
void TIndexForm::SetFigures(const TIndexFigures &figures) {
    FFigures = figures;
    const int lang = MainForm.FLang;
    Caption = Say(TText::OddsIndexCaption, lang, {{"count", figures.count}});
    std::string line;
    if (figures.correlations) {
        char text[96];
        // The translated text is itself the printf format: each language's version must take two
        // doubles, betting first and insurance second. A text longer than 95 characters is cut,
        // not overrun.
        std::snprintf(text, sizeof text, Say(TText::OddsCorrelations, lang), figures.correlations->first,
                      figures.correlations->second);
        line = text;
    }
    if (figures.efficiency) {
        char text[96];
        // Also a translated format, taking the value and then its error. The result is added to
        // the correlations' text, or stands alone when there are none.
        std::snprintf(text, sizeof text, Say(TText::OddsEfficiency, lang), figures.efficiency->Value,
                      figures.efficiency->Error);
        line += text + Say(TText::OddsIndexShoes, lang, {{"shoes", std::to_string(figures.shoes)}});
    }
    Figures.Caption = line;
    // No plays is taken to mean that the model is still being worked out; the export button is
    // disabled for the same state below.
    if (figures.plays.empty()) {
        Table.Caption = Say(TText::OddsWorkingOut, lang);
    } else {
        std::string table;
        for (size_t i = 0; i < figures.plays.size() && i < static_cast<size_t>(kLines); ++i)
            table += (i ? "\n" : "") + IndexLine(figures.plays[i], lang);
        Table.Caption = table;
    }
    ExportButton.Caption = Say(TText::OddsExportButton, lang);
    ExportButton.Enabled = !figures.plays.empty();
    CloseButton.Caption = Say(TText::OddsIndexClose, lang);
}

void TIndexForm::FormShow() {
    Color = MainForm.Color;
    Font.Color = ReadableTextColor(Color, MainForm.Font.Color);
}

void TIndexForm::ExportClick() {
    const int lang = MainForm.FLang;
    // Tested here as well as by the button's Enabled, because this method is public and can be
    // called without the button.
    if (FFigures.plays.empty()) return;
    TFileDialog dialog;
    dialog.Title = Say(TText::OddsIndexExportTitle, lang);
    dialog.Filter = Say(TText::OddsCsvFilter, lang);
    dialog.DefaultExt = "csv";
    dialog.FileName = "indices.csv";
    // A false return ends the export with no file written and no message. Otherwise the path is
    // read back from dialog.FileName, which starts as the suggested name.
    if (!MainForm.Host.SaveFile(dialog)) return;
    int error = 0;
    // WriteWhole returns an empty text on success. On failure its text is dropped, and the message
    // is made from the error number in the user's language.
    if (!safefile::WriteWhole(dialog.FileName, IndexCsv(FFigures.plays, lang, TShoeHistory::CsvStyleOf(lang)), &error)
             .empty())
        MainForm.Host.ShowError(std::string(Say(TText::OddsIndexExportFailed, lang)) + " \"" + dialog.FileName +
                                "\".\n" + FileErrorText(error, lang) + ".");
}
