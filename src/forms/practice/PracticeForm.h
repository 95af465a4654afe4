// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice table: a shoe of its own dealt on the main window's table, played by keys, every
// decision graded at once against the exact value of every move for the cards left.
//
// The practice borrows the table: while it runs, the table model of the main window holds the
// practice deal, entered card by card through the model's own operations (a card dealt, a split, a
// stand, the deal settled and cleared), and nothing of the live shoe is kept, followed or taken back.
// The live table's fields are set aside when the practice starts and put back, field for field,
// when it ends; the keys' state and the undo history are never touched meanwhile. The window's
// controls that would change the table by the mouse are closed for as long as the practice runs,
// and the counter panel and the advice, which would give the answers away, are hidden.
//
// This window beside the table shows what the practice tells: the keys for the moment, the hand in
// play, the grade of the last decision with the value of every move, the bet's grade, the count
// checks, the shoe so far and, kept in the data folder, the record of the shoes played with its
// chart and its export.
#include "exact/panels/RoundService.h"
#include "files/TableRules.h"
#include "platform/Controls.h"
#include "platform/MoreControls.h"
#include "practice/PracticeRecord.h"
#include "practice/PracticeSession.h"
#include "table/MainForm.h"
#include "table/TableKeys.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TPracticeForm : public TForm {
  public:
    // Without a service a bet's grade is worked out at once, on the caller's thread.
    TPracticeForm(TMainForm &table, TTableKeys &keys, std::unique_ptr<TRoundService> service = nullptr);
    ~TPracticeForm() override;
    TPracticeForm(const TPracticeForm &) = delete;
    TPracticeForm &operator=(const TPracticeForm &) = delete;

    // Where the practice takes what it needs from outside; the program's own unless set: the
    // table's rules file as the program holds it (else read from the table's folder), a seed for
    // each shoe, the time in seconds (a decision's time) and the date (the record's).
    std::function<TTableRules()> TableRulesFile;
    std::function<std::uint64_t()> NewSeed;
    std::function<double()> Clock;
    std::function<std::int64_t()> Now;
    // The worker that values each round for its bet's grade (a threaded one in the program).
    void UseService(std::unique_ptr<TRoundService> service);
    // Told when a bet's grade has come from a threaded service, on the user-interface thread.
    std::function<void()> OnResult;

    // The table is the practice's.
    bool Active() const { return FActive; }
    // The table's boxes and the dealer's row, which the practice window never covers.
    const std::string &TableAreaName() const;
    // Game > Practice shoe (F12): starts a practice shoe, or leaves the one being played.
    void StartClick();
    void Start();
    // Ends the practice and gives the table back as it was. In the middle of a shoe `ask` asks
    // first (Enter and Space answer No); the shoe's figures so far go into the record. False when
    // the player stays.
    bool Leave(bool ask);

    // The practice's keys. Esc leaves; F-keys and the table's own commands say why they wait.
    enum class TKey { Char, Enter, Backspace, Escape, Function };
    struct TStroke {
        TKey Key = TKey::Char;
        char32_t Char = 0; // TKey::Char: the character; TKey::Function: its number (F1 is 1)
        bool Ctrl = false;
    };
    // True when the key is the practice's (even when it had nothing to do now: the prompt says why).
    bool Press(const TStroke &stroke);
    // The dealing timer's tick: the next card comes onto the table.
    void Tick();
    // Asks for a file and writes the practice record into it as separated values.
    void ExportClick();

    // What the practice is at, for the view and the tests.
    const practice::TPracticeSession *Session() const { return FSession.get(); }
    const std::vector<practice::TPracticeSummary> &Record() const { return FRecord; }
    // The last decision's grade: a move's, or an insurance's.
    const std::optional<practice::TGrade> &LastGrade() const { return FGrade; }
    const std::optional<practice::TInsuranceGrade> &LastInsurance() const { return FInsurance; }
    // The practice record's file: in the folder of the kept game.
    std::string RecordFile() const;
    // A card dealt but not yet on the table: it comes with the next tick.
    bool CardComing() const { return FComing.has_value(); }
    // The table model's hand of a box for the session's hand (from 0): a split box's hands are
    // numbered on the table in the order they were made.
    int TableHand(int box, int hand) const;

    TTimer DealTimer{"DealTimer"};
    TLabel SettingsLine{"SettingsLine"};
    TLabel KeysLine{"KeysLine"};
    TLabel EntryLine{"EntryLine"};
    TLabel HandLine{"HandLine"};
    TLabel GradeLine{"GradeLine"};
    TLabel ValuesTitle{"ValuesTitle"};
    TLabel MoveName[odds::kMoves];
    TLabel MoveValue[odds::kMoves];
    TLabel MoveMark[odds::kMoves];
    TLabel BetLine{"BetLine"};
    TLabel ResultLine{"ResultLine"};
    TLabel ShoeLine{"ShoeLine"};
    TLabel RecordLine{"RecordLine"};
    TButton ExportButton{"ExportButton"};
    TChart Chart{"PracticeChart"};
    TLabel ChartEmpty{"ChartEmpty"};

  private:
    void NewShoe();
    void Fetch();
    void PutOnTable(const practice::TDealtCard &card);
    void Reached();
    void FinishRound();
    void PlaceBet();
    void Move(odds::Move move);
    void Insure(bool take);
    void AnswerCount();
    void GradeBet(int round);
    void BetValued(std::uint64_t shoe, int round, const TRoundResult &result);
    void KeepShoe();
    void LoadRecord();
    void SaveRecord();
    void GiveTableBack();
    void CloseTable();
    void HideAdvice();
    void FrameHand();
    void Say(TText text, TPromptArgs args = {});
    void SayPhase();
    void Show();
    void ShowGrade();
    void ShowRecord();
    std::string Text(TText text) const;
    std::string HandText(int box, const practice::TDecision &decision) const;
    double Seconds() const;

    TMainForm &Table;
    TTableKeys &Keys;
    std::unique_ptr<TRoundService> FService;
    bool FActive = false;

    // The live table as the practice found it.
    TTableState FLive;
    std::string FLiveKeys;
    std::string FLiveCaption;
    std::function<bool(int)> FLiveBoxInPlay;
    std::vector<std::pair<TControl *, bool>> FLiveEnabled;
    std::vector<std::pair<TMenuItem *, bool>> FLiveItems;
    bool FLiveShoePanel = true;

    TTableRules FFile;
    std::unique_ptr<practice::TPracticeSession> FSession;
    std::uint64_t FShoeId = 0; // a bet's value that comes for an earlier shoe is dropped
    std::optional<practice::TDealtCard> FComing;
    std::vector<int> FHands[kBoxes + 1]; // per box, the table's hand of each of the session's
    bool FHoleDown = false;
    bool FBurnt = false;
    double FAsked = 0; // when the decision in play was put to the player

    std::string FTyped;                // the bet or the count being typed
    std::optional<int> FRunningAnswer; // the running count given, while the true count is asked

    std::optional<practice::TGrade> FGrade;
    std::optional<practice::TInsuranceGrade> FInsurance;
    // The hand the last grade is for, named above its values: the next hand is in play by then.
    int FGradedBox = 0;
    practice::TDecision FGradedHand;
    // The last count check, as asked and as answered.
    std::optional<std::pair<practice::TCountQuestion, practice::TCountAnswer>> FCountCheck;
    // The round's bet: not graded (no limits set), its value being worked out, graded, or too few
    // cards to value the round.
    enum class TBetState { None, Ungraded, Pending, Graded, Void };
    TBetState FBetState = TBetState::None;
    std::optional<practice::TBetGrade> FBetGrade;
    std::vector<int> FPendingBets; // rounds whose value is being worked out
    int FFinished = 0;             // the last round settled on the table
    double FRoundResult = 0;       // what it won or lost, units
    bool FKept = false;            // the shoe's summary is in the record

    std::vector<practice::TPracticeSummary> FRecord;
    bool FRecordLoaded = false;
    bool FRecordHeld = false; // a record that could not be read is never written over
    bool FSaveFailed = false;
};

// The chart's axes for a record: the shoes along, the value lost per 100 hands (bets) on the left
// and the count errors on the right, each in whole steps of its own with both zeros level.
struct TPracticeChartRanges {
    TChart::TAxis X, Lost, Errors;
};
TPracticeChartRanges PracticeChartRanges(const std::vector<practice::TPracticeSummary> &shoes);
