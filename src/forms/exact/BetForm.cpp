// SPDX-License-Identifier: GPL-3.0-or-later
#include "BetForm.h"

#include "platform/Contrast.h"
#include "files/TableRules.h"
#include "text/Texts.h"

#include <charconv>
#include <cmath>

namespace {

// The fields in the window's order.
constexpr double odds::BetLimits::*kFieldOf[TBetForm::kFields] = {
    &odds::BetLimits::bankroll, &odds::BetLimits::minimum, &odds::BetLimits::maximum, &odds::BetLimits::unit,
    &odds::BetLimits::fraction};

// The label of field i, in the window's order.
TText FieldText(int i) {
    // FieldText reaches the labels by adding i to BetBankroll, so the enumerators from BetBankroll
    // to BetFraction must span exactly kFields values. A text slipped in between them, or a new
    // field without a text, stops the build here. Their order is not checked and must follow
    // kFieldOf by hand.
    static_assert(static_cast<int>(TText::BetFraction) - static_cast<int>(TText::BetBankroll) == TBetForm::kFields - 1);
    return static_cast<TText>(static_cast<int>(TText::BetBankroll) + i);
}

// Plain "12.5": from_chars reads no locale.
std::optional<double> PlainNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    // The fixed format knows no exponent: "1e5" stops at the "e", and the test for the end of the
    // text then refuses it. The same test refuses "1.2.3". isfinite is needed because from_chars
    // also reads "inf" and "nan".
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || at != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace

// Makes a plain copy first, without blanks and with points for commas, then reads it as one number
// or as two around a slash. "1 250,5" becomes "1250.5", and "1/2" gives 0.5. A comma is a decimal
// sign here, so "1,250.5" turns into "1.250.5" and is refused.
std::optional<double> ParseUserAmount(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') continue;
        // The no-break space (C2 A0) and the narrow one (E2 80 AF) also part thousands.
        if (text.substr(i, 2) == "\xC2\xA0") {
            // One step for the second byte; the loop's own ++i passes the other.
            ++i;
            continue;
        }
        if (text.substr(i, 3) == "\xE2\x80\xAF") {
            // Two steps here and one by the loop skip all three bytes.
            i += 2;
            continue;
        }
        plain += c == ',' ? '.' : c;
    }
    const size_t slash = plain.find('/');
    if (slash != std::string::npos) {
        const std::optional<double> top = PlainNumber(std::string_view(plain).substr(0, slash));
        const std::optional<double> bottom = PlainNumber(std::string_view(plain).substr(slash + 1));
        // A zero divisor is refused before the division, which would otherwise give an infinity or
        // a NaN. A missing half, as in "1/", fails in PlainNumber as an empty text.
        if (!top || !bottom || *bottom == 0) return std::nullopt;
        return *top / *bottom;
    }
    // from_chars would read a leading minus, so a signed amount is turned away before it gets
    // there.
    if (!plain.empty() && (plain[0] == '+' || plain[0] == '-')) return std::nullopt;
    return PlainNumber(plain);
}

TBetForm::TBetForm(TMainForm &mainForm) : TForm("BetForm"), MainForm(mainForm) {
    ClientWidth = 420;
    ClientHeight = 232;
    Color = clTeal;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 13, clNavy);
    static const char *names[kFields] = {"Bankroll", "Minimum", "Maximum", "Unit", "Kelly"};
    // The rows are 30 pixels apart: the last field starts at 8 + 30 * 4 = 128 and ends at 154,
    // just above the note at 158. Another field needs the note, the buttons and the window's
    // height moved down.
    for (int i = 0; i < kFields; ++i) {
        FieldLabel[i].Name = std::string(names[i]) + "Label";
        Field[i].Name = std::string(names[i]) + "Edit";
        Place(FieldLabel[i], this, 8, 12 + 30 * i, 290, 20);
        Place(Field[i], this, 300, 8 + 30 * i, 112, 26);
        Field[i].Color = clWhite;
        Field[i].ParentColor = false;
        Field[i].ParentFont = false;
        Field[i].Font = MakeFont("Courier New", 13, clBlack);
    }
    Place(Note, this, 8, 158, 404, 34);
    Note.WordWrap = true;
    Note.ParentFont = false;
    Note.Font = MakeFont("Courier New", 11, clNavy);
    Place(OkButton, this, 208, 198, 100, 28);
    for (TControl *c : {static_cast<TControl *>(&OkButton), static_cast<TControl *>(&CancelButton)}) {
        c->ParentFont = false;
        c->Font = MakeFont("Courier New", 13, clNavy);
    }
    OkButton.Default = true;
    OkButton.OnClick = [this](TObject *) { OkClick(); };
    Place(CancelButton, this, 312, 198, 100, 28);
    CancelButton.OnClick = [this](TObject *) { Close(); };
}

void TBetForm::FormShow() {
    Caption = Say(TText::BetCaption, MainForm.FLang);
    // The table's colours where they read on each other; the buttons and the fields keep the
    // desktop's faces and dark text.
    Color = MainForm.Color;
    // Color has to be set first, because the readable text colour is worked out against it. The
    // note has a font of its own and is given the colour separately.
    Font.Color = ReadableTextColor(Color, MainForm.Font.Color);
    Note.Font.Color = Font.Color;
    for (int i = 0; i < kFields; ++i)
        FieldLabel[i].Caption = Say(FieldText(i), MainForm.FLang);
    Note.Caption = Say(TText::BetNote, MainForm.FLang);
    OkButton.Caption = Say(TText::BetOk, MainForm.FLang);
    CancelButton.Caption = Say(TText::BetCancel, MainForm.FLang);
    for (int i = 0; i < kFields; ++i)
        Field[i].SetText(FShown ? FormatAmount((*FShown).*kFieldOf[i]) : std::string());
}

// FShown is set before the window opens because FormShow fills the fields from it. FResult is
// emptied first and filled by OkClick alone, so closing the window in another way returns nothing
// and not the answer of an earlier visit.
std::optional<odds::BetLimits> TBetForm::Ask(const std::optional<odds::BetLimits> &limits) {
    FShown = limits;
    FResult.reset();
    MainForm.Host.ShowModal(*this);
    return FResult;
}

// Collects the amounts in a local and hands them to FResult after the last check, so a
// half-checked set is not returned. Each failed check shows its message and leaves the window open
// with the typed text in place.
void TBetForm::OkClick() {
    odds::BetLimits limits;
    for (int i = 0; i < kFields; ++i) {
        const std::optional<double> v = ParseUserAmount(Field[i].Text());
        const bool fraction = i == kFields - 1;
        // The last field is the Kelly fraction, which must lie above 0 and at most at 1: "0,5" and
        // "1" pass, "0" and "1.5" do not. The other fields need only be above 0 here.
        if (!v || !(*v > 0) || (fraction && *v > 1)) {
            MainForm.Host.ShowMessage(std::string(Say(TText::BetBadValue, MainForm.FLang)) + " " +
                                      Say(FieldText(i), MainForm.FLang) + " \"" +
                                      Field[i].Text() + "\"");
            return;
        }
        limits.*kFieldOf[i] = *v;
    }
    // Equal limits pass: a table may have one fixed bet.
    if (limits.minimum > limits.maximum) {
        MainForm.Host.ShowMessage(Say(TText::BetMinAboveMax, MainForm.FLang));
        return;
    }
    // Limits the rules file would not take back are none to keep.
    if (!odds::ValidLimits(limits)) {
        MainForm.Host.ShowMessage(Say(TText::BetTooLarge, MainForm.FLang));
        return;
    }
    // The limits are bet in whole chips: the minimum rounded up, the maximum down.
    if (odds::ChipMinimum(limits) > odds::ChipMaximum(limits)) {
        // With a unit of 5, limits of 12 and 14 become 15 and 10: no whole number of chips lies
        // between them, though the minimum is below the maximum.
        MainForm.Host.ShowMessage(Say(TText::BetNoChipInRange, MainForm.FLang));
        return;
    }
    FResult = limits;
    Close();
}
