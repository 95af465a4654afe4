// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The middle of the odds window: the next round's value, the game's edge off the top, and the bet
// suggested for the next round with its deviation and risk of ruin.
#include "PendingValue.h"
#include "odds/Bet.h"
#include "platform/Controls.h"
#include "platform/MoreControls.h"

#include <optional>

// The round's deviation per unit bet to the thousandth, as the bet's line shows it.
double ShownDeviationFactor(double variance);

class TRoundPanel {
  public:
    TRoundPanel() = default;
    TRoundPanel(const TRoundPanel &) = delete;
    TRoundPanel &operator=(const TRoundPanel &) = delete;

    void PlaceLines(TForm &window);
    void PlaceButton(TForm &window);
    // The two values as far as they are known, for a table of `decks` decks; the bet once the
    // round's value is known and `limits` are set, within what one round under `rules` can lose.
    void Show(const TPendingValue &round, const TPendingValue &top, int decks,
              const std::optional<odds::BetLimits> &limits, const odds::Rules &rules, int lang);
    // Captions that do not wait for a value (the button's).
    void ShowCaptions(int lang);
    std::optional<odds::BetSuggestion> Suggestion() const { return FSuggestion; }

    TLabel RoundLine{"RoundLine"};
    TLabel TopLine{"TopLine"};
    TLabel BetLine{"BetLine"};
    TLabel BetDetail{"BetDetail"};
    TLabel VarianceNote{"VarianceNote"};
    TButton BetButton{"BetButton"};

  private:
    void ShowBet(const TPendingValue &round, const std::optional<odds::BetLimits> &limits,
                 const odds::Rules &rules, int lang);

    std::optional<odds::BetSuggestion> FSuggestion;
};
