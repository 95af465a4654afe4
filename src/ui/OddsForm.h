#pragma once
// The exact-odds window: a non-modal window beside the table that shows, for the hand being
// played, the exact value of every move against the cards left in the shoe, the dealer's chances
// for his up card, the value of insurance and the exact value of the next round. It reads the
// main window's table state on every Refresh and keeps none of it.
#include "core/MainForm.h"
#include "odds/Odds.h"

#include <optional>
#include <string>

class TOddsForm : public TForm {
  public:
    explicit TOddsForm(TMainForm &mainForm);
    TMainForm &MainForm;

    // Rewrites every caption from the table as it stands. Cheap when nothing changed: the values
    // of the last hand are kept with the state they were computed for.
    void Refresh();

    // The next round's value takes longer than a hand's; the view computes it away from the
    // user-interface thread. RoundWanted() gives the input that the window still waits for, if any;
    // RoundDone() takes a result, and drops it when the table has moved on since.
    struct RoundInput {
        odds::Counts shoe{};
        odds::Rules rules;
        bool operator==(const RoundInput &) const = default;
    };
    std::optional<RoundInput> RoundWanted() const;
    void RoundStarted(const RoundInput &input);
    void RoundDone(const RoundInput &input, std::optional<double> value);
    // Computes the next round here and now (for a caller without threads).
    void ComputeRoundNow();

    // What the window is showing for the hand, for the view and the tests.
    enum class HandState { Values, NoUpCard, DealerDrew, NoHand, Joker, OneCard, Bust, ShoeTooSmall };
    HandState GetHandState() const { return FHandState; }
    int ShownBox() const { return FBox; }
    int ShownHand() const { return FHand; }
    const odds::HandOdds &Values() const { return FValues; }
    // The move of the advice line below the box, if it shows one.
    std::optional<odds::Move> AdvisedMove() const { return FAdvised; }
    odds::Rules TableRules() const;

    TLabel HandLine{"HandLine"};
    TLabel Reason{"Reason"};
    TLabel MoveName[odds::kMoves];
    TLabel MoveValue[odds::kMoves];
    TLabel MoveMark[odds::kMoves];
    TLabel SplitNote{"SplitNote"};
    TLabel DealerLine{"DealerLine"};
    TLabel Outcome[odds::kOutcomes];
    TLabel Insurance{"Insurance"};
    TLabel RoundLine{"RoundLine"};
    TLabel RulesLine{"RulesLine"};

  private:
    void ShowHand();
    void ShowDealer();
    void ShowRound();
    const char *Say(int pair) const;
    TColor MarkColor() const;

    int FUp = 0; // the dealer's up card value, 0 when none
    int FDealerCards = 0;
    int FBox = 0, FHand = 0;
    HandState FHandState = HandState::NoUpCard;
    odds::HandOdds FValues;
    std::optional<odds::Spot> FSpot; // the spot FValues belong to
    odds::Rules FSpotRules;
    std::optional<odds::Move> FAdvised;

    enum class RoundStatus { Idle, Running, Done };
    RoundInput FRoundInput;
    RoundStatus FRoundStatus = RoundStatus::Idle;
    std::optional<double> FRoundValue;
    bool FRoundKnown = false; // FRoundInput has been set at least once
};

// "+1.23%" / "-0.45%": a value per initial bet in percent, with its sign.
std::string OddsPercent(double value);
