// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: all table state, the controls the table logic drives, and its handlers.
// Its handlers are split by subsystem into files of this folder, each named for what it does.
#include "cards/Cards.h"
#include "count/CountSystems.h"
#include "odds/Types.h"
#include "state/TableModel.h"
#include "platform/Controls.h"
#include "platform/Host.h"
#include "platform/TableFiles.h"
#include "text/Texts.h"

#include <array>
#include <optional>
#include <string>

class IOptionsDialog;

// Where a box's cards stand on the table: its left edge, and the top of each hand's row (hand 3
// above hand 1, hand 2 below it, hand 4 at the bottom).
constexpr int BoxLeft(int box) {
    return 24 + 112 * (box - 1);
}
inline constexpr int kRowTop[kHands + 1] = {0, 200, 224, 176, 248};

// Where the card in `slot` of a row of `cards` cards lies from the row's left edge, when the row's
// room holds seven cards `step` apart: a longer row overlaps its cards closer in the same room.
int CardOffset(int slot, int cards, int step);

// The table window. The table itself, with its rules of play, is the model (TTableModel, declared
// with its fields in src/model/state); the window changes it through its operations and then draws
// it (ShowTable), and never reads a control back as the table's state.
class TMainForm : public TForm, public TTableModel {
  public:
    explicit TMainForm(IHost &host);

    IHost &Host;

    // ---- the window's controls of the table -----------------------------------------------------
    TImage *FImages[kBoxes + 1][kHands + 1][kSlots + 1] = {};
    TImage *FDealerImages[kSlots + 1] = {};
    TLabel *FScopeLabels[kBoxes + 1] = {};
    TLabel *FStepLabels[kBoxes + 1] = {};
    TButton *FSplitButtons[kBoxes + 1] = {};
    TButton *FAddButtons[kBoxes + 1] = {};
    TRadioButton *FHandRadios[kBoxes + 1][kHands + 1] = {};
    TMenuItem *FAddItems[kBoxes + 1] = {};
    TTableFiles Files; // where the options, the rules and the kept game are kept

    // The dialogs, created after the main window and living as long as it.
    TForm *AddForm1 = nullptr;
    TForm *OptionsForm = nullptr;
    IOptionsDialog *OptionsDialog = nullptr; // the options dialog, as the settings reach it
    TForm *EditForm = nullptr;
    TForm *AboutForm = nullptr;

    // ---- table core (CardEntry, DealCycle) ------------------------------------------------------
    void Add1Click(TObject *Sender);
    // Card entry in two halves around the card picker, for an entry path without it: BeginEntry
    // (the table's) aims at a box (0 = the dealer) and clears the card; once FLastCard holds the
    // chosen card, FinishEntry enters it (and does nothing while it holds the no-card code).
    void FinishEntry();
    // Draws the whole table from the model: the cards' pictures laid out, every line, button, hand
    // mark and menu item the deal opens, the prompt, the shoe and the counter panel, in the
    // language in force. Every handler of the window ends with it.
    void ShowTable();
    // Lays every row's cards out over the room of seven: a row of more cards overlaps them closer.
    void LayOutCards();
    // A text of the catalog on the prompt line, in the language in force; the table keeps which.
    void ShowPrompt(TText text, TPromptArgs args = {}) { SetPrompt(text, args); }
    // The prompt line flashes again as when its text was shown.
    void FlashPrompt();
    void TimerTimer(TObject *Sender);
    void NextClick(TObject *Sender);
    // Told when a window that stays open (the edit window) has finished one change of the table.
    std::function<void()> OnStepDone;
    // Told once a deal has been cleared away for the next one; the shoe's history listens.
    std::function<void()> OnDealEnded;
    // Told at the end of every ShowTable: a practice shoe dealt on the table keeps its controls
    // closed to the mouse.
    std::function<void()> OnTableShown;
    void NewShuffleClick(TObject *Sender);

    // ---- hand play and advice (Totals, Advisor, Split) ------------------------------------------
    // The table's evaluation of the hand in play, drawn.
    void EvaluateHands();
    // The words of the lines the table tells, each in the language it was said in.
    std::string LineText(int place) const;
    std::string ToldText(int box) const;
    // The advice line's words for a move, in the language in force.
    const char *AdviceText(TAdvice advice) const;
    static const char *AdviceText(TAdvice advice, int lang);
    void Split1Click(TObject *Sender);
    void Radio13Click(TObject *Sender);
    // The player plays `hand` of `box` next, as a click on its hand mark chooses it; choosing the
    // hand already chosen changes nothing.
    void ChooseHand(int box, int hand);

    // ---- counting (Counter) ---------------------------------------------------------------------
    void ResetShoe();
    // The shoe's make-up after a change: the true count and the warning, drawn.
    void ShowShoeStats();
    // The true count the counter panel shows: the running count per deck left, decks counted whole.
    int TrueCount() const;
    // The cards out of the shoe by value ([1]..[10]), as the counts read them.
    std::array<int, 11> CardsOut() const;
    void SetCount(const count::TCountChoice &choice);
    // The panel's captions for the count in force, in the language in force, and its figures.
    void ShowCountNames();
    void ShowCountValues();

    // ---- settings and languages (Language, Options, OptionsFile) --------------------------------
    void ApplyLanguage();
    void EngClick(TObject *Sender);
    void SetDefaultOptions();
    void LoadOptions(const std::string &fileName);
    void SaveOptions(const std::string &fileName);
    void N15Click(TObject *Sender); // Options > Save
    void N16Click(TObject *Sender); // Options > Load

    // ---- shell (Shell) --------------------------------------------------------------------------
    void FormCreate();
    void FormShow() override;
    void FormClose() override;
    void N3Click(TObject *Sender); // Exit
    void N5Click(TObject *Sender); // Help
    void N7Click(TObject *Sender); // About
    void N9Click(TObject *Sender); // Preferences
    void N24Click(TObject *Sender); // Exact odds
    std::function<void()> OnExactOdds; // set by the view: opens the odds window, or closes it
    std::function<void()> OnLanguageChanged; // set by the view: its toolkit's own words follow FLang
    // Set by the application: runs at the end of FormShow, once the options are read and the fresh
    // shoe is dealt (the kept game is offered there).
    std::function<void()> OnTableReady;

    // ---- card editing (dialogs/EditForm) ------------------------------------------------------
    void Image1DblClick(TObject *Sender);

    // ---- controls -------------------------------------------------------------------------------
    TGroupBox GroupBox2{"GroupBox2"}; // the table area
    TGroupBox GroupBox3{"GroupBox3"}; // frame of the prompt line
    TLabel Prompt{"Prompt"};
    TLabel Label5{"Label5"}; // "Dealer"
    TImage DealerImage[kSlots + 1];
    TLabel ScopeD{"ScopeD"};
    TButton AddD{"AddD"};
    TButton NewShuffle{"NewShuffle"};
    TButton Next{"Next"};
    TLabel Scope[kBoxes + 1];
    TLabel Step[kBoxes + 1];
    TButton Add[kBoxes + 1];
    TButton Split[kBoxes + 1];
    TRadioButton Radio[kBoxes + 1][kHands + 1];
    // A split box's result of each hand, beside its row, once the deal is over: "+" won, "-" lost
    // (in red), "=" tied.
    TLabel HandResult[kBoxes + 1][kHands + 1];
    TImage BoxImage[kBoxes + 1][kHands + 1][kSlots + 1];
    std::vector<TRadioButton *> RadioGroup; // all twenty hand radios form one group

    TGroupBox GroupBox1{"GroupBox1"}; // the shoe panel
    TStringGrid SG{"SG", 3, 11};
    TGroupBox GroupBox4{"GroupBox4"}; // the counter panel
    TLabel Label4{"Label4"}, Label6{"Label6"}, Label1{"Label1"}, Label2{"Label2"};
    TTrackBar TrackBar1{"TrackBar1"}, TrackBar2{"TrackBar2"};
    TLabel Label3{"Label3"}, Label13{"Label13"};
    TLabel MainS{"MainS"}, RealS{"RealS"};
    TLabel AceLine{"AceLine"}; // the ace side count of an ace-neutral count; blank otherwise

    TTimer Timer{"Timer"};

    // Main menu.
    TMenuItem N1{"N1"}, N4{"N4"}, N8{"N8", "-"}, N13{"N13"}, N17{"N17"}, N18{"N18"}, N19{"N19", "-"};
    TMenuItem N110{"N110"}, N21{"N21"}, N31{"N31"}, N41{"N41"}, N51{"N51"};
    TMenuItem Edit1{"Edit1"}, Dealer1{"Dealer1"}, N12{"N12", "-"};
    TMenuItem N1st{"N1st"}, N2nd{"N2nd"}, N3rd{"N3rd"}, N4th{"N4th"}, N5th{"N5th"};
    TMenuItem N20{"N20", "-"}, N22{"N22"};
    TMenuItem N9{"N9"}, Language1{"Language1", Say(TText::LanguageMenu, kEnglish)},
        Eng{"Eng", Say(TText::EnglishItem, kEnglish)}, Rus{"Rus"};
    TMenuItem N11{"N11", "-"}, N10{"N10"}, N14{"N14", "-"}, N15{"N15"}, N16{"N16"};
    TMenuItem N2{"N2"}, N5{"N5"}, N6{"N6", "-"}, N7{"N7"};
    TMenuItem N3{"N3"};
    TMenuItem N24{"N24"}; // Game > Exact odds
    // Game > Undo, Redo and the order of entry; their handlers are the application's.
    TMenuItem UndoItem{"UndoItem"}, RedoItem{"RedoItem"}, DealingOrderItem{"DealingOrderItem"};
    TMenuItem InPlayMenu{"InPlayMenu"}, InPlayItems[kBoxes + 1]; // Game > Boxes in play > Box 1..5
    TMenuItem PracticeItem{"PracticeItem"}; // Game > Practice shoe; its handler is the practice's
    TMenuItem *FEditItems[kBoxes + 1] = {}; // Dealer1, N1st .. N5th

  protected:
    void CardPlaced(int box, int hand, int slot) override;
    void PromptShown() override;

  private:
    void ShowChosenCount();
    void ShowCards();
    void ShowLines();
    void ShowShoeGrid();
    // Asks before the shoe in progress is thrown away; on Yes a fresh shoe of `decks` is dealt.
    bool FreshShoe(TObject *Sender, int decks);
    void BuildLayout();
    void BuildMenu();
};
