// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The upper part of the odds window: the exact value of every move of the hand being played, the
// dealer's chances for his up card, and the value of insurance; or why there are none.
#include "odds/Odds.h"
#include "platform/Controls.h"
#include "platform/MoreControls.h"

#include <optional>
#include <string>

class TMainForm;

// The note under a split's value: the resplits and the play after the split that the value is the
// exact value of, and the value of resplitting to the most hands allowed when that is less.
std::string SplitNoteText(const odds::HandOdds &values, int lang);

// What the panel shows for the hand.
enum class THandState { Values, NoUpCard, DealerDrew, NoHand, Joker, OneCard, Bust, ShoeTooSmall, NoCards };

class THandPanel {
  public:
    THandPanel();
    THandPanel(const THandPanel &) = delete;
    THandPanel &operator=(const THandPanel &) = delete;

    void Place(TForm &window);
    // Reads the up card and the hand being played off the table and shows their values under
    // `rules`. Cheap when the hand, the shoe and the rules are those of the last time.
    // Shows the hand `box`, `hand` (the one the keyboard's frame is on); with box 0, the last box a
    // card went to.
    void Show(const TMainForm &table, const odds::Rules &rules, int box = 0, int hand = 1);

    THandState State() const { return FState; }
    int Box() const { return FBox; }
    int Hand() const { return FHand; }
    const odds::HandOdds &Values() const { return FValues; }
    // The move of the advice line below the box, if it shows one.
    std::optional<odds::Move> Advised() const { return FAdvised; }

    TLabel HandLine{"HandLine"};
    TLabel Reason{"Reason"};
    TLabel MoveName[odds::kMoves];
    TLabel MoveValue[odds::kMoves];
    TLabel MoveMark[odds::kMoves];
    TLabel SplitNote{"SplitNote"};
    TLabel DealerLine{"DealerLine"};
    TLabel Outcome[odds::kOutcomes];
    TLabel Insurance{"Insurance"};

  private:
    void ShowHand(const TMainForm &table, const odds::Rules &rules);
    void ShowDealer(const TMainForm &table, const odds::Rules &rules);

    int FUp = 0; // the dealer's up card value, 0 when none
    int FDealerCards = 0;
    int FBox = 0, FHand = 0;
    THandState FState = THandState::NoUpCard;
    odds::HandOdds FValues;
    std::optional<odds::Spot> FSpot; // the spot FValues belong to
    odds::Rules FSpotRules;
    std::optional<odds::Move> FAdvised;
};
