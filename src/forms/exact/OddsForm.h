// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact-odds window: a non-modal window beside the table that shows, for the hand being
// played, the exact value of every move against the cards left in the shoe, the dealer's chances
// for his up card, the value of insurance, the exact value of the next round and the game's edge
// off the top, and the bet suggested for the next round. Its panel sets the table's rules that the
// options dialog does not, kept in a file of their own with the bet's settings; in its place a chart
// shows the shoe's history deal by deal. It reads the main window's table state on every Refresh
// and keeps none of it but that history.
#include "BetForm.h"
#include "CountTagsForm.h"
#include "IndexForm.h"
#include "ShoeHistory.h"
#include "table/TableKeys.h"
#include "table/MainForm.h"
#include "odds/Bet.h"
#include "odds/Odds.h"
#include "odds/Removal.h"
#include "platform/MoreControls.h"
#include "files/TableRules.h"
#include "exact/panels/ChartPanel.h"
#include "exact/panels/HandPanel.h"
#include "text/Texts.h"
#include "exact/panels/OddsFormat.h"
#include "exact/panels/PendingValue.h"
#include "exact/panels/RoundPanel.h"
#include "exact/panels/RoundService.h"
#include "exact/panels/RulesPanel.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace store {
class TTableStore;
class TUndoHistory;
} // namespace store

class TOddsForm : public TForm {
  public:
    // Without a service the long computations run at once, on the caller's thread.
    explicit TOddsForm(TMainForm &mainForm, std::string rulesFile = kTableRulesFile,
                       std::unique_ptr<TRoundService> service = nullptr);
    // Leaves the table, its kept game and its undo history without a trace of the window.
    ~TOddsForm() override;
    TOddsForm(const TOddsForm &) = delete;
    TOddsForm &operator=(const TOddsForm &) = delete;
    TMainForm &MainForm;

    // The shoe's history is kept with the table and taken back with its steps; until the window
    // is destroyed.
    void KeepWith(store::TTableStore &store, store::TUndoHistory &undo);

    // Rewrites every caption from the table as it stands. Cheap when nothing changed: the values
    // of the last hand are kept with the state they were computed for.
    void Refresh();

    // Reads the rules file (at start, after the options, whose language its message speaks). A
    // missing file gives the defaults quietly; any other failure says why, and gives them too.
    void LoadRules();
    const TTableRules &Rules() const { return FRules; }
    // The keys enter a deal in the order and with the boxes the rules file keeps; a change there is
    // written to it.
    void Connect(TTableKeys &keys);
    // The engine's rules: the panel's and those of the options dialog.
    odds::Rules TableRules() const;

    // Where the user left the window, and remembering a new place (written to the rules file).
    std::optional<TScreenPoint> UserPlace() const { return FRules.OddsWindow; }
    void RememberPlace(TScreenPoint at);

    // After every event and every result: hands the round service what the window waits for. The
    // shoe's history always; with the window shown the next round and the edge off the top too,
    // and the count's figures last, when nothing else is being worked out.
    void StartWanted(bool shown);
    // Told after a result has been taken, on the user-interface thread.
    std::function<void()> OnResult;
    // Next-round computations handed to the service so far.
    int RoundsStarted() const { return FRoundsStarted; }

    // The next round's value and the edge off the top take longer than a hand's; the service
    // computes them away from the user-interface thread. RoundWanted() gives the input that the window still
    // waits for, if any; RoundDone() takes a result, and drops it when the table has moved on since.
    // The Top... functions do the same for the edge off the top.
    using RoundInput = TRoundInput;
    std::optional<RoundInput> RoundWanted() const { return FRound.Wanted(); }
    void RoundStarted(const RoundInput &input) { FRound.Started(input); }
    void RoundDone(const RoundInput &input, std::optional<odds::RoundOdds> round);
    std::optional<RoundInput> TopWanted() const { return FTop.Wanted(); }
    void TopStarted(const RoundInput &input) { FTop.Started(input); }
    void TopDone(const RoundInput &input, std::optional<odds::RoundOdds> round);
    // The same for the shoe's history, which is kept whether the window is open or not.
    std::optional<RoundInput> HistoryWanted() const { return FHistory.Wanted(TableRules()); }
    void HistoryStarted(const RoundInput &input) { FHistory.Started(input); }
    void HistoryDone(const RoundInput &input, std::optional<odds::RoundOdds> round);
    // Hands all three to the service: computed here and now by the synchronous one.
    void ComputeRoundNow();
    // The engine's answer for one input, on any thread. An exception there becomes no value and
    // the exception's words (error), never the end of the program.
    struct TComputed {
        std::optional<odds::RoundOdds> round;
        std::string error;
    };
    static TComputed Compute(const RoundInput &input, const std::atomic<bool> *stop = nullptr) noexcept;
    // Tells the user that the engine failed; once, since every later input would say the same.
    // Told after the result in hand is dealt with; results that arrive while the message is open
    // wait until it is closed.
    void ComputeFailed(const std::string &error);
    // A result of the service, as it arrives on the window's thread.
    void Delivered(TRoundJob kind, const RoundInput &input, const TRoundResult &result);
    // The effects of removal that the count's figures come from: from a full shoe of the table's
    // decks under its rules, kept until either changes. They take eleven rounds, so the view works
    // them out last, when nothing else is wanted, and drops them (EffectsDropped) for anything else.
    std::optional<RoundInput> EffectsWanted() const;
    void EffectsStarted(const RoundInput &input);
    void EffectsDropped(const RoundInput &input);
    void EffectsDone(const RoundInput &input, std::optional<odds::Removal> effects);
    void ComputeEffectsNow(); // hands them to the service, like ComputeRoundNow
    void ComputePlaysNow();   // the plays' model and every run of the study, one after another
    // The chosen count's betting and insurance correlations at this table, once worked out.
    std::optional<std::pair<double, double>> Correlations() const;

    // The counts' index plays and playing efficiency at this table: first the model of the full
    // shoe's decisions, then the study's shoes a run at a time, each job only when nothing else is
    // wanted (after the effects) and dropped for anything else, as the effects are; kept until the
    // rules, the decks or the player's own tags change. Every count is studied on the same shoes.
    static constexpr int kStudyShoes = 400;
    static constexpr int kStudyRun = 10;
    static constexpr double kPenetration = 0.75; // of the shoe dealt before the shuffle
    struct TPlaysWanted {
        RoundInput table; // the full shoe and the rules
        TPlaysWork work;
    };
    std::optional<TPlaysWanted> PlaysWanted() const;
    void PlaysStarted(const TPlaysWanted &wanted);
    void PlaysDropped();
    void PlaysDone(const RoundInput &table, std::optional<TPlaysOutcome> outcome);
    // The chosen count's, once known: its playing efficiency (and the study's shoes so far), its
    // index plays.
    std::optional<count::TEfficiency> Efficiency() const;
    int StudyShoes() const { return FStudy.Shoes(); }
    std::vector<count::TIndexPlay> IndexPlays() const;
    // Opens the window of the chosen count's index plays.
    void IndexClick();

    // After every event, with the window open or not: a new shoe starts the history again.
    void Follow();
    TShoeHistory &History() { return FHistory; }
    // The bet for the next round, once its value is known and the bet's settings are set.
    std::optional<odds::BetSuggestion> Suggestion() const { return RoundPanel.Suggestion(); }
    // Opens the bet's settings; keeps and saves what the user accepts.
    void BetClick();
    // Asks for a file and writes the shoe's history into it.
    void ExportClick();
    // The lower part shows the rules panel (0) or the chart (1).
    int Page() const { return FRules.OddsChartPage ? 1 : 0; }

    // What the window is showing for the hand, for the view and the tests.
    using HandState = THandState;
    HandState GetHandState() const { return HandPanel.State(); }
    int ShownBox() const { return HandPanel.Box(); }
    int ShownHand() const { return HandPanel.Hand(); }
    const odds::HandOdds &Values() const { return HandPanel.Values(); }
    // The move of the advice line below the box, if it shows one.
    std::optional<odds::Move> AdvisedMove() const { return HandPanel.Advised(); }

    // The panel's controls that have an access key, for the view to reach them from the table too.
    std::vector<TControl *> KeyedControls();

  private:
    TTableRules FRules; // before the rules panel, which changes them

  public:
    // The window's panels, in the order they stand from the top.
    THandPanel HandPanel;
    TRoundPanel RoundPanel;
    TRulesPanel RulesPanel{FRules};
    TChartPanel ChartPanel;
    TBetForm BetForm;
    TCountTagsForm TagsForm;
    TIndexForm IndexForm;
    // On the rules page, where the export of the chart's history stands on the chart's.
    TButton IndexButton{"IndexButton"};

    // The lower part shows the rules panel or the chart, chosen like the tabs of a notebook.
    TRadioButton RulesPage{"RulesPage"};
    TRadioButton ChartPage{"ChartPage"};

    // The panels' controls by the names the view and the tests know them by.
    TLabel &HandLine = HandPanel.HandLine;
    TLabel &Reason = HandPanel.Reason;
    TLabel (&MoveName)[odds::kMoves] = HandPanel.MoveName;
    TLabel (&MoveValue)[odds::kMoves] = HandPanel.MoveValue;
    TLabel (&MoveMark)[odds::kMoves] = HandPanel.MoveMark;
    TLabel &SplitNote = HandPanel.SplitNote;
    TLabel &DealerLine = HandPanel.DealerLine;
    TLabel (&Outcome)[odds::kOutcomes] = HandPanel.Outcome;
    TLabel &Insurance = HandPanel.Insurance;
    TLabel &RoundLine = RoundPanel.RoundLine;
    TLabel &TopLine = RoundPanel.TopLine;
    TLabel &BetLine = RoundPanel.BetLine;
    TLabel &BetDetail = RoundPanel.BetDetail;
    TLabel &VarianceNote = RoundPanel.VarianceNote;
    TButton &BetButton = RoundPanel.BetButton;
    TLabel &RulesLine = RulesPanel.RulesLine;
    TGroupBox &RulesBox = RulesPanel.RulesBox;
    TButton &CountButton = RulesPanel.CountButton;
    TLabel &CountLine = RulesPanel.CountLine;
    TButton &ExportButton = ChartPanel.ExportButton;
    TChart &Chart = ChartPanel.Chart;
    TLabel &ChartEmpty = ChartPanel.ChartEmpty;

  private:
    void ShowRulesPanel();
    void ShowCount();
    TCountFigures CountFigures() const;
    TIndexFigures IndexFigures() const;
    std::vector<count::THalfTags> StudiedCounts() const;
    TDialogRules DialogRules() const;
    std::optional<RoundInput> EffectsInput() const;
    void SaveRules();
    void ShareRules();
    void ShowRound();
    void ShowPages();
    void ChoosePage(bool chart);
    void DealEnded();
    const char *Say(TText text) const;
    void Start(TRoundJob kind, const RoundInput &input);
    void StartPlays(const TPlaysWanted &wanted);
    void TellFailure();

    TTableKeys *FKeys = nullptr;
    std::string FRulesFile;
    bool FSaveFailed = false;   // told once; told again only after a save has worked
    bool FComputeFailed = false; // told once
    std::string FFailureToTell;  // once the result in hand is dealt with
    bool FDelivering = false, FTelling = false;
    std::vector<std::function<void()>> FHeld; // results that came while the failure was told
    bool FRulesHeld = false;    // a bad rules file that could not be moved aside is never written over

    TColor FText = clNavy; // the colour every text of the window is written in

    TPendingValue FRound, FTop;
    enum class EffectsState { Wanted, Running, Done };
    EffectsState FEffectsState = EffectsState::Wanted;
    RoundInput FEffectsFor;
    std::optional<odds::Removal> FEffects;
    RoundInput FPlaysFor;
    count::THalfTags FPlaysCustom{};
    std::shared_ptr<const count::TPlayModel> FPlayModel;
    count::TPlayStudy FStudy;
    int FNextShoe = 0;      // the study's next shoe to ask for
    int FPlaysAsked = 0;    // the shoes of the run being worked out
    bool FPlaysRunning = false;
    bool FPlaysFailed = false; // the engine had no answer: not asked again for the same table
    TShoeHistory FHistory;
    std::vector<TRadioButton *> FPageGroup;
    int FRoundsStarted = 0;
    store::TTableStore *FStore = nullptr;
    store::TUndoHistory *FUndo = nullptr;
    // The table's deal-ended hook reaches the window through this; gone with the window.
    std::shared_ptr<TOddsForm *> FSelf;
    // Last: destroyed first, so no result arrives at a window half gone.
    std::unique_ptr<TRoundService> FService;
};
