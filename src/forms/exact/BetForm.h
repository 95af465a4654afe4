// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bet's settings: the player's bankroll, the table's minimum and maximum bet, the chip he bets
// in and the fraction of the Kelly bet he plays. A modal window opened from the odds window; OK
// takes the settings only when every one of them makes sense, and says which does not.
#include "table/MainForm.h"
#include "odds/Bet.h"

#include <optional>
#include <string>
#include <string_view>

class TBetForm : public TForm {
  public:
    explicit TBetForm(TMainForm &mainForm);
    TMainForm &MainForm;

    // Opens the window on `limits` (or empty fields); the settings the user accepted, or nothing
    // when he cancelled.
    std::optional<odds::BetLimits> Ask(const std::optional<odds::BetLimits> &limits);

    void FormShow() override;

    static constexpr int kFields = 5; // bankroll, minimum, maximum, unit, Kelly fraction
    TLabel FieldLabel[kFields];
    TEdit Field[kFields];
    TLabel Note{"Note"};
    TButton OkButton{"OkButton"};
    TButton CancelButton{"CancelButton"};

  private:
    void OkClick();
    std::optional<odds::BetLimits> FShown, FResult;
};

// An amount typed by a user: digits with a decimal point or comma, spaces between thousands;
// a fraction also as "1/2". Nothing for anything else, or for a number that is not finite.
std::optional<double> ParseUserAmount(std::string_view text);
