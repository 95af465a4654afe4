// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoundPanel.h"
#include "OddsFormat.h"
#include "text/Texts.h"

#include "files/TableRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Shows the next round's value, the value off the top and the suggested bet, from two pending
// values that the caller hands in. PlaceLines and PlaceButton lay the controls out, ShowCaptions
// sets the button's text, and Show fills the lines and ends in ShowBet. ShowBet works the
// suggestion out afresh at each call and keeps it in FSuggestion, which stays empty while the
// limits or the round's value are missing.
void TRoundPanel::PlaceLines(TForm &window) {
    window.Place(RoundLine, &window, 8, 274, 384, 18);
    RoundLine.ParentFont = false;
    RoundLine.Font = MakeFont("Courier New", 13, clNavy, true);
    window.Place(TopLine, &window, 8, 294, 384, 18);
    window.Place(BetLine, &window, 8, 316, 384, 18);
    BetLine.ParentFont = false;
    BetLine.Font = MakeFont("Courier New", 13, clNavy, true);
    window.Place(BetDetail, &window, 8, 336, 384, 30);
    BetDetail.WordWrap = true;
    BetDetail.ParentFont = false;
    BetDetail.Font = MakeFont("Courier New", 11, clNavy);
    window.Place(VarianceNote, &window, 8, 366, 384, 14);
    VarianceNote.ParentFont = false;
    VarianceNote.Font = MakeFont("Courier New", 10, clNavy);
}

void TRoundPanel::PlaceButton(TForm &window) {
    window.Place(BetButton, &window, 196, 384, 90, 26);
    BetButton.ParentFont = false;
    BetButton.Font = MakeFont("Courier New", 11, clNavy);
}

void TRoundPanel::ShowCaptions(int lang) {
    BetButton.Caption = Say(TText::OddsBetButton, lang);
}

void TRoundPanel::Show(const TPendingValue &round, const TPendingValue &top, int decks,
                       const std::optional<odds::BetLimits> &limits, const odds::Rules &rules, int lang) {
    // The order of the tests matters: Value is empty both before the computation ends and when it
    // ended without a value, and only Computed tells the two apart.
    auto value = [lang](const TPendingValue &pending) {
        if (!pending.Computed()) return std::string(Say(TText::OddsComputing, lang));
        if (pending.Value()) return OddsPercent(pending.Value()->value);
        return std::string(Say(TText::OddsTooFewCards, lang));
    };
    RoundLine.Caption = std::string(Say(TText::OddsNextRound, lang)) + ": " + value(round);
    TopLine.Caption = std::string(Say(TText::OddsOffTheTop, lang)) + " (" + Say(TText::OddsDecks, lang) +
                      ": " + std::to_string(decks) + "): " + value(top);
    ShowBet(round, limits, rules, lang);
}

// The round's deviation per unit bet as the line shows it, to the thousandth: the amount beside it
// is worked from this very factor, so that the two agree as shown.
double ShownDeviationFactor(double variance) {
    // A variance a hair below zero would make the root a NaN, so it is raised to zero first. A
    // variance of 1.3 has the root 1.14018; times 1000 that rounds to 1140, which gives 1.14.
    return std::round(1000 * std::sqrt(std::max(0.0, variance))) / 1000;
}

// Looks for what is missing in a fixed order: the limits, the end of the computation, then its
// value. Only when all three are there does SuggestBet run.
void TRoundPanel::ShowBet(const TPendingValue &round, const std::optional<odds::BetLimits> &limits,
                          const odds::Rules &rules, int lang) {
    const auto say = [lang](TText text) { return Say(text, lang); };
    const std::string head = std::string(say(TText::OddsBet)) + ": ";
    // Cleared before any branch, so that a suggestion from earlier limits or an earlier round
    // cannot outlive them.
    FSuggestion.reset();
    BetDetail.Caption.clear();
    VarianceNote.Caption = say(TText::OddsVarianceNote);
    if (!limits) {
        BetLine.Caption = head + say(TText::OddsSetBet);
    } else if (!round.Computed()) {
        BetLine.Caption = head + say(TText::OddsComputing);
    } else if (!round.Value()) {
        BetLine.Caption = head + say(TText::OddsTooFewCards);
    } else {
        const odds::RoundOdds value = *round.Value();
        FSuggestion = odds::SuggestBet(value.value, value.variance, *limits, rules);
        const odds::BetSuggestion &s = *FSuggestion;
        // Used by the four cases that show the Kelly amount beside the bet; an amount of 12.5 ends
        // it in "= 12.50".
        const std::string kelly = std::string(say(TText::OddsKelly)) + " x " + FormatAmount(limits->fraction) +
                                  " = " + MoneyText(s.kelly);
        const std::string none = head + say(TText::OddsNoBet) + ", ";
        // The cases down to Kelly add to this line, which already holds the bet; the ones after it
        // replace the line with `none`, which names no amount.
        std::string line = head + MoneyText(s.bet);
        switch (s.reason) {
        case odds::BetReason::NoEdge:
            line += std::string(", ") + say(TText::OddsTableMinimum) + ": " + say(TText::OddsNoEdge);
            break;
        case odds::BetReason::BelowMinimum:
            line += std::string(", ") + say(TText::OddsTableMinimum) + " (" + kelly + ")";
            break;
        case odds::BetReason::AtMaximum:
            line += std::string(", ") + say(TText::OddsTableMaximum) + " (" + kelly + ")";
            break;
        case odds::BetReason::AtBankrollCap:
            line += ", " +
                    Say(TText::OddsBankrollCap, lang,
                        {{"bankroll", MoneyText(limits->bankroll)}, {"most", FormatAmount(odds::MostLossPerUnit(rules))}}) +
                    " (" + kelly + ")";
            break;
        case odds::BetReason::Kelly:
            line += " (" + kelly + ")";
            break;
        case odds::BetReason::BankrollBelowMinimum:
            line = none + say(TText::OddsBankrollBelowMinimum);
            break;
        case odds::BetReason::MinimumAboveCap:
            // The loss is that of the minimum bet, not of the suggested one: a minimum of 10 with
            // MostLossPerUnit at 8 shows 80.
            line = none + Say(TText::OddsMinimumAboveCap, lang,
                              {{"loss", MoneyText(s.minimum * odds::MostLossPerUnit(rules))}});
            break;
        case odds::BetReason::NoChipInRange:
            line = none + say(TText::OddsNoChipInRange);
            break;
        case odds::BetReason::NoVariance:
            line = none + say(TText::OddsNoVariance);
            break;
        }
        BetLine.Caption = line;
        // Without a bet there is nothing to multiply the deviation by, so the detail stays empty.
        // With a factor of 1.14 and a bet of 25 it shows 1.140 and 28.50.
        if (s.bet > 0) {
            const double factor = ShownDeviationFactor(value.variance);
            char sd[32];
            std::snprintf(sd, sizeof sd, "%.3f", factor);
            BetDetail.Caption = std::string(say(TText::OddsDeviation)) + ": " + sd + " " +
                                say(TText::OddsOfTheBet) + " = " + MoneyText(factor * s.bet) + "; " +
                                say(TText::OddsRiskOfRuin) + " " + RiskText(s.riskOfRuin) + " " +
                                say(TText::OddsAtThisEdge);
        }
    }
    // The detail's text decides for both lines: the note's caption is set at every call, so it
    // cannot tell whether there is a bet to explain.
    BetDetail.Visible = !BetDetail.Caption.empty();
    VarianceNote.Visible = BetDetail.Visible;
}
