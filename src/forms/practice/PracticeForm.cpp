// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeForm.h"

#include "cards/Cards.h"
#include "count/CountSystems.h"
#include "platform/Contrast.h"
#include "platform/SafeFile.h"
#include "practice/PracticeDealer.h"
#include "practice/PracticeGrade.h"
#include "text/FileErrors.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <random>

using practice::TPhase;

namespace {

// Picture cards keep their own letters so that a hand reads as it lies on the table; a card not
// named here shows its ShoeValue as a number.
std::string CardName(int code) {
    switch (code) {
    case cdAce: return "A";
    case cdKing: return "K";
    case cdQueen: return "Q";
    case cdJack: return "J";
    default: return std::to_string(ShoeValue(code));
    }
}

std::string CardsText(const std::vector<int> &cards) {
    std::string out;
    for (const int code : cards)
        out += (out.empty() ? "" : " ") + CardName(code);
    return out;
}

// An amount as a bet is typed: whole, or with its cents.
std::string Amount(double value, int lang) {
    return practice::Decimal(value, value == std::floor(value) ? 0 : 2, lang);
}

// Looks at the rounded text, not the value, before it adds the plus: 0.001 at two places has only
// zeros and a separator left, so it gets no sign. A minus comes from Decimal itself.
std::string Signed(double value, int places, int lang) {
    std::string text = practice::Decimal(value, places, lang);
    return value > 0 && text.find_first_not_of("0.,") != std::string::npos ? "+" + text : text;
}

// A bet as typed: digits with at most two after a point or a comma.
std::optional<double> ParseBet(const std::string &typed) {
    if (typed.empty()) return std::nullopt;
    // `scale` is also the state of the reading: 0 before the point, 1 just after it, then a tenth
    // of itself at each digit. For "12.5" value grows to 12, scale goes from 1 to 0.1, and 5 * 0.1
    // makes 12.5.
    double value = 0, scale = 0;
    for (const char c : typed) {
        if (c == '.' || c == ',') {
            // A scale that is no longer 0 means a point was read already, so "1.2.3" is refused.
            if (scale != 0) return std::nullopt;
            scale = 1;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        if (scale != 0) {
            scale /= 10;
            value += (c - '0') * scale;
        } else {
            value = 10 * value + (c - '0');
        }
    }
    return value;
}

// A count as typed, in halves: whole, or a half after a point or a comma ("-3", "2.5").
std::optional<int> ParseHalves(const std::string &typed) {
    // The sign comes off before the number is split, so that it covers the half as well: "-2.5"
    // gives whole "2" and part "5", 2 * 2 + 1 = 5, and so -5 halves. Working on the size alone
    // also keeps "-0.5" apart from "0.5": -1 and 1.
    std::string text = typed;
    const bool minus = !text.empty() && text[0] == '-';
    if (minus) text.erase(0, 1);
    const size_t point = text.find_first_of(".,");
    const std::string whole = text.substr(0, point);
    const std::string part = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Six digits at the most keep std::stoi from throwing and the doubling within an int: the
    // largest result is 2 * 999999 + 1. An entry with no digits before the point, such as "-" or
    // ".5", is refused here.
    if (whole.empty() || whole.size() > 6 || whole.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // A point must be followed by exactly one 5 or one 0, so "3." and "2.50" are refused while
    // "3.0" passes as 6 halves.
    if (point != std::string::npos && part != "5" && part != "0") return std::nullopt;
    const int halves = 2 * std::stoi(whole) + (part == "5" ? 1 : 0);
    return minus ? -halves : halves;
}

TText PhaseKeys(TPhase phase) {
    switch (phase) {
    case TPhase::Bet: return TText::PracticeKeysBet;
    case TPhase::Dealing: return TText::PracticeKeysDealing;
    case TPhase::Insurance: return TText::PracticeKeysInsurance;
    case TPhase::Play: return TText::PracticeKeysPlay;
    case TPhase::CountCheck: return TText::PracticeKeysCount;
    case TPhase::ShoeOver: return TText::PracticeKeysOver;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can still warn when a new phase lacks its case.
    return TText::PracticeKeysBet;
}

// Limits what Press collects in FTyped. It is a limit of length only: whether the text is a number
// is settled at Enter, by ParseBet or ParseHalves.
constexpr int kMostTyped = 10;

} // namespace

// Lays the controls out once at fixed places and hooks the form into the table: the menu item
// starts and ends a practice, and OnTableShown lets it close the table again after each drawing. A
// null service is replaced by a default one, so FService can be used without a test.
TPracticeForm::TPracticeForm(TMainForm &table, TTableKeys &keys, std::unique_ptr<TRoundService> service)
    : TForm("PracticeForm"), Table(table), Keys(keys),
      FService(service ? std::move(service) : std::make_unique<TRoundService>()) {
    ClientWidth = 400;
    ClientHeight = 720;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 12, clNavy);
    Visible = false;
    // A label taller than 22 pixels is meant for more than one line and wraps; the lower ones stay
    // on a single line.
    auto line = [this](TLabel &label, int top, int height, int size, bool bold = false) {
        Place(label, this, 8, top, 384, height);
        label.WordWrap = height > 22;
        label.ParentFont = false;
        label.Font = MakeFont("Courier New", size, clNavy, bold);
    };
    line(SettingsLine, 6, 30, 11);
    line(KeysLine, 40, 36, 12, true);
    line(EntryLine, 80, 22, 15, true);
    line(HandLine, 104, 20, 13);
    // The hand last graded, its grade and the value of each of its moves, under the hand in play.
    line(ValuesTitle, 130, 36, 12);
    line(GradeLine, 168, 54, 13, true);
    for (int m = 0; m < odds::kMoves; ++m) {
        // The rows stand 20 pixels apart from 224. A fifth one starts at 304 and ends at 322, just
        // above BetLine at 328, so a further move would need the lines below shifted down.
        const int top = 224 + 20 * m;
        const std::string n = std::to_string(m);
        MoveName[m].Name = "PracticeMove" + n;
        MoveValue[m].Name = "PracticeValue" + n;
        MoveMark[m].Name = "PracticeMark" + n;
        Place(MoveName[m], this, 24, top, 150, 18);
        Place(MoveValue[m], this, 178, top, 80, 18);
        MoveValue[m].Alignment = TAlignment::RightJustify;
        Place(MoveMark[m], this, 270, top, 122, 18);
        for (TLabel *label : {&MoveName[m], &MoveValue[m], &MoveMark[m]}) {
            label->ParentFont = false;
            label->Font = MakeFont("Courier New", 13, clNavy, label == &MoveMark[m]);
        }
    }
    line(BetLine, 328, 36, 12);
    line(ResultLine, 366, 18, 12);
    line(ShoeLine, 388, 72, 12);
    line(RecordLine, 466, 20, 12, true);
    // Cut from the 384 pixels that `line` gave it, to end at 284, clear of the export button that
    // starts at 290.
    RecordLine.Width = 276;
    Place(ExportButton, this, 290, 462, 102, 26);
    ExportButton.ParentFont = false;
    ExportButton.Font = MakeFont("Courier New", 11, clNavy);
    ExportButton.OnClick = [this](TObject *) { ExportClick(); };
    Place(Chart, this, 4, 492, 392, 224);
    Chart.ParentFont = false;
    Chart.Font = MakeFont("Courier New", 11, clNavy);
    Place(ChartEmpty, this, 24, 584, 352, 40);
    ChartEmpty.WordWrap = true;
    ChartEmpty.Alignment = TAlignment::Center;

    // A steady clock, because only differences matter here: a change of the system's time during a
    // decision must not alter how long the player took.
    Clock = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    // The calendar time, unlike Clock, since it goes into the summary kept in the record.
    Now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    // The timer runs only while a card is on its way: Fetch turns it on, and Reached, Tick or
    // GiveTableBack turns it off.
    DealTimer.Enabled = false;
    DealTimer.OnTimer = [this](TObject *) { Tick(); };
    Table.PracticeItem.OnClick = [this](TObject *) { StartClick(); };
    // Whatever draws the table while it is the practice's leaves it closed to the mouse.
    Table.OnTableShown = [this] {
        if (FActive) CloseTable();
    };
}

TPracticeForm::~TPracticeForm() {
    // No value may arrive at a form half gone.
    FService.reset();
    // The table is held by reference and both handlers capture this form, so they have to be
    // unhooked before the form goes.
    Table.OnTableShown = nullptr;
    Table.PracticeItem.OnClick = nullptr;
}

void TPracticeForm::UseService(std::unique_ptr<TRoundService> service) {
    // Answers to the old service's jobs are no longer waited for. A round left in this list would
    // hold KeepShoe back, and the shoe would not reach the record.
    FPendingBets.clear();
    FService = service ? std::move(service) : std::make_unique<TRoundService>();
}

std::string TPracticeForm::Text(TText text) const {
    return ::Say(text, Table.FLang);
}

// "Box 2: 7 Q, 17 against 6"
std::string TPracticeForm::HandText(int box, const practice::TDecision &decision) const {
    const int lang = Table.FLang;
    const practice::THandTotal total = practice::TotalOf(decision.Cards);
    const std::string number = std::to_string(total.Total);
    return ::Say(TText::PracticeHandLine, lang,
                 {{"box", std::to_string(box)},
                  {"cards", CardsText(decision.Cards)},
                  {"total", total.Soft ? ::Say(TText::PracticeSoftTotal, lang, {{"total", number}}) : number},
                  {"up", CardName(decision.Up)}});
}

// The time since Reached or Insure last set FAsked. Without a clock it is 0, and a clock that was
// exchanged or went back cannot make it negative.
double TPracticeForm::Seconds() const {
    if (!Clock) return 0;
    return std::max(0.0, Clock() - FAsked);
}

// The record lies beside the table's file: the path up to and including its last slash of either
// kind is kept and the record's name put after it. A path without a slash gives the bare name.
std::string TPracticeForm::RecordFile() const {
    const std::string &kept = Table.Files.Table;
    const size_t slash = kept.find_last_of("/\\");
    return slash == std::string::npos ? practice::kPracticeRecordFile
                                      : kept.substr(0, slash + 1) + practice::kPracticeRecordFile;
}

const std::string &TPracticeForm::TableAreaName() const {
    return Table.GroupBox2.Name;
}

// Turns the session's hand index, which counts from 0 in playing order, into the table's hand
// number, which counts from 1. The two part after a second split: with FHands[box] at {1, 3, 2},
// the session's hand 1 is the table's hand 3. A box or index out of range gives hand 1, as does a
// box without cards yet.
int TPracticeForm::TableHand(int box, int hand) const {
    if (box < 1 || box > kBoxes) return 1;
    const std::vector<int> &hands = FHands[box];
    return hand >= 0 && hand < static_cast<int>(hands.size()) ? hands[static_cast<size_t>(hand)] : 1;
}

// ---- the table borrowed and given back ---------------------------------------------------------

void TPracticeForm::StartClick() {
    if (FActive)
        Leave(true);
    else
        Start();
}

// Takes the table over: first notes everything GiveTableBack will need, then reads the rules and
// the record, and only then changes the table through NewShoe. Anything new that the practice
// changes on the table has to be noted here and put back there.
void TPracticeForm::Start() {
    if (FActive) return;
    // Keeps only the table's state part, which GiveTableBack assigns back through TTableState.
    // Caption, BoxInPlay, the keys and the enabled controls are not restored by that assignment
    // and are noted separately below.
    FLive = Table;
    FLiveKeys.clear();
    Keys.Save(FLiveKeys);
    FLiveCaption = Table.Caption;
    FLiveBoxInPlay = Table.BoxInPlay;
    FLiveEnabled.clear();
    FLiveItems.clear();
    // The list serves two ends: CloseTable disables what is in it, and GiveTableBack returns each
    // control to the state noted. A control left out would stay open to the mouse during practice.
    const auto keep = [this](TControl &control) { FLiveEnabled.emplace_back(&control, control.Enabled); };
    keep(Table.AddD);
    keep(Table.Next);
    keep(Table.NewShuffle);
    for (int b = 1; b <= kBoxes; ++b) {
        keep(Table.Add[b]);
        keep(Table.Split[b]);
        for (int h = 1; h <= kHands; ++h) {
            keep(Table.Radio[b][h]);
            for (int s = 1; s <= kSlots; ++s)
                keep(Table.BoxImage[b][h][s]);
        }
    }
    for (int s = 1; s <= kSlots; ++s)
        keep(Table.DealerImage[s]);
    for (TMenuItem *item : {&Table.N4, &Table.N13, &Table.N17, &Table.Edit1, &Table.N24, &Table.UndoItem,
                            &Table.RedoItem, &Table.DealingOrderItem, &Table.InPlayMenu, &Table.N10, &Table.N15,
                            &Table.N16})
        FLiveItems.emplace_back(item, item->Enabled);
    FLiveShoePanel = Table.GroupBox1.Visible;

    // Read afresh at each start, so a changed rules file counts from the next practice on.
    // TableRulesFile, when set, supplies the rules in place of the file.
    FFile = TableRulesFile ? TableRulesFile() : LoadTableRules(Table.Files.Rules).Rules;
    LoadRecord();
    // Set before NewShoe, because the drawing there must find it true: OnTableShown closes the
    // table only while FActive holds. The record is loaded before it, so a message shown by
    // LoadRecord comes while the keys are not yet the practice's.
    FActive = true;
    Visible = true;
    NewShoe();
}

// Returns false only when the player was asked and chose to stay; a practice that is not running
// counts as left. With `ask` false it ends without a question.
bool TPracticeForm::Leave(bool ask) {
    if (!FActive) return true;
    // There is something to lose only once a round has begun and before the shoe is over, so a
    // fresh or finished shoe is left without a question.
    const bool midShoe = FSession && FSession->Phase() != TPhase::ShoeOver && FSession->Round() > 0;
    if (ask && midShoe &&
        !Table.Host.AskYesNo(Text(TText::PracticeLeaveQuestion), Text(TText::PracticeCaption), TAskIcon::Question,
                             TAskKind::Discards))
        return false;
    // The rounds whose value is still being worked out stay ungraded: the shoe is kept as it stands.
    FService->Cancel(TRoundJob::History);
    // The order matters: KeepShoe does nothing while a bet is pending, so the list is emptied
    // first, and GiveTableBack drops the session whose summary KeepShoe needs, so it comes last.
    FPendingBets.clear();
    KeepShoe();
    GiveTableBack();
    return true;
}

// Undoes Start in full and is not meant for a change of shoe: it ends by dropping the session.
void TPracticeForm::GiveTableBack() {
    DealTimer.Enabled = false;
    FComing.reset();
    // Cleared before ShowTable below, whose OnTableShown would otherwise close the controls just
    // given back.
    FActive = false;
    Visible = false;
    // A language chosen while practising stays: the player chose it.
    const int lang = Table.FLang;
    // Overwrites the whole state with the copy made at the start, FLang included; that is why the
    // language was read beforehand and is set again further down.
    static_cast<TTableState &>(Table) = FLive;
    Table.BoxInPlay = FLiveBoxInPlay;
    Table.Caption = FLiveCaption;
    for (const auto &[control, enabled] : FLiveEnabled)
        control->Enabled = enabled;
    for (const auto &[item, enabled] : FLiveItems)
        item->Enabled = enabled;
    Table.GroupBox1.Visible = FLiveShoePanel;
    // The keys' present state is saved only to compare it with the one kept, so that Restore runs
    // just when practice has changed something.
    std::string keys;
    Keys.Save(keys);
    if (keys != FLiveKeys) Keys.Restore(FLiveKeys);
    if (lang != Table.FLang) {
        Table.FLang = lang;
        Table.ApplyLanguage();
    }
    Table.ShowTable();
    Keys.ShowMarks();
    FSession.reset();
}

// Called after each drawing of the table during practice, since drawing may enable controls again.
// The states noted in the list are left alone; they belong to the live table.
void TPracticeForm::CloseTable() {
    for (const auto &[control, enabled] : FLiveEnabled)
        control->Enabled = false;
    for (const auto &[item, enabled] : FLiveItems)
        item->Enabled = false;
    // The count and the cards left are what the count checks ask for.
    Table.GroupBox1.Visible = false;
}

// The table's advice is basic strategy's move: the practice leaves the player to find it.
void TPracticeForm::HideAdvice() {
    // Only codes from kAdvice up to, but not including, kResult are wiped, so the outcome of a
    // finished hand stays on view. Show calls this before it draws the table, so the advice does
    // not appear first.
    for (int b = 1; b <= kBoxes; ++b)
        if (Table.FTold[b] >= table::Told::kAdvice && Table.FTold[b] < table::Told::kResult) {
            Table.FTold[b] = 0;
            Table.FToldLangs[b] = 0;
        }
}

// The keys' frame around the hand the player decides on, their marks over the boxes played.
void TPracticeForm::FrameHand() {
    const std::vector<int> boxes = FSession ? FSession->Settings().Boxes : std::vector<int>{};
    for (int b = 1; b <= kBoxes; ++b) {
        Keys.InPlayMark[b].Visible = std::find(boxes.begin(), boxes.end(), b) != boxes.end();
        Keys.WaitingImage[b].Visible = false;
    }
    // While FComing holds a card, the session is already past it but the table does not show it
    // yet. The frame waits, so the player is not pointed to a hand whose last card is missing.
    const bool deciding = FSession && !FComing &&
                          (FSession->Phase() == TPhase::Play || FSession->Phase() == TPhase::Insurance);
    const int box = deciding ? FSession->CurrentBox() : 0;
    Keys.Mark.Visible = box != 0;
    // The smaller mark picks out one hand among several, so it is shown only after a split.
    Keys.HandMark.Visible = box != 0 && FHands[box].size() > 1;
    Keys.Mark.PenColor = Keys.HandMark.PenColor = FrameColorOn(Table.Color);
    if (box == 0) return;
    // A margin of 4 pixels above and below, from the top of row 3 to 49 below the top of row 4.
    // Were these tops 100 and 300, the frame would start at 96 and be 257 high, ending at 353,
    // which is 300 + 49 + 4.
    Keys.Mark.SetBounds(BoxLeft(box) - 4, kRowTop[3] - 4, 89, kRowTop[4] + 49 - kRowTop[3] + 8);
    const int hand = TableHand(box, FSession->CurrentHand());
    Keys.HandMark.SetBounds(BoxLeft(box) - 21, kRowTop[hand] + 14, 20, 21);
}

// ---- the shoe and its rounds ----------------------------------------------------------------------

void TPracticeForm::NewShoe() {
    // NewSeed, when set, decides the shoe and can make it repeatable. Otherwise the random device
    // fills the upper 32 bits and the clock is mixed in, so two shoes differ even where the device
    // gives the same number.
    const std::uint64_t seed = NewSeed ? NewSeed()
                                       : (static_cast<std::uint64_t>(std::random_device()()) << 32) ^
                                             static_cast<std::uint64_t>(
                                                 std::chrono::steady_clock::now().time_since_epoch().count());
    practice::TPracticeSettings settings =
        practice::SettingsFrom(FFile, Table.FTableRules, std::clamp(Table.FDecks, 1, 9), seed);
    settings.Boxes = Keys.BoxesInPlay();
    FSession = std::make_unique<practice::TPracticeSession>(settings);
    // Jobs carry the number of the shoe they were sent for. Raising it makes BetValued drop an
    // answer that still arrives from the former shoe, whose round numbers would otherwise match
    // rounds of this one.
    ++FShoeId;
    FService->Cancel(TRoundJob::History);
    FPendingBets.clear();
    // Allows KeepShoe to write once for the new shoe. A caller that wants the old shoe in the
    // record must have kept it before this point.
    FKept = false;
    FGrade.reset();
    FInsurance.reset();
    FCountCheck.reset();
    FBetState = TBetState::None;
    FBetGrade.reset();
    FFinished = 0;
    FTyped.clear();
    FRunningAnswer.reset();
    FComing.reset();
    FHoleDown = FBurnt = false;
    for (std::vector<int> &hands : FHands)
        hands.clear();

    Table.FDecks = settings.Decks;
    // The boxes are copied into the function, because `settings` ends with this method while the
    // table goes on asking.
    Table.BoxInPlay = [boxes = settings.Boxes](int box) {
        return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
    };
    Table.EndDeal();
    // The table has its own shoe, which must hold the same decks as the session's, since
    // PutOnTable enters the cards through the table.
    Table.FillShoe();
    Table.FChosenBox = Table.FChosenHand = 0;
    Table.Caption = Text(TText::PracticeTableCaption);
    // DealSpeed is in cards a second: 4 gives 250 ms. A speed under 0.1 is taken as 0.1, a card
    // every 10 seconds, which also rules out dividing by zero; a very high one still leaves at
    // least 1 ms.
    DealTimer.Interval = std::max(1, static_cast<int>(std::lround(1000 / std::max(0.1, FFile.DealSpeed))));
    DealTimer.Enabled = false;
    SayPhase();
    Show();
}

// The next card out of the shoe, shown at the next tick; or, when the deal waits for the player or
// the round is over, that at once.
void TPracticeForm::Fetch() {
    // DealNext moves the session on at once, so from here until the tick its phase may be one card
    // ahead of what the table shows. FComing marks that gap, and the other methods treat it as
    // dealing.
    if (const std::optional<practice::TDealtCard> card = FSession->DealNext()) {
        FComing = card;
        DealTimer.Enabled = true;
        return;
    }
    Reached();
}

void TPracticeForm::Tick() {
    // A tick may still come after the practice was left or a new shoe begun; with no card waiting
    // it only stops the timer.
    if (!FActive || !FSession || !FComing) {
        DealTimer.Enabled = false;
        return;
    }
    PutOnTable(*FComing);
    FComing.reset();
    // Asked after the card is on the table: the session either has more to deal or waits for the
    // player. Fetch can end in Reached too, when no card is left to take.
    if (FSession->Phase() == TPhase::Dealing)
        Fetch();
    else
        Reached();
    // Reached has already told the player what comes next, so the prompt is set here only when the
    // dealing goes on.
    if (FComing || FSession->Phase() == TPhase::Dealing) SayPhase();
    Show();
}

// Where the session went once the dealing stopped: a decision for the player, or the round's end.
void TPracticeForm::Reached() {
    DealTimer.Enabled = false;
    switch (FSession->Phase()) {
    case TPhase::Play:
    case TPhase::Insurance:
        // The player's time starts when the last card lies on the table, not when the session
        // dealt it, so the pace of the dealing is not counted against the player.
        if (Clock) FAsked = Clock();
        break;
    case TPhase::Bet:
    case TPhase::CountCheck:
    case TPhase::ShoeOver:
        FinishRound();
        // This does nothing yet if a bet of the shoe is still being valued; BetValued then tries
        // again when the answer comes.
        if (FSession->Phase() == TPhase::ShoeOver) KeepShoe();
        break;
    case TPhase::Dealing:
        break;
    }
    SayPhase();
}

// Each card as the session deals it, through the table's own entry of a card.
void TPracticeForm::PutOnTable(const practice::TDealtCard &card) {
    if (card.Burn) {
        FBurnt = true;
        return;
    }
    if (card.FaceDown) {
        FHoleDown = true;
        return;
    }
    if (card.Dealer) {
        // The hole card comes a second time when it is turned, and only then is it entered, as the
        // dealer's, under box 0.
        if (card.Turned) FHoleDown = false;
        Table.BeginEntry(0);
        Table.FLastCard = card.Code;
        Table.EnterCard();
        return;
    }
    std::vector<int> &hands = FHands[card.Box];
    // The first card of a box opens its map with the table's hand 1; further numbers are added by
    // Move when the box is split.
    if (hands.empty()) hands.push_back(1);
    const int hand = TableHand(card.Box, card.Hand);
    // A split box takes the card on its chosen hand.
    if (hands.size() > 1) Table.ChooseHand(card.Box, hand);
    Table.BeginEntry(card.Box);
    Table.FLastCard = card.Code;
    Table.EnterCard();
    // A doubled hand takes its one card and stands, as the keys stand it on the live table.
    for (const practice::TBoxPlay &box : FSession->Boxes())
        if (box.Number == card.Box && card.Hand < static_cast<int>(box.Hands.size()) &&
            box.Hands[static_cast<size_t>(card.Hand)].Doubled)
            Table.StandHand(card.Box, hand);
}

// The round is over on the session: the table settles it too, though its own rules know no
// surrender; a surrendered hand loses (its half).
void TPracticeForm::FinishRound() {
    // Reached may come here more than once after the same round, for instance after a count check;
    // the round number makes the work happen once. FFinished is 0 until the first round of a shoe
    // ends.
    if (FFinished == FSession->Round()) return;
    FFinished = FSession->Round();
    if (!Table.DealFinished()) Table.SettleHands();
    double result = 0;
    for (const practice::TBoxPlay &box : FSession->Boxes()) {
        for (const double r : box.Results)
            result += r;
        result += box.InsuranceResult;
        // Only an unsplit box is looked at for a surrender. Its outcome is written over what the
        // table's settling said, so this must come after SettleHands.
        if (box.Hands.size() == 1 && box.Hands[0].Surrendered) {
            Table.FTold[box.Number] = table::Told::kResult + static_cast<int>(table::TResult::Lose);
            Table.FToldLangs[box.Number] = Table.FLang;
        }
    }
    FRoundResult = result;
}

// Takes the typed bet, or the last one again when nothing was typed. Until the session accepts it
// nothing is cleared, so after a refusal the entry can be corrected and the last round is still on
// view.
void TPracticeForm::PlaceBet() {
    double units = FSession->LastBet();
    if (!FTyped.empty()) {
        const std::optional<double> typed = ParseBet(FTyped);
        if (!typed) {
            Say(TText::PracticeBetKeys);
            return;
        }
        units = *typed;
    }
    if (!FSession->PlaceBet(units)) {
        Say(TText::PracticeBetRefused);
        return;
    }
    FTyped.clear();
    FGrade.reset();
    FInsurance.reset();
    FCountCheck.reset();
    FHoleDown = FBurnt = false;
    for (std::vector<int> &hands : FHands)
        hands.clear();
    Table.EndDeal();
    Table.FChosenBox = Table.FChosenHand = 0;
    // Round() is already the new round here, as PlaceBet has succeeded. The bet goes off for
    // valuing before the first card is fetched.
    GradeBet(FSession->Round());
    Fetch();
    SayPhase();
}

// Has the service work out what the round was worth before its deal, from the shoe as it then
// stood; the grade comes later through BetValued. Without valid limits there is nothing to judge
// the bet by, and it stays ungraded.
void TPracticeForm::GradeBet(int round) {
    const practice::TPracticeSettings &s = FSession->Settings();
    FBetGrade.reset();
    if (!s.Limits || !odds::ValidLimits(*s.Limits)) {
        FBetState = TBetState::Ungraded;
        return;
    }
    // State and list are set before Submit, so that an answer arriving within that call would find
    // its round listed and not be overwritten as pending.
    FBetState = TBetState::Pending;
    FPendingBets.push_back(round);
    // Shoe and round are captured by value, since both may have moved on when the answer comes.
    const std::uint64_t shoe = FShoeId;
    FService->Submit(TRoundJob::History, {FSession->ShoeBeforeDeal(), s.Rules},
                     [this, shoe, round](const TRoundInput &, const TRoundResult &result) {
                         BetValued(shoe, round, result);
                     });
}

// Takes the value of a round, which may arrive while a later one is being played. An answer
// without a value still strikes the round off the list, or the shoe would wait for it and not be
// kept.
void TPracticeForm::BetValued(std::uint64_t shoe, int round, const TRoundResult &result) {
    if (shoe != FShoeId || !FSession) return;
    std::erase(FPendingBets, round);
    const std::optional<practice::TBetGrade> grade =
        result.round ? FSession->GradeRoundBet(round, *result.round) : std::nullopt;
    // An answer for round 3 that comes during round 4 is graded in the session but leaves the bet
    // line alone, as that line speaks of round 4.
    if (round == FSession->Round()) {
        FBetState = grade ? TBetState::Graded : TBetState::Void;
        FBetGrade = grade;
    }
    // When the shoe ended with bets still open, the last answer is what lets KeepShoe through.
    if (FSession->Phase() == TPhase::ShoeOver) KeepShoe();
    // A threaded service answers outside any key press, so the form has to be drawn here;
    // otherwise that is left to the Show at the end of Press.
    if (FService->Threaded()) {
        Show();
        if (OnResult) OnResult();
    }
}

// Plays a move on the session first, which grades it and is the judge of what is allowed, then
// repeats it on the table. Hits and doubles need nothing here: their card comes through Fetch, and
// PutOnTable stands a doubled hand.
void TPracticeForm::Move(odds::Move move) {
    if (!FSession->Allowed()[move]) {
        Say(TText::PracticeMoveRefused);
        return;
    }
    // Box, hand and cards are read before Play, which may move the session to another hand. The
    // graded hand would otherwise be shown with the cards of the next one.
    const int box = FSession->CurrentBox(), at = FSession->CurrentHand();
    const int hand = TableHand(box, at);
    practice::TDecision decision = FSession->CurrentDecision();
    const std::optional<practice::TGrade> grade = FSession->Play(move, Seconds());
    if (!grade) return;
    FGrade = grade;
    FInsurance.reset();
    FGradedBox = box;
    FGradedHand = std::move(decision);
    switch (move) {
    case odds::kStand:
    case odds::kSurrender:
        Table.StandHand(box, hand);
        break;
    case odds::kSplit: {
        std::vector<int> &hands = FHands[box];
        if (hands.empty()) hands.push_back(1);
        // The table splits its chosen hand, so a box that was split before needs the right one
        // chosen first.
        if (hands.size() > 1) Table.ChooseHand(box, hand);
        int fresh = 0; // the table takes its new hands in the order 2, 3, 4
        for (int h = 2; h <= kHands && fresh == 0; ++h)
            if (Table.FHands[box][h][1] == cdEmpty) fresh = h;
        // The new hand goes right after the one it came from, as the session plays it next,
        // whatever number the table gave it. Splitting index 0 of {1, 2} when hand 3 is free gives
        // {1, 3, 2}. If the table does not split, the map stays as it was.
        if (fresh != 0 && Table.SplitBox(box)) hands.insert(hands.begin() + at + 1, fresh);
        break;
    }
    case odds::kHit:
    case odds::kDouble:
    case odds::kMoves:
        break;
    }
    Fetch();
    SayPhase();
}

void TPracticeForm::Insure(bool take) {
    // As in Move, the box and its cards are read before the answer, because Insure may pass on to
    // the next box.
    const int box = FSession->CurrentBox();
    practice::TDecision decision = FSession->CurrentDecision();
    const std::optional<practice::TInsuranceGrade> grade = FSession->Insure(take, Seconds());
    if (!grade) return;
    FInsurance = grade;
    FGrade.reset();
    FGradedBox = box;
    FGradedHand = std::move(decision);
    if (FSession->Phase() == TPhase::Dealing)
        Fetch();
    else if (Clock)
        FAsked = Clock(); // the next box's insurance
    SayPhase();
}

// Runs in two steps when the true count is asked as well: the first Enter stores the running count
// in FRunningAnswer and returns, the second reads the true count and sends both. An unreadable
// entry leaves the step and the typed text as they are.
void TPracticeForm::AnswerCount() {
    const std::optional<int> typed = FRunningAnswer ? std::optional<int>() : ParseHalves(FTyped);
    const practice::TCountQuestion &question = FSession->Question();
    practice::TCountAnswer answer;
    if (!FRunningAnswer) {
        if (!typed) {
            Say(TText::PracticeCountKeys);
            return;
        }
        if (question.AskTrue) {
            FRunningAnswer = typed;
            FTyped.clear();
            SayPhase();
            return;
        }
        answer.RunningHalves = *typed;
    } else {
        const std::optional<int> halves = ParseHalves(FTyped);
        // The true count is a whole number, so an odd number of halves is refused: "2.5" gives 5
        // and is turned down, while "-3" gives -6 and becomes -3.
        if (!halves || *halves % 2 != 0) {
            Say(TText::PracticeCountKeys);
            return;
        }
        answer.RunningHalves = *FRunningAnswer;
        answer.TrueCount = *halves / 2;
    }
    // A copy, because `question` refers to the session's own and the answer moves the session on;
    // the check is shown later together with what was asked.
    const practice::TCountQuestion asked = question;
    if (!FSession->AnswerCount(answer)) return;
    FCountCheck.emplace(asked, answer);
    // The answer's grade takes the place of the round's last one, which the player has seen.
    FGrade.reset();
    FInsurance.reset();
    FTyped.clear();
    FRunningAnswer.reset();
    if (FSession->Phase() == TPhase::ShoeOver) KeepShoe();
    SayPhase();
}

// ---- the keys ---------------------------------------------------------------------------------------

bool TPracticeForm::Press(const TStroke &stroke) {
    if (!FActive) return false;
    switch (stroke.Key) {
    case TKey::Escape:
        Leave(true);
        return true;
    case TKey::Function:
        if (stroke.Char == 1) return false; // the help
        if (stroke.Char == 12) {
            StartClick();
            return true;
        }
        Say(stroke.Char == 3 ? TText::PracticeOddsHidden : TText::PracticeCommandOff);
        Show();
        return true;
    default:
        break;
    }
    if (stroke.Ctrl) {
        const char32_t key = LatinKeyOf(stroke.Char);
        Say(key == U'Z' || key == U'Y' ? TText::PracticeNoUndo : TText::PracticeCommandOff);
        Show();
        return true;
    }
    // A key that is not a character becomes 0, which matches no letter or digit in the comparisons
    // below.
    const char32_t key = stroke.Key == TKey::Char ? LatinKeyOf(stroke.Char) : 0;
    const bool digit = key >= U'0' && key <= U'9';
    // A session exists whenever FActive is true: Start makes one through NewShoe, and
    // GiveTableBack clears both.
    const TPhase phase = FSession->Phase();
    // FComing is tested beside the phase because the session may already wait for a move while its
    // last card is not yet shown. A key pressed then would decide on cards the player cannot see.
    if (FComing || phase == TPhase::Dealing) {
        Say(TText::PracticeWaitDealing);
    } else if (phase == TPhase::Bet || phase == TPhase::CountCheck) {
        const bool count = phase == TPhase::CountCheck;
        // A minus is taken only for a count and only as the first character. Points are not
        // checked here; a second one is refused when Enter has the text parsed.
        const bool sign = count && key == U'-' && FTyped.empty();
        const bool point = key == U'.' || key == U',';
        if (stroke.Key == TKey::Enter) {
            if (count)
                AnswerCount();
            else
                PlaceBet();
        } else if (stroke.Key == TKey::Backspace) {
            if (!FTyped.empty()) FTyped.pop_back();
        } else if ((digit || sign || point) && FTyped.size() < kMostTyped) {
            // The cast loses nothing: only digits, the minus, the point and the comma get this
            // far.
            FTyped += static_cast<char>(key);
        } else {
            Say(count ? TText::PracticeCountKeys : TText::PracticeBetKeys);
        }
    } else if (phase == TPhase::Insurance) {
        if (key == U'Y')
            Insure(true);
        else if (key == U'N')
            Insure(false);
        else
            Say(TText::PracticeYesNo);
    } else if (phase == TPhase::Play) {
        std::optional<odds::Move> move;
        switch (key) {
        case U'H': move = odds::kHit; break;
        case U'S': move = odds::kStand; break;
        case U'D': move = odds::kDouble; break;
        case U'P': move = odds::kSplit; break;
        case U'R': move = odds::kSurrender; break;
        default: break;
        }
        // An unknown key is named back to the player if it is printable, and shown as a question
        // mark if it is not. Whether a known move is allowed is for Move to say.
        if (move)
            Move(*move);
        else if (stroke.Key == TKey::Char && stroke.Char >= U' ')
            Say(TText::PracticeNotAMove, {0, 0, stroke.Char});
        else
            Say(TText::PracticeNotAMove, {0, 0, U'?'});
    } else if (phase == TPhase::ShoeOver) {
        if (stroke.Key == TKey::Enter)
            NewShoe();
        else if (key == U'E')
            ExportClick();
        else
            Say(TText::PracticePromptOver);
    }
    if (FActive) Show();
    return true;
}

// ---- what the practice tells ---------------------------------------------------------------------

void TPracticeForm::Say(TText text, TPromptArgs args) {
    Table.SetPrompt(text, args);
}

void TPracticeForm::SayPhase() {
    if (!FSession) return;
    // A card still on its way counts as dealing, whatever the session's phase, so a decision is
    // not announced before its last card is seen.
    switch (FComing ? TPhase::Dealing : FSession->Phase()) {
    case TPhase::Bet:
        Say(TText::PracticePromptBet);
        break;
    case TPhase::Dealing:
        Say(TText::PracticePromptDealing);
        break;
    case TPhase::Insurance:
        Say(TText::PracticePromptInsurance, {FSession->CurrentBox()});
        break;
    case TPhase::Play: {
        const int box = FSession->CurrentBox();
        // After a split the prompt names the hand by the table's number, not the session's index,
        // so that it agrees with the frame.
        if (FHands[box].size() > 1)
            Say(TText::PracticePromptHand, {box, TableHand(box, FSession->CurrentHand())});
        else
            Say(TText::PracticePromptBox, {box});
        break;
    }
    case TPhase::CountCheck:
        Say(FRunningAnswer ? TText::PracticeTrueQuestion : TText::PracticeRunningQuestion);
        break;
    case TPhase::ShoeOver:
        Say(TText::PracticePromptOver);
        break;
    }
}

// Draws everything again from the session's state, so it can be called after any change. Without a
// session it still sets the colours and the record, then stops.
void TPracticeForm::Show() {
    const int lang = Table.FLang;
    if (FActive) {
        // The order counts: the advice is wiped before the table is drawn, and the drawing closes
        // the controls through OnTableShown. The marks come last, so the drawing cannot undo them.
        HideAdvice();
        Table.ShowTable();
        FrameHand();
    }
    Color = Table.Color;
    const TColor text = ReadableTextColor(Color, Table.Font.Color);
    Font.Color = text;
    // Colours all controls alike first; the button and the marks get their own colours afterwards
    // and would lose them if this came later.
    for (TControl *control : Controls)
        control->Font.Color = text;
    ExportButton.Font.Color = clNavy; // on the desktop's own button face
    const TColor mark = MarkColor(Color, text);
    for (TLabel &label : MoveMark)
        label.Font.Color = mark;

    ExportButton.Caption = Text(TText::PracticeExportButton);
    ShowRecord();
    if (!FSession) return;
    const practice::TPracticeSettings &s = FSession->Settings();
    // Round 0 means that no bet has been accepted on this shoe yet, so the plain caption is used.
    Caption = FSession->Round() > 0 ? ::Say(TText::PracticeRoundCaption, lang, {{"round", std::to_string(FSession->Round())}})
                                    : Text(TText::PracticeCaption);
    SettingsLine.Caption = ::Say(TText::PracticeSettingsLine, lang,
                                 {{"decks", std::to_string(s.Decks)},
                                  {"cut", std::to_string(static_cast<int>(std::lround(100 * s.Penetration)))},
                                  {"burn", Text(s.Burn ? TText::PracticeBurn : TText::PracticeNoBurn)},
                                  {"speed", Amount(FFile.DealSpeed, lang)},
                                  {"checks", std::to_string(s.CheckDeals)},
                                  {"count", count::NameOf(s.Count)}});
    // The same rule as in SayPhase, so that the keys, the entry line and the prompt speak of the
    // same moment.
    const TPhase phase = FComing ? TPhase::Dealing : FSession->Phase();
    KeysLine.Caption = ::Say(PhaseKeys(phase), lang,
                             {{"bet", Amount(FSession->LastBet(), lang)}, {"speed", Amount(FFile.DealSpeed, lang)}});

    EntryLine.Caption.clear();
    if (phase == TPhase::Bet)
        EntryLine.Caption = ::Say(TText::PracticeBetTyping, lang, {{"bet", FTyped + "_"}});
    else if (phase == TPhase::CountCheck)
        EntryLine.Caption =
            Text(FRunningAnswer ? TText::PracticeTrueQuestion : TText::PracticeRunningQuestion) + " " + FTyped + "_";

    HandLine.Caption.clear();
    if (phase == TPhase::Play || phase == TPhase::Insurance) {
        HandLine.Caption = HandText(FSession->CurrentBox(), FSession->CurrentDecision());
    } else if (phase == TPhase::Dealing && FHoleDown) {
        HandLine.Caption = ::Say(TText::PracticeDealerLine, lang, {{"cards", Text(TText::PracticeHoleCard)}});
    }
    ShowGrade();

    const practice::TPracticeSummary sum = FSession->Summary();
    const std::string bet = Amount(FSession->LastBet(), lang);
    switch (FBetState) {
    case TBetState::None:
        BetLine.Caption.clear();
        break;
    case TBetState::Ungraded:
        BetLine.Caption = ::Say(TText::PracticeBetUngraded, lang, {{"bet", bet}});
        break;
    case TBetState::Pending:
        BetLine.Caption = ::Say(TText::PracticeBetPending, lang, {{"bet", bet}});
        break;
    case TBetState::Graded:
        BetLine.Caption = practice::BetText(*FBetGrade, lang);
        break;
    case TBetState::Void:
        BetLine.Caption = ::Say(TText::PracticeBetVoid, lang, {{"bet", bet}});
        break;
    }

    ResultLine.Caption.clear();
    // FFinished may lag behind Round() while a round is played, so the line keeps the last
    // finished round. The void text needs both: the shoe ran out, and the round that finished is
    // the one it ran out in.
    if (FFinished > 0)
        ResultLine.Caption = FSession->RanOut() && FFinished == FSession->Round()
                                 ? Text(TText::PracticeRoundVoid)
                                 : ::Say(TText::PracticeRoundResult, lang,
                                         {{"round", std::to_string(FFinished)},
                                          {"result", Signed(FRoundResult, 2, lang)},
                                          {"total", Signed(sum.Result, 2, lang)}});

    if (FSession->Phase() == TPhase::ShoeOver)
        ShoeLine.Caption = practice::SummaryText(sum, lang);
    else
        ShoeLine.Caption = ::Say(TText::PracticeSoFar, lang,
                                 {{"hands", std::to_string(sum.Hands)},
                                  {"decisions", std::to_string(sum.Decisions)},
                                  {"mistakes", std::to_string(sum.Mistakes)},
                                  {"best", practice::Decimal(sum.LostBestPer100(), 2, lang)},
                                  {"basic", practice::Decimal(sum.LostBasicPer100(), 2, lang)},
                                  {"right", std::to_string(sum.ChecksRight)},
                                  {"wrong", std::to_string(sum.ChecksWrong)}});
}

// Shows one thing at a time: a move's grade, else an insurance grade, else a count check. The
// methods that set one of them clear those before it in this order; otherwise an older grade would
// hide the newer one.
void TPracticeForm::ShowGrade() {
    const int lang = Table.FLang;
    // All rows are emptied first, because the next grade may fill fewer of them.
    for (int m = 0; m < odds::kMoves; ++m) {
        MoveName[m].Visible = MoveValue[m].Visible = MoveMark[m].Visible = false;
        MoveName[m].Caption = MoveValue[m].Caption = MoveMark[m].Caption = "";
    }
    ValuesTitle.Caption.clear();
    ValuesTitle.Visible = false;
    const auto title = [this] {
        ValuesTitle.Caption = HandText(FGradedBox, FGradedHand) + ". " + Text(TText::PracticeValuesTitle);
        ValuesTitle.Visible = true;
    };
    GradeLine.Caption.clear();
    const auto mark = [lang](bool best, bool chosen) {
        std::string text;
        if (chosen) text = ::Say(TText::PracticeChosenMark, lang);
        if (best) text += (text.empty() ? "" : ", ") + std::string(::Say(TText::PracticeBestMark, lang));
        return text;
    };
    // Counts the rows filled, not the moves: a move that was not allowed leaves no gap between the
    // others.
    int row = 0;
    const auto show = [&](const std::string &name, double value, bool best, bool chosen) {
        MoveName[row].Caption = name;
        // Values are per unit bet and shown in hundredths of it: -0.0512 appears as -5.12.
        MoveValue[row].Caption = Signed(100 * value, 2, lang);
        MoveMark[row].Caption = mark(best, chosen);
        MoveName[row].Visible = MoveValue[row].Visible = MoveMark[row].Visible = true;
        ++row;
    };
    if (FGrade) {
        GradeLine.Caption = practice::GradeText(*FGrade, lang);
        // A move without a grade still gets its line of text, but no values are listed, as there
        // are none to compare.
        if (FGrade->Graded()) {
            title();
            for (int m = 0; m < odds::kMoves; ++m)
                if (FGrade->Allowed[m])
                    show(practice::MoveName(static_cast<odds::Move>(m), lang), FGrade->Value[m], m == FGrade->Best,
                         m == FGrade->Chosen);
        }
    } else if (FInsurance) {
        GradeLine.Caption = practice::InsuranceText(*FInsurance, lang);
        if (FInsurance->Graded) {
            title();
            show(Text(TText::PracticeInsure), FInsurance->Value, FInsurance->BestTake, FInsurance->Taken);
            // Declining costs and wins nothing, so its value is 0. Its marks are the reverse of
            // those above, which leaves one row marked as best.
            show(Text(TText::PracticeNoInsurance), 0, !FInsurance->BestTake, !FInsurance->Taken);
        }
    } else if (FCountCheck) {
        GradeLine.Caption = Text(TText::PracticeCountTitle) + ": " +
                            practice::CountText(FCountCheck->first, FCountCheck->second, lang);
    } else if (FSession && FSession->Round() == 0) {
        GradeLine.Caption = Text(TText::PracticeNothingYet);
    }
}

void TPracticeForm::ShowRecord() {
    const int lang = Table.FLang;
    RecordLine.Caption = ::Say(TText::PracticeRecordTitle, lang, {{"shoes", std::to_string(FRecord.size())}});
    ExportButton.Enabled = !FRecord.empty();
    // The chart, and Qt Charts with it, once there is a shoe to draw.
    Chart.Visible = !FRecord.empty();
    ChartEmpty.Visible = FRecord.empty();
    ChartEmpty.Caption = Text(TText::PracticeChartEmpty);
    const TPracticeChartRanges ranges = PracticeChartRanges(FRecord);
    TChart next;
    next.X = ranges.X;
    next.X.Title = Text(TText::PracticeChartShoe);
    next.Left = ranges.Lost;
    next.Left.Title = Text(TText::PracticeChartLost);
    next.Right = ranges.Errors;
    next.Right.Title = Text(TText::PracticeChartErrors);
    next.HasRight = true;
    next.Background = Color;
    next.Text = Font.Color;
    using TDash = TChart::TDash;
    TChart::TSeries best{Text(TText::PracticeChartBest), Font.Color, false, TDash::Solid, true, {}};
    TChart::TSeries basic{Text(TText::PracticeChartBasic), Mix(Font.Color, Color, 0.45), false, TDash::Dotted, true, {}};
    TChart::TSeries errors{Text(TText::PracticeChartErrors), MarkColor(Color, Font.Color), true, TDash::Dashed, true, {}};
    for (size_t i = 0; i < FRecord.size(); ++i) {
        // Shoes are numbered from 1 on the axis, while the vector counts from 0.
        const double x = static_cast<double>(i + 1);
        best.Points.push_back({x, FRecord[i].LostBestPer100()});
        basic.Points.push_back({x, FRecord[i].LostBasicPer100()});
        errors.Points.push_back({x, static_cast<double>(FRecord[i].ChecksWrong)});
    }
    next.Series = {best, basic, errors};
    Chart.ShowContent(std::move(next));
}

// Works out the axes so that both vertical ones have the same number of steps above and below
// zero. Their zeros and grid lines then fall together, though the steps differ in size.
TPracticeChartRanges PracticeChartRanges(const std::vector<practice::TPracticeSummary> &shoes) {
    TPracticeChartRanges r;
    // One place more than there are shoes, and at least 5, so a short record is not stretched: 3
    // shoes give 5, and 10 give 11.
    const double shown = std::max<double>(5, static_cast<double>(shoes.size()) + 1);
    r.X = {{}, 0, shown, RoundStep(shown, 8, 1)};
    // Starting low and high at 0 keeps zero on the axis even when the figures all lie on one side
    // of it; errors starts at 2, so that a record without mistakes has an axis too.
    double low = 0, high = 0, errors = 2;
    for (const practice::TPracticeSummary &s : shoes) {
        for (const double v : {s.LostBestPer100(), s.LostBasicPer100()})
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        errors = std::max(errors, static_cast<double>(s.ChecksWrong));
    }
    // Makes high - low at least 1, so the step is not worked out from an empty range.
    high = std::max(high, 1.0);
    const double lostStep = RoundStep(high - low, 6, 0.5);
    const double errorStep = RoundStep(errors, 6, 1);
    // Counts the steps needed to cover an extent. Taking off 1e-9 stops a rounding error from
    // adding one: 3.0000000001 stays 3 rather than becoming 4. The limit of a million keeps the
    // conversion to int in range.
    const auto steps = [](double extent, double step) {
        return static_cast<int>(std::min(1e6, std::ceil(std::max(0.0, extent) / step - 1e-9)));
    };
    const int below = steps(-low, lostStep);
    // The larger need sets both axes. With a high of 2 in steps of 0.5, and 12 errors in steps of
    // 2, the needs are 4 and 6: both get 6, and the axes end at 3 and at 12.
    const int above = std::max({steps(high, lostStep), steps(errors, errorStep), 1});
    r.Lost = {{}, -below * lostStep, above * lostStep, lostStep};
    r.Errors = {{}, -below * errorStep, above * errorStep, errorStep};
    return r;
}

// ---- the record ---------------------------------------------------------------------------------------

void TPracticeForm::KeepShoe() {
    if (FKept || !FSession || !FPendingBets.empty()) return;
    // Set before the test for an empty shoe, so such a shoe is settled as well and not looked at
    // again.
    FKept = true;
    const practice::TPracticeSummary summary = FSession->Summary(Now ? Now() : std::time(nullptr));
    if (summary.Hands == 0 && summary.ChecksRight + summary.ChecksWrong == 0) return; // nothing played
    FRecord.push_back(summary);
    SaveRecord();
}

// Reads the file once in the form's life; from then on FRecord is the record, and shoes are added
// to it in memory. A missing file just leaves it empty, and the first save creates one.
void TPracticeForm::LoadRecord() {
    if (FRecordLoaded) return;
    FRecordLoaded = true;
    const std::string path = RecordFile();
    const practice::TRecordFile file = practice::LoadRecord(path);
    const int lang = Table.FLang;
    switch (file.Status) {
    case practice::TRecordStatus::Loaded:
        FRecord = file.Shoes;
        return;
    case practice::TRecordStatus::Missing:
        return;
    case practice::TRecordStatus::KeptAside:
        // With a name in KeptAs the damaged file has been moved out of the way, so a new record
        // may be written in its place and FRecordHeld stays false.
        if (!file.KeptAs.empty()) {
            Table.Host.ShowMessage(::Say(TText::PracticeRecordDamaged, lang, {{"name", file.KeptAs}}));
            return;
        }
        // The file could not be set aside and still stands under its name. Holding the record
        // stops SaveRecord from writing over it; shoes played now are kept in memory only.
        FRecordHeld = true;
        Table.Host.ShowMessage(::Say(TText::PracticeRecordUnusable, lang,
                                     {{"name", path}, {"why", KeptAsideText(lang, file.KeptAs, file.Error)}}));
        return;
    case practice::TRecordStatus::NotAFile:
    case practice::TRecordStatus::TooLarge:
    case practice::TRecordStatus::Unreadable: {
        // Here too the file is left as it is: a record that cannot be read may still be worth
        // keeping.
        FRecordHeld = true;
        const std::string why = file.Status == practice::TRecordStatus::NotAFile   ? Text(TText::PracticeRecordNotAFile)
                                : file.Status == practice::TRecordStatus::TooLarge ? Text(TText::PracticeRecordTooLarge)
                                                                                   : FileErrorText(file.Error, lang);
        Table.Host.ShowMessage(::Say(TText::PracticeRecordUnusable, lang, {{"name", path}, {"why", why}}));
        return;
    }
    }
}

// Writes the whole record each time, not only the new shoe. A shoe whose save failed stays in
// FRecord and so goes out with the next save that works.
void TPracticeForm::SaveRecord() {
    if (FRecordHeld) return;
    int error = 0;
    if (practice::SaveRecord(RecordFile(), FRecord, &error).empty()) {
        // A save that works allows the message again, so a later failure is reported anew.
        FSaveFailed = false;
        return;
    }
    // Once until a save works again: every shoe would bring the same box back.
    if (FSaveFailed) return;
    FSaveFailed = true;
    Table.Host.ShowError(::Say(TText::PracticeRecordSaveFailed, Table.FLang,
                               {{"name", RecordFile()}, {"why", FileErrorText(error, Table.FLang)}}));
}

void TPracticeForm::ExportClick() {
    // The key E comes here without passing the button, so the button being disabled is not enough
    // to stop an empty export.
    if (FRecord.empty()) return;
    const int lang = Table.FLang;
    TFileDialog dialog;
    dialog.Title = Text(TText::PracticeExportTitle);
    dialog.Filter = Text(TText::OddsCsvFilter);
    dialog.DefaultExt = "csv";
    dialog.FileName = "practice.csv";
    if (!Table.Host.SaveFile(dialog)) return;
    int error = 0;
    // An empty result means success, as with SaveRecord. The record itself is not touched, so a
    // failed export can simply be tried again.
    if (!safefile::WriteWhole(dialog.FileName, practice::RecordCsv(FRecord, lang), &error).empty())
        Table.Host.ShowError(Text(TText::PracticeExportFailed) + " \"" + dialog.FileName + "\".\n" +
                             FileErrorText(error, lang) + ".");
}
