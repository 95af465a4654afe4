// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoundPanel.h"
#include "OddsFormat.h"
#include "text/Texts.h"

#include "files/TableRules.h"

#include <cmath>
#include <cstdio>
#include <string>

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
                       const std::optional<odds::BetLimits> &limits, int lang) {
    auto value = [lang](const TPendingValue &pending) {
        if (!pending.Computed()) return std::string(Say(TText::OddsComputing, lang));
        if (pending.Value()) return OddsPercent(pending.Value()->value);
        return std::string(Say(TText::OddsTooFewCards, lang));
    };
    RoundLine.Caption = std::string(Say(TText::OddsNextRound, lang)) + ": " + value(round);
    TopLine.Caption = std::string(Say(TText::OddsOffTheTop, lang)) + " (" + Say(TText::OddsDecks, lang) +
                      ": " + std::to_string(decks) + "): " + value(top);
    ShowBet(round, limits, lang);
}

void TRoundPanel::ShowBet(const TPendingValue &round, const std::optional<odds::BetLimits> &limits, int lang) {
    const auto say = [lang](TText text) { return Say(text, lang); };
    const std::string head = std::string(say(TText::OddsBet)) + ": ";
    FSuggestion.reset();
    BetDetail.Caption.clear();
    VarianceNote.Caption = say(TText::OddsVarianceNote);
    if (!limits) {
        BetLine.Caption = head + say(TText::OddsSetBet);
    } else if (!round.Computed()) {
        BetLine.Caption = head + say(TText::OddsComputing);
    } else if (!round.Value() || !(round.Value()->variance > 0)) {
        BetLine.Caption = head + say(TText::OddsTooFewCards);
    } else {
        const odds::RoundOdds value = *round.Value();
        FSuggestion = odds::SuggestBet(value.value, value.variance, *limits);
        const odds::BetSuggestion &s = *FSuggestion;
        const std::string kelly = std::string(say(TText::OddsKelly)) + " x " + FormatAmount(limits->fraction) +
                                  " = " + MoneyText(s.kelly);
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
        case odds::BetReason::Kelly:
            line += " (" + kelly + ")";
            break;
        }
        BetLine.Caption = line;
        char sd[32];
        std::snprintf(sd, sizeof sd, "%.2f", std::sqrt(value.variance));
        BetDetail.Caption = std::string(say(TText::OddsDeviation)) + ": " + sd + " " + say(TText::OddsOfTheBet) +
                            " = " + MoneyText(s.deviation) + "; " + say(TText::OddsRiskOfRuin) + " " +
                            RiskText(s.riskOfRuin);
    }
    BetDetail.Visible = !BetDetail.Caption.empty();
    VarianceNote.Visible = BetDetail.Visible;
}
