// SPDX-License-Identifier: GPL-3.0-or-later
#include "OddsForm.h"
#include "settings/FileErrors.h"

#include "Contrast.h"
#include "settings/LangTables.h"

#include "platform/SafeFile.h"
#include "store/TableStore.h"
#include "store/UndoHistory.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Russian/English pairs of the odds window: entry 2p is the Russian text of pair p.
const std::array<const char *, 202> OddsLangText = {
    "Точные шансы",
    "Exact odds", // 0
    "Бокс",
    "Box", // 1
    "рука",
    "hand", // 2
    "против",
    "against", // 3
    "Нет открытой карты дилера",
    "No dealer's up card", // 4
    "Дилер уже добирает карты: руки сыграны",
    "The dealer has drawn: the hands are played", // 5
    "Рука не выбрана: введите карты бокса",
    "No hand chosen: enter a box's cards", // 6
    "Джокер в руке: точных шансов нет",
    "A joker in the hand: no exact values", // 7
    "В руке нужна вторая карта",
    "The hand needs its second card", // 8
    "Перебор: ходов нет",
    "The hand is bust: no moves", // 9
    "В колоде слишком мало карт для расчёта",
    "Too few cards left in the shoe to compute", // 10
    "Стоять",
    "Stand", // 11
    "Взять карту",
    "Hit", // 12
    "Удвоить",
    "Double", // 13
    "Разделить",
    "Split", // 14
    "Сдаться",
    "Surrender", // 15
    "<< лучший",
    "<< best", // 16
    "<< лучший, не как в подсказке",
    "<< best, not as advised", // 17
    "подсказка",
    "advised", // 18
    "Разделение: каждая рука играется отдельно, наилучшим образом, без учёта карт других рук; "
    "до 4 рук, тузы по одной карте.",
    "Split: each hand is played alone, at its best, without the cards of the other hands; "
    "up to 4 hands, aces one card each.", // 19
    "Дилер",
    "Dealer", // 20
    "Блэкджек",
    "Blackjack", // 21
    "Перебор",
    "Bust", // 22
    "Страховка",
    "Insurance", // 23
    "стоит брать",
    "worth taking", // 24
    "не стоит брать",
    "not worth taking", // 25
    "Следующая сдача",
    "Next round", // 26
    "считается...",
    "computing...", // 27
    "мало карт в колоде",
    "too few cards in the shoe", // 28
    "Правила: дилер стоит на 17",
    "Rules: dealer stands on 17", // 29
    "удвоение на любых 2 картах",
    "double on any 2 cards", // 30
    "удвоение на 9-11",
    "double on 9-11", // 31
    "без сдачи",
    "no surrender", // 32
    "сдача, кроме как против туза",
    "surrender, not against an ace", // 33
    "сдача, и против туза",
    "surrender, also against an ace", // 34
    "джокеры не учитываются",
    "jokers left out", // 35
    "Правила стола",
    "Table rules", // 36
    "Дилер берёт на &мягких 17",
    "Dealer hits &soft 17", // 37
    "Блэкджек платит &6:5",
    "Blackjack pays &6:5", // 38
    "&Закрытая карта, дилер проверяет блэкджек",
    "Hole &card, the dealer checks for blackjack", // 39
    "Удв&оение после разделения",
    "&Double after split", // 40
    "Тузы делить &ещё раз",
    "&Resplit aces", // 41
    "Сдача &сохраняет половину при блэкджеке дилера",
    "Surrender &keeps half against a dealer blackjack", // 42
    "Разделение до (рук):",
    "Split up to (hands):", // 43
    "С полной колоды",
    "Off the top", // 44
    "Разделение: точное значение, если каждую руку играть наилучшим образом, зная только её карты.",
    "Split: the exact value of playing each hand at its best knowing only its own cards.", // 45
    "Разделение: точное значение, если каждую руку играть наилучшим образом, зная и карты "
    "предыдущих рук.",
    "Split: the exact value of playing each hand at its best knowing also the cards of the hands "
    "before it.", // 46
    "колод",
    "decks", // 47
    "Правила: дилер берёт на мягких 17",
    "Rules: dealer hits soft 17", // 48
    "блэкджек 3:2",
    "blackjack pays 3:2", // 49
    "блэкджек 6:5",
    "blackjack pays 6:5", // 50
    "без закрытой карты (блэкджек дилера берёт все ставки)",
    "no hole card (a dealer blackjack takes every bet)", // 51
    "закрытая карта, дилер проверяет блэкджек",
    "hole card, the dealer checks for blackjack", // 52
    "удвоение после разделения",
    "double after split", // 53
    "без удвоения после разделения",
    "no double after split", // 54
    "разделение до",
    "split up to", // 55
    "рук",
    "hands", // 56
    "тузы делятся повторно",
    "aces resplit", // 57
    "тузы не делятся повторно",
    "aces not resplit", // 58
    "сдавшаяся рука сохраняет половину при блэкджеке дилера",
    "a surrendered hand keeps half against a dealer blackjack", // 59
    "блэкджек дилера берёт и всю ставку сдавшейся руки",
    "a dealer blackjack takes a surrendered hand's whole bet", // 60
    "карт ещё нет",
    "no cards yet", // 61
    "Файл правил стола",
    "The table rules file", // 62
    "повреждён, строка",
    "is damaged at line", // 63
    "не обычный файл",
    "is not a plain file", // 64
    "слишком велик",
    "is too large", // 65
    "не читается",
    "cannot be read", // 66
    "действуют стандартные правила.",
    "the standard rules apply.", // 67
    "Не удалось сохранить правила стола в файл",
    "Cannot save the table rules to the file", // 68
    "Ставка",
    "Bet", // 69
    "задайте банк (Ставка...)",
    "set the bankroll (Bet...)", // 70
    "минимум стола",
    "the table minimum", // 71
    "максимум стола",
    "the table maximum", // 72
    "перевеса нет",
    "no edge", // 73
    "Келли",
    "Kelly", // 74
    "Отклонение сдачи",
    "Deviation of the round", // 75
    "x ставка",
    "x bet", // 76
    "риск разорения",
    "risk of ruin", // 77
    "Отклонение: руки разделения считаются независимыми.",
    "Deviation: a split's hands taken as independent.", // 78
    "П&равила",
    "R&ules", // 79
    "&График",
    "Char&t", // 80
    "Став&ка...",
    "&Bet...", // 81
    "&Экспорт CSV...",
    "Ex&port CSV...", // 82
    "Перевес следующей сдачи, %",
    "Next round's edge, %", // 83
    "Перевес, %",
    "Edge, %", // 84
    "Истинный счёт",
    "True count", // 85
    "С полной колоды",
    "Off the top", // 86
    "Сдано карт",
    "Cards dealt", // 87
    "Сдача",
    "Deal", // 88
    "Текущий счёт",
    "Running count", // 89
    "Предложенная ставка",
    "Suggested bet", // 90
    "Сохранить историю колоды",
    "Save the shoe's history", // 91
    "Файлы CSV (*.csv)|*.csv",
    "CSV files (*.csv)|*.csv", // 92
    "Не удалось сохранить историю колоды в файл",
    "Cannot save the shoe's history to the file", // 93
    "Сдач в этой колоде ещё не было.",
    "No deal of this shoe has ended yet.", // 94
    "Перевес сдачи",
    "Next round's edge", // 95
    "Ист. счёт",
    "True count", // 96
    "Не удалось вычислить шансы",
    "The odds could not be computed", // 97
    "С&чёт: ",
    "C&ount: ", // 98
    "ставки %.3f, страховка %.3f",
    "bets %.3f, insurance %.3f", // 99
    "считается...",
    "working out...", // 100
};

// Each value is a pair's place in OddsLangText, so pair p stands at entries 2p and 2p + 1, and
// opBust = 9 means entries 18 and 19. The numbers 0 to 100 must match the 202 texts one for one.
// Two runs are also reached by adding an index, opStand + m and opHitSoft17Box + i, so their order
// must not change; a new text goes at the end, with the array made larger.
enum OddsPair {
    opCaption = 0,
    opBox = 1,
    opHand = 2,
    opAgainst = 3,
    opNoUpCard = 4,
    opDealerDrew = 5,
    opNoHand = 6,
    opJoker = 7,
    opOneCard = 8,
    opBust = 9,
    opShoeTooSmall = 10,
    opStand = 11, // 11..15 the five moves in the engine's order
    opBest = 16,
    opBestNotAdvised = 17,
    opAdvised = 18,
    opSplitNote = 19,
    opDealer = 20,
    opBlackjack = 21,
    opDealerBust = 22,
    opInsurance = 23,
    opWorth = 24,
    opNotWorth = 25,
    opNextRound = 26,
    opComputing = 27,
    opTooFewCards = 28,
    opRules = 29,
    opDoubleAny = 30,
    opDouble911 = 31,
    opNoSurrender = 32,
    opSurrender = 33,
    opSurrenderAce = 34,
    opJokers = 35,
    opRulesBox = 36, // 37..42 the check boxes in the panel's order
    opHitSoft17Box = 37,
    opSixToFiveBox = 38,
    opHoleCardBox = 39,
    opDoubleAfterSplitBox = 40,
    opResplitAcesBox = 41,
    opKeepsHalfBox = 42,
    opHandsLabel = 43,
    opOffTheTop = 44,
    opSplitOwnCards = 45,
    opSplitSharedCards = 46,
    opDecks = 47,
    opRulesHitSoft17 = 48,
    opThreeToTwo = 49,
    opSixToFive = 50,
    opNoHoleCard = 51,
    opHoleCard = 52,
    opDoubleAfterSplit = 53,
    opNoDoubleAfterSplit = 54,
    opSplitUpTo = 55,
    opHands = 56,
    opAcesResplit = 57,
    opAcesNotResplit = 58,
    opKeepsHalf = 59,
    opLosesAll = 60,
    opNoCards = 61,
    opRulesFile = 62,
    opDamagedAtLine = 63,
    opNotAFile = 64,
    opTooLarge = 65,
    opUnreadable = 66,
    opStandardRules = 67,
    opSaveFailed = 68,
    opBet = 69,
    opSetBet = 70,
    opTableMinimum = 71,
    opTableMaximum = 72,
    opNoEdge = 73,
    opKelly = 74,
    opDeviation = 75,
    opOfTheBet = 76,
    opRiskOfRuin = 77,
    opVarianceNote = 78,
    opRulesPage = 79,
    opChartPage = 80,
    opBetButton = 81,
    opExportButton = 82,
    opChartEdge = 83,
    opEdgeAxis = 84,
    opTrueCount = 85,
    opChartTop = 86,
    opCardsDealt = 87,
    opDeal = 88,
    opRunningCount = 89,
    opSuggestedBet = 90,
    opExportTitle = 91,
    opCsvFilter = 92,
    opExportFailed = 93,
    opNoDealsYet = 94,
    opEdgeSeries = 95,
    opCountAxis = 96,
    opComputeFailed = 97,
    opCountButton = 98,
    // The texts of this pair are a printf format, which ShowCount fills with two doubles, betting
    // first and insurance second. Both languages must keep exactly two floating-point conversions
    // in that order.
    opCorrelations = 99,
    opWorkingOut = 100,
};

// An amount of money: whole when it is whole, else to the cent.
std::string MoneyText(double amount) {
    char text[48];
    // Amounts within half a cent of a whole number lose their decimals, so 12.996 is written "13"
    // and not "13.00", while 12.5 becomes "12.50".
    if (std::fabs(amount - std::round(amount)) < 0.005)
        std::snprintf(text, sizeof text, "%.0f", std::round(amount));
    else
        std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// A chance in percent, with as many decimals as a small one needs to be more than zero.
std::string RiskText(double p) {
    char text[32];
    const double percent = 100 * p;
    // A plain zero stays "0.00%", but a small positive chance must not look like zero: p = 0.00005
    // is 0.005 percent, below the limit, and is written "5.0e-03%".
    if (percent >= 0.01 || percent == 0)
        std::snprintf(text, sizeof text, "%.2f%%", percent);
    else
        std::snprintf(text, sizeof text, "%.1e%%", percent);
    return text;
}

// Takes a shoe value from 1 to 10, not a card code: an ace is 1, and the cards counted as ten
// share the value 10 and so the name "10".
std::string CardName(int value) {
    return value == 1 ? "A" : std::to_string(value);
}

// The unsigned form, for chances: 0.2817 becomes "28.17%". Gains and losses go through
// OddsPercent, which writes the sign.
std::string Percent(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100 * p);
    return text;
}

// Takes a snapshot of the cards left, indexed by value 1 to 10, with entry 0 left at zero. These
// counts are compared as part of a computation's input to tell whether a value still belongs to
// the table, so entry 0 has to stay the same from call to call.
odds::Counts ShoeOf(const TMainForm &form) {
    odds::Counts shoe{};
    for (int v = 1; v <= 10; ++v)
        shoe[static_cast<size_t>(v)] = form.FShoe[v];
    return shoe;
}

} // namespace

std::string OddsPercent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f%%", 100 * value);
    return text;
}

// ---- values computed elsewhere ------------------------------------------------------------------

void TOddsForm::TPendingValue::Want(const RoundInput &input) {
    // ShowRound calls this at every refresh. The same input keeps its status and value, so a
    // running or finished computation is not asked for again; a different input drops the old
    // value at once, so that it can't be shown for the new table.
    if (FKnown && input == FInput) return;
    FKnown = true;
    FInput = input;
    FStatus = Status::Idle;
    FValue.reset();
}

std::optional<TOddsForm::RoundInput> TOddsForm::TPendingValue::Wanted() const {
    // Gives an input only while nobody has started on it. A computation that ended without a value
    // is Done as well, so a shoe too small for a round isn't tried over and over.
    if (!FKnown || FStatus != Status::Idle) return std::nullopt;
    return FInput;
}

void TOddsForm::TPendingValue::Started(const RoundInput &input) {
    // The table may have changed since the input was taken from Wanted, so only the present input,
    // still idle, is marked as running.
    if (FKnown && input == FInput && FStatus == Status::Idle) FStatus = Status::Running;
}

// Takes the result for the present input, whatever the status. If the table goes from A to B and
// back to A while A is being worked out, the status is Idle again, yet A's late answer is still
// right and is kept. An empty value counts as an answer: computed, with nothing to show.
bool TOddsForm::TPendingValue::Done(const RoundInput &input, std::optional<odds::RoundOdds> value) {
    if (!FKnown || !(input == FInput)) return false; // the table has moved on
    FStatus = Status::Done;
    FValue = value;
    return true;
}

// ---- the window -----------------------------------------------------------------------------

TOddsForm::TOddsForm(TMainForm &mainForm, std::string rulesFile, std::unique_ptr<TRoundService> service)
    : TForm("OddsForm"), MainForm(mainForm), BetForm(mainForm), FRulesFile(std::move(rulesFile)),
      FSelf(std::make_shared<TOddsForm *>(this)),
      FService(service ? std::move(service) : std::make_unique<TRoundService>()) {
    ClientWidth = 400;
    ClientHeight = 720;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 13, clNavy);
    // HandLine and the other labels with a font of their own turn ParentFont off before setting
    // it. Refresh later changes just the colours of these fonts, so the sizes chosen here stay.
    Place(HandLine, this, 8, 8, 384, 18);
    HandLine.ParentFont = false;
    HandLine.Font = MakeFont("Courier New", 13, clNavy, true);
    // Reason lies over the first move rows, which also start at 32. ShowHand shows either the
    // reason or the moves, so the two don't meet on the screen.
    Place(Reason, this, 8, 32, 384, 36);
    Reason.WordWrap = true;
    const char *moveNames[odds::kMoves] = {"Stand", "Hit", "Double", "Split", "Surrender"};
    for (int m = 0; m < odds::kMoves; ++m) {
        // These are starting places only: ShowHand moves the rows offered together whenever it
        // runs.
        const int top = 32 + 20 * m;
        MoveName[m].Name = std::string("Move") + moveNames[m];
        MoveValue[m].Name = std::string("Value") + moveNames[m];
        MoveMark[m].Name = std::string("Mark") + moveNames[m];
        Place(MoveName[m], this, 8, top, 130, 18);
        Place(MoveValue[m], this, 140, top, 80, 18);
        MoveValue[m].Alignment = TAlignment::RightJustify;
        Place(MoveMark[m], this, 228, top, 164, 18);
        MoveMark[m].ParentFont = false;
        MoveMark[m].Font = MakeFont("Courier New", 12, clRed, true);
    }
    Place(SplitNote, this, 8, 134, 384, 44);
    SplitNote.WordWrap = true;
    SplitNote.ParentFont = false;
    SplitNote.Font = MakeFont("Courier New", 11, clNavy);
    Place(DealerLine, this, 8, 184, 384, 18);
    DealerLine.ParentFont = false;
    DealerLine.Font = MakeFont("Courier New", 13, clNavy, true);
    for (int o = 0; o < odds::kOutcomes; ++o) {
        // The tables of places are indexed by the engine's outcome number, so their order has to
        // follow it. The second row just fits: blackjack runs from 104 to 262, bust from 264 to
        // 392, which leaves the window's margin of 8.
        Outcome[o].Name = "Outcome" + std::to_string(o);
        // 17 to 20 in the first row; 21, blackjack and bust, with their longer names, in the second.
        static const int left[odds::kOutcomes] = {8, 104, 200, 296, 8, 104, 264};
        static const int width[odds::kOutcomes] = {94, 94, 94, 94, 94, 158, 128};
        Place(Outcome[o], this, left[o], o < 4 ? 206 : 226, width[o], 18);
    }
    Place(Insurance, this, 8, 248, 384, 18);
    Place(RoundLine, this, 8, 274, 384, 18);
    RoundLine.ParentFont = false;
    RoundLine.Font = MakeFont("Courier New", 13, clNavy, true);
    Place(TopLine, this, 8, 294, 384, 18);
    Place(BetLine, this, 8, 316, 384, 18);
    BetLine.ParentFont = false;
    BetLine.Font = MakeFont("Courier New", 13, clNavy, true);
    Place(BetDetail, this, 8, 336, 384, 30);
    BetDetail.WordWrap = true;
    BetDetail.ParentFont = false;
    BetDetail.Font = MakeFont("Courier New", 11, clNavy);
    Place(VarianceNote, this, 8, 366, 384, 14);
    VarianceNote.ParentFont = false;
    VarianceNote.Font = MakeFont("Courier New", 10, clNavy);
    Place(RulesLine, this, 8, 384, 384, 90);
    RulesLine.WordWrap = true;
    RulesLine.ParentFont = false;
    RulesLine.Font = MakeFont("Courier New", 11, clNavy);

    // The lower part: the rules panel or the chart, chosen like the tabs of a notebook; beside
    // them the bet's settings and the export of the chart's history.
    TRadioButton *pages[] = {&RulesPage, &ChartPage};
    for (int i = 0; i < 2; ++i) {
        Place(*pages[i], this, 8 + 92 * i, 482, 90, 20);
        pages[i]->ParentFont = false;
        pages[i]->Font = MakeFont("Courier New", 12, clNavy, true);
        pages[i]->Group = &FPageGroup;
        pages[i]->OnClick = [this](TObject *) {
            // The page is read from the buttons' state rather than from the sender, so both
            // buttons can share one handler. Page 0 is the rules panel and page 1 the chart.
            FPage = ChartPage.Checked() ? 1 : 0;
            ShowPages();
        };
        FPageGroup.push_back(pages[i]);
    }
    RulesPage.SetChecked(true);
    Place(BetButton, this, 196, 478, 90, 26);
    Place(ExportButton, this, 290, 478, 102, 26);
    for (TButton *b : {&BetButton, &ExportButton}) {
        b->ParentFont = false;
        b->Font = MakeFont("Courier New", 11, clNavy);
    }
    BetButton.OnClick = [this](TObject *) { BetClick(); };
    ExportButton.OnClick = [this](TObject *) { ExportClick(); };
    BuildRulesPanel();
    Place(Chart, this, 8, 508, 384, 206);
    Place(ChartEmpty, this, 24, 580, 352, 40);
    ChartEmpty.WordWrap = true;
    ChartEmpty.Alignment = TAlignment::Center;
    // The main form may keep this callback after the window is gone, so it holds a weak pointer to
    // FSelf instead of the window. Once the destructor has reset FSelf, lock gives nothing and a
    // deal that ends then is passed over.
    MainForm.OnDealEnded = [self = std::weak_ptr<TOddsForm *>(FSelf)] {
        if (const std::shared_ptr<TOddsForm *> form = self.lock()) (*form)->DealEnded();
    };
    ShowPages();
}

// The service goes first because the callbacks given to it in Start hold a bare pointer to this
// window. The undo history and the store are told to let go of FHistory while it still exists;
// both are null if KeepWith was never called.
TOddsForm::~TOddsForm() {
    // No result may arrive at a window half gone.
    FService.reset();
    FSelf.reset();
    if (FUndo) FUndo->Untrack(FHistory);
    if (FStore) FStore->RemoveSection(FHistory);
}

// Registers the shoe's history with the store and the undo steps. Neither is owned, and both are
// used again in the destructor, so they must outlive this window.
void TOddsForm::KeepWith(store::TTableStore &store, store::TUndoHistory &undo) {
    store.AddSection(FHistory);
    // A step taken back takes the deals it noted with it; the values computed since are no step.
    undo.Track(FHistory, store::TUndoHistory::TRole::Follower);
    FStore = &store;
    FUndo = &undo;
}

void TOddsForm::BuildRulesPanel() {
    Place(RulesBox, this, 8, 508, 384, 202);
    RulesBox.ParentFont = false;
    RulesBox.Font = MakeFont("Courier New", 12, clNavy, true);
    TCheckBox *boxes[] = {&HitSoft17Box,        &SixToFiveBox,   &HoleCardBox,
                          &DoubleAfterSplitBox, &ResplitAcesBox, &KeepsHalfBox};
    for (int i = 0; i < 6; ++i) {
        TCheckBox &box = *boxes[i];
        // The surrender rule goes last: it is shown only where it applies.
        Place(box, &RulesBox, 8, i < 5 ? 22 + 22 * i : 152, 368, 20);
        box.ParentFont = false;
        box.Font = MakeFont("Courier New", 12, clNavy);
        box.OnClick = [this](TObject *s) { RuleClicked(s); };
    }
    Place(HandsLabel, &RulesBox, 8, 132, 170, 18);
    HandsLabel.ParentFont = false;
    HandsLabel.Font = MakeFont("Courier New", 12, clNavy);
    // Button i stands for i + 2 hands, so the three buttons offer 2, 3 and 4. ShowRulesPanel and
    // RuleClicked rely on the same offset.
    for (int i = 0; i < 3; ++i) {
        TRadioButton &radio = Hands[i];
        radio.Name = "Hands" + std::to_string(i + 2);
        Place(radio, &RulesBox, 184 + 52 * i, 130, 48, 20);
        radio.Caption = "&" + std::to_string(i + 2);
        radio.ParentFont = false;
        radio.Font = MakeFont("Courier New", 12, clNavy);
        radio.Group = &FHandsGroup;
        radio.OnClick = [this](TObject *s) { RuleClicked(s); };
        FHandsGroup.push_back(&radio);
    }
    // The count the player keeps, and how well it follows this table's exact edge.
    Place(CountButton, &RulesBox, 8, 174, 160, 24);
    CountButton.ParentFont = false;
    CountButton.Font = MakeFont("Courier New", 11, clNavy);
    CountButton.OnClick = [this](TObject *) { CountClicked(); };
    Place(CountLine, &RulesBox, 172, 176, 204, 26);
    CountLine.WordWrap = true;
    CountLine.ParentFont = false;
    CountLine.Font = MakeFont("Courier New", 10, clNavy);
    // Comes last because it sets the state and caption of every control made above. The rules
    // shown here are the ones FRules holds before LoadRules has read the file.
    ShowRulesPanel();
}

// The list doesn't depend on what is on show: the surrender box and the controls of the page not
// chosen are in it even while hidden. The pointers are to members of this window and are good only
// as long as it lives.
std::vector<TControl *> TOddsForm::KeyedControls() {
    return {&HitSoft17Box, &SixToFiveBox, &HoleCardBox, &DoubleAfterSplitBox, &ResplitAcesBox, &KeepsHalfBox,
            &Hands[0],     &Hands[1],     &Hands[2],   &RulesPage,           &ChartPage,      &BetButton,
            &ExportButton, &CountButton};
}

// Texts are looked up at each call and not kept, which is how a change of language reaches the
// captions at the next Refresh.
const char *TOddsForm::Say(int pair) const {
    return MainForm.Text(OddsLangText, pair);
}

// Joins the rules from their two homes: doubling and surrender come from the main form's options,
// the rest from FRules. The result is part of the input that every pending or kept value is
// compared by, so a rule left out here would change neither the odds nor the sign that they are
// out of date.
odds::Rules TOddsForm::TableRules() const {
    odds::Rules rules;
    rules.DoubleAny = MainForm.FDoubleAny;
    rules.Surrender = MainForm.FSurrender;
    rules.SurrenderAce = MainForm.FSurrenderAce;
    rules.HoleCard = FRules.HoleCard;
    rules.MaxHands = FRules.MaxHands;
    rules.HitSoft17 = FRules.HitSoft17;
    rules.SixToFive = FRules.SixToFive;
    rules.DoubleAfterSplit = FRules.DoubleAfterSplit;
    rules.ResplitAces = FRules.ResplitAces;
    rules.SurrenderKeepsHalf = FRules.SurrenderKeepsHalf;
    return rules;
}

// ---- the rules and their file ---------------------------------------------------------------

void TOddsForm::LoadRules() {
    // The file's rules are put in force before any trouble is reported, so the panel and the table
    // already agree while the message is open. A missing file is an ordinary first start and is
    // passed over in silence.
    const TRulesFile file = LoadTableRules(FRulesFile);
    FRules = file.Rules;
    ShowRulesPanel();
    ShareRules();
    if (file.Status == TRulesFileStatus::Loaded || file.Status == TRulesFileStatus::Missing) return;
    const int lang = MainForm.FLang;
    std::string why;
    switch (file.Status) {
    case TRulesFileStatus::Damaged:
        why = std::string(Say(opDamagedAtLine)) + " " + std::to_string(file.BadLine);
        break;
    case TRulesFileStatus::NotAFile:
        why = Say(opNotAFile);
        break;
    case TRulesFileStatus::TooLarge:
        why = Say(opTooLarge);
        break;
    default:
        why = std::string(Say(opUnreadable)) + " (" + FileErrorText(file.Error, lang) + ")";
        break;
    }
    std::string message =
        std::string(Say(opRulesFile)) + " \"" + FRulesFile + "\" " + why + ": " + Say(opStandardRules);
    // The user's bankroll, limits and lines of later programs are in the file: it is moved out of
    // the way before a click writes the rules over it. A device or a pipe is left where it is.
    if (file.Status != TRulesFileStatus::NotAFile) {
        int error = 0;
        const std::string aside = safefile::KeepAside(FRulesFile, &error);
        // If the file could not be moved aside, it is still the only copy of what the user had in
        // it. FRulesHeld then makes SaveRules do nothing, so later clicks take effect for this run
        // but are not written.
        FRulesHeld = aside.empty();
        message += "\n" + KeptAsideText(lang, aside, error);
    }
    MainForm.Host.ShowMessage(message);
}

void TOddsForm::SaveRules() {
    if (FRulesHeld) return;
    int errorNumber = 0;
    // An empty text means success; the number filled in beside it is used to give the reason in
    // the table's language. A success also clears FSaveFailed, so a failure after it is reported
    // again.
    const std::string error = SaveTableRules(FRulesFile, FRules, &errorNumber);
    if (error.empty()) {
        FSaveFailed = false;
        return;
    }
    // Once is enough: every click of the panel would otherwise bring the same box back.
    if (FSaveFailed) return;
    FSaveFailed = true;
    MainForm.Host.ShowError(std::string(Say(opSaveFailed)) + " \"" + FRulesFile + "\".\n" +
                            FileErrorText(errorNumber, MainForm.FLang) + ".");
}

void TOddsForm::RememberPlace(TScreenPoint at) {
    // The place is kept in the same file as the rules, so saving it writes the whole file. A
    // window that has not moved must not cause a write.
    if (FRules.OddsWindow == at) return;
    FRules.OddsWindow = at;
    SaveRules();
}

// The panel shows the rules in force; a click on it is the only way they change.
void TOddsForm::ShowRulesPanel() {
    // RuleClicked does nothing while this is set. If setting a box calls its click handler, the
    // panel would otherwise be read back half filled in, and the old state of the boxes not yet
    // reached would overwrite FRules and be saved.
    FShowingRules = true;
    HitSoft17Box.SetChecked(FRules.HitSoft17);
    SixToFiveBox.SetChecked(FRules.SixToFive);
    HoleCardBox.SetChecked(FRules.HoleCard);
    DoubleAfterSplitBox.SetChecked(FRules.DoubleAfterSplit);
    ResplitAcesBox.SetChecked(FRules.ResplitAces);
    KeepsHalfBox.SetChecked(FRules.SurrenderKeepsHalf);
    // MaxHands must be from 2 to 4 here, since it picks one of three buttons: 4 hands is Hands[2].
    // Another number would reach outside the array.
    Hands[FRules.MaxHands - 2].SetChecked(true);
    FShowingRules = false;
    // With a hole card the dealer's blackjack is known before anyone surrenders, and without
    // surrender nobody does: the rule then has nothing to say.
    KeepsHalfBox.Visible = !FRules.HoleCard && MainForm.FSurrender;

    RulesBox.Caption = Say(opRulesBox);
    TCheckBox *boxes[] = {&HitSoft17Box,        &SixToFiveBox,   &HoleCardBox,
                          &DoubleAfterSplitBox, &ResplitAcesBox, &KeepsHalfBox};
    for (int i = 0; i < 6; ++i)
        boxes[i]->Caption = Say(opHitSoft17Box + i);
    HandsLabel.Caption = Say(opHandsLabel);
    ShowCount();
}

// ---- the count and its figures ----------------------------------------------------------------

std::optional<TOddsForm::RoundInput> TOddsForm::EffectsInput() const {
    // Gives the input for the effects of removal: a full shoe without jokers, whatever has been
    // dealt, so the figures change with the decks and rules but not from card to card. With 6
    // decks there are 24 cards of each value from 1 to 9 and 96 tens, 312 in all. Without a deck
    // there is nothing to compute.
    if (MainForm.FDecks < 1) return std::nullopt;
    RoundInput input;
    for (int v = 1; v <= 9; ++v)
        input.shoe[v] = 4 * MainForm.FDecks;
    input.shoe[10] = 16 * MainForm.FDecks;
    input.rules = TableRules();
    return input;
}

std::optional<TOddsForm::RoundInput> TOddsForm::EffectsWanted() const {
    const std::optional<RoundInput> input = EffectsInput();
    // Nothing is wanted when the effects for this very input are running or done, even if they
    // came out empty. A change of decks or rules makes the inputs differ and so asks for them
    // again without anyone having to reset the state.
    if (!input || (FEffectsState != EffectsState::Wanted && FEffectsFor == *input)) return std::nullopt;
    return input;
}

void TOddsForm::EffectsStarted(const RoundInput &input) {
    // The old effects are dropped at the start, so the figures of other rules can't be taken for
    // those now being worked out.
    FEffectsFor = input;
    FEffectsState = EffectsState::Running;
    FEffects.reset();
}

// Puts a cancelled computation back to Wanted, so that EffectsWanted offers it again when the
// service is idle. Without this it would stay Running and the figures would never come.
void TOddsForm::EffectsDropped(const RoundInput &input) {
    if (FEffectsFor == input && FEffectsState == EffectsState::Running) FEffectsState = EffectsState::Wanted;
}

void TOddsForm::EffectsDone(const RoundInput &input, std::optional<odds::Removal> effects) {
    // Unlike a pending round, this takes an answer only while Running. One that still arrives
    // after its job was cancelled and dropped is ignored, and the effects are worked out again
    // later.
    if (!(FEffectsFor == input) || FEffectsState != EffectsState::Running) return;
    FEffectsState = EffectsState::Done;
    FEffects = std::move(effects);
    ShowCount();
}

void TOddsForm::ComputeEffectsNow() {
    if (const std::optional<RoundInput> input = EffectsWanted()) Start(TRoundJob::Effects, *input);
}

// Gives the betting and the insurance correlation of the chosen count, in that order. The effects
// must belong to the present decks and rules. They don't depend on the count, so choosing another
// system needs only this short sum and no new computation.
std::optional<std::pair<double, double>> TOddsForm::Correlations() const {
    const std::optional<RoundInput> input = EffectsInput();
    if (FEffectsState != EffectsState::Done || !FEffects || !input || !(FEffectsFor == *input)) return std::nullopt;
    const count::THalfTags tags = count::TagsOf(FRules.Count);
    const std::optional<double> betting = count::Correlation(tags, FEffects->effect);
    const std::optional<double> insurance = count::Correlation(tags, FEffects->insuranceEffect);
    if (!betting || !insurance) return std::nullopt;
    return std::make_pair(*betting, *insurance);
}

void TOddsForm::ShowCount() {
    CountButton.Caption = Say(opCountButton) + count::NameOf(FRules.Count);
    const std::optional<RoundInput> input = EffectsInput();
    if (const auto figures = Correlations()) {
        char text[96];
        std::snprintf(text, sizeof text, Say(opCorrelations), figures->first, figures->second);
        CountLine.Caption = text;
    } else if (input && !(FEffectsState == EffectsState::Done && FEffectsFor == *input)) {
        CountLine.Caption = Say(opWorkingOut);
    } else {
        // The shoe is too small for a round, or the tags are all the same: no figure to give.
        CountLine.Caption = "";
    }
}

void TOddsForm::CountClicked() {
    // Each click the next system; the player's own tags are offered once he has written them.
    const count::TCountChoice standard;
    // Steps through the systems and starts again after the last one. The player's own system is
    // passed over while its tags equal those of a fresh TCountChoice; as it is the only one
    // skipped, the loop ends after at most one extra step.
    auto next = static_cast<int>(FRules.Count.System);
    do {
        next = (next + 1) % count::kSystems;
    } while (static_cast<count::TSystem>(next) == count::TSystem::Custom &&
             FRules.Count.CustomTags == standard.CustomTags);
    FRules.Count.System = static_cast<count::TSystem>(next);
    // The count is no part of TableRules, so no odds have to be computed again: saving the choice
    // and showing its figures is enough.
    SaveRules();
    ShowCount();
}

// Reads the whole panel at any click, so the sender doesn't matter. The hidden surrender box is
// read too and keeps its setting for when it applies again. The rules are saved and shared before
// Refresh, which finds the changed rules in TableRules and asks for new values.
void TOddsForm::RuleClicked(TObject *) {
    if (FShowingRules) return;
    FRules.HitSoft17 = HitSoft17Box.Checked();
    FRules.SixToFive = SixToFiveBox.Checked();
    FRules.HoleCard = HoleCardBox.Checked();
    FRules.DoubleAfterSplit = DoubleAfterSplitBox.Checked();
    FRules.ResplitAces = ResplitAcesBox.Checked();
    FRules.SurrenderKeepsHalf = KeepsHalfBox.Checked();
    for (int i = 0; i < 3; ++i)
        if (Hands[i].Checked()) FRules.MaxHands = i + 2;
    SaveRules();
    ShareRules();
    Refresh();
}

// Settings travel both ways: a change at the keys is copied to FRules and saved here, while
// ShareRules hands the kept ones to the keys. Nothing is handed over at this point, so the keys
// get the file's settings from LoadRules only if they are connected before it runs.
void TOddsForm::Connect(TTableKeys &keys) {
    FKeys = &keys;
    keys.OnSettingsChanged = [this] {
        if (!FKeys) return;
        FRules.DealingOrder = FKeys->DealingOrder();
        FRules.BoxesInPlay = FKeys->BoxesInPlay();
        SaveRules();
    };
}

// The table follows the rules that concern it: a split ace's one card, and how the keys enter a deal.
void TOddsForm::ShareRules() {
    MainForm.FResplitAces = FRules.ResplitAces;
    if (FKeys) FKeys->UseSettings(FRules.DealingOrder, FRules.BoxesInPlay);
}

// ---- showing the table --------------------------------------------------------------------------

void TOddsForm::Refresh() {
    // Brings the whole window in line with the table. The order matters: the colours come first,
    // then the dealer's up card, which ShowHand and ShowDealer both need. Follow clears the
    // history of an old shoe before ShowRound draws the chart from it and ShowPages decides
    // whether there is anything to export.
    Caption = Say(opCaption);
    // The table's colours where they read on each other; the window's own texts must read on any
    // pair the options dialog can set, and its marks must stand out from them.
    Color = MainForm.Color;
    FText = ReadableTextColor(Color, MainForm.Font.Color);
    Font.Color = FText;
    // Gives one colour to every control in the list, so the buttons and the marks must get their
    // own colours after this loop, not before it.
    for (TControl *control : Controls)
        control->Font.Color = FText;
    // Buttons are drawn in the desktop's own button face, whatever the table's colours.
    BetButton.Font.Color = ExportButton.Font.Color = CountButton.Font.Color = clNavy;
    const TColor mark = MarkColor(Color, FText);
    for (TLabel &label : MoveMark)
        label.Font.Color = mark;

    // The dealer's up card: his first card that is not a joker (a joker is passed over).
    FUp = 0;
    FDealerCards = 0;
    for (int s = 1; s <= kSlots; ++s) {
        // FDealerCards counts the cards other than jokers. A joker followed by a ten gives FUp =
        // 10 and a count of 1, so the dealer still counts as showing a single card; one more card
        // makes the count 2, and the hands are taken as played.
        const int code = MainForm.FDealer[s];
        if (code == cdEmpty || code == cdJoker) continue;
        if (++FDealerCards == 1) FUp = ShoeValue(code);
    }
    Follow();
    ShowRulesPanel();
    ShowHand();
    ShowDealer();
    ShowRound();
    ShowRulesLine();
    ShowPages();
}

void TOddsForm::ShowHand() {
    FBox = MainForm.FCurBox;
    FHand = MainForm.FCurHand;
    FAdvised.reset();
    // The spot gathers all that the engine needs besides the rules: the shoe, the up card, the
    // hand's cards and how far the box has been split. It is also the key that tells whether the
    // kept values still apply, so anything that changes the odds must be in it.
    odds::Spot spot;
    spot.shoe = ShoeOf(MainForm);
    spot.up = FUp;

    std::string line, cards;
    bool joker = false;
    const bool chosen = FBox >= 1 && FBox <= kBoxes && FHand >= 1 && FHand <= kHands;
    if (chosen) {
        line = std::string(Say(opBox)) + " " + std::to_string(FBox) + ", " + Say(opHand) + " " +
               std::to_string(FHand) + ":";
        for (int s = 1; s <= kSlots; ++s) {
            const int code = MainForm.FHands[FBox][FHand][s];
            if (code == cdEmpty) continue;
            if (code == cdJoker) {
                // The joker goes into the text but not into the spot. A hand holding just a joker
                // is therefore not empty, and the reason given is the joker rather than missing
                // cards.
                joker = true;
                cards += " Jk";
                continue;
            }
            spot.cards.push_back(ShoeValue(code));
            cards += " " + CardName(ShoeValue(code));
        }
        // A card in the first slot of the box's second hand is what marks a split. The loop then
        // counts the hands that have a first card, whichever of them is chosen: with hands 1 and 2
        // filled, handsInBox is 2.
        spot.splitBox = MainForm.FHands[FBox][2][1] != cdEmpty;
        spot.handsInBox = 0;
        for (int h = 1; h <= kHands; ++h)
            if (MainForm.FHands[FBox][h][1] != cdEmpty) ++spot.handsInBox;
    }
    // A hand without cards has nothing to stand against: the box alone is named, as the reason.
    const bool empty = chosen && cards.empty();
    HandLine.Caption =
        chosen && !empty ? line + cards + (FUp ? std::string(" ") + Say(opAgainst) + " " + CardName(FUp) : "")
                         : "";
    HandLine.Visible = !HandLine.Caption.empty();

    const odds::Rules rules = TableRules();
    // The first reason that fits is the one shown, so the order is from the table to the hand:
    // without an up card, for example, it doesn't matter whether a hand is chosen. The engine is
    // asked only when none of these applies.
    if (FUp == 0)
        FHandState = HandState::NoUpCard;
    else if (FDealerCards > 1)
        FHandState = HandState::DealerDrew;
    else if (!chosen)
        FHandState = HandState::NoHand;
    else if (empty)
        FHandState = HandState::NoCards;
    else if (joker)
        FHandState = HandState::Joker;
    else {
        // The evaluation is repeated only when the spot or the rules have changed, since Refresh
        // may come many times for the same hand. FValues keeps its old contents in the other
        // states, which is why the code below looks at it only after checking that there are
        // values.
        if (!FSpot || !(*FSpot == spot) || !(FSpotRules == rules)) {
            FValues = odds::EvaluateHand(spot, rules);
            FSpot = spot;
            FSpotRules = rules;
        }
        switch (FValues.refusal) {
        case odds::Refusal::None:
            FHandState = HandState::Values;
            break;
        case odds::Refusal::TooFewCards:
            FHandState = HandState::OneCard;
            break;
        case odds::Refusal::Bust:
            FHandState = HandState::Bust;
            break;
        case odds::Refusal::ShoeTooSmall:
        case odds::Refusal::BadCard:
            FHandState = HandState::ShoeTooSmall;
            break;
        }
    }

    const bool values = FHandState == HandState::Values;
    // Indexed by the number of the HandState, so the entries must keep that enum's order. The
    // first stands for Values and is not used as a text; NoCards is handled apart because its line
    // also names the box and hand.
    static const int reasons[] = {0,         opNoUpCard, opDealerDrew,   opNoHand, opJoker,
                                  opOneCard, opBust,     opShoeTooSmall, opNoCards};
    Reason.Visible = !values;
    if (values)
        Reason.Caption = "";
    else if (FHandState == HandState::NoCards)
        Reason.Caption = line + " " + Say(opNoCards);
    else
        Reason.Caption = Say(reasons[static_cast<int>(FHandState)]);

    if (values) {
        // The advice is taken from the text of the box's label. The hit text is compared in both
        // languages, the others in the one form they have, so a change of wording there must be
        // made here too. A text not found leaves FAdvised empty, and the best move is then marked
        // without any comparison.
        const std::string &advice = MainForm.FStepLabels[FBox]->Caption;
        if (advice == "Stand!")
            FAdvised = odds::kStand;
        else if (advice == LangText[2 * ltTakeCard] || advice == LangText[2 * ltTakeCard + 1])
            FAdvised = odds::kHit;
        else if (advice == "Double!")
            FAdvised = odds::kDouble;
        else if (advice == "Split!")
            FAdvised = odds::kSplit;
        else if (advice == "Surrender")
            FAdvised = odds::kSurrender;
    }
    const bool differs = values && FAdvised && *FAdvised != FValues.best;
    int row = 0; // the moves offered stand one under the other, without gaps
    for (int m = 0; m < odds::kMoves; ++m) {
        const bool shown = values && FValues.allowed[m];
        MoveName[m].Visible = MoveValue[m].Visible = MoveMark[m].Visible = shown;
        // Only a row that is shown moves the counter on. If standing, hitting and surrendering are
        // allowed, moves 0, 1 and 4 stand at 32, 52 and 72; a hidden row goes back to its own
        // place.
        MoveName[m].Top = MoveValue[m].Top = MoveMark[m].Top = 32 + 20 * (shown ? row++ : m);
        MoveName[m].Caption = Say(opStand + m);
        MoveValue[m].Caption = shown ? OddsPercent(FValues.value[m]) : "";
        // When the advice is another move, both rows are marked. With "Stand!" advised and hitting
        // best, the hit row says best but not as advised, and the stand row says advised. When
        // they agree, a single mark on the best row is enough.
        if (shown && m == FValues.best)
            MoveMark[m].Caption = Say(differs ? opBestNotAdvised : opBest);
        else if (shown && differs && m == *FAdvised)
            MoveMark[m].Caption = Say(opAdvised);
        else
            MoveMark[m].Caption = "";
    }
    SplitNote.Visible = values && FValues.allowed[odds::kSplit];
    switch (FValues.splitPlay) {
    case odds::SplitPlay::OwnCards:
        SplitNote.Caption = Say(opSplitOwnCards);
        break;
    case odds::SplitPlay::SharedCards:
        SplitNote.Caption = Say(opSplitSharedCards);
        break;
    case odds::SplitPlay::None:
        SplitNote.Caption = Say(opSplitNote);
        break;
    }
}

void TOddsForm::ShowDealer() {
    // The chances are worked out for a lone up card only. Otherwise an empty DealerOdds stands in,
    // whose ok must be false by default: that one flag hides the heading, the outcomes and the
    // insurance line together.
    const odds::DealerOdds d =
        FUp && FDealerCards == 1 ? odds::DealerOutcomes(ShoeOf(MainForm), FUp, TableRules()) : odds::DealerOdds{};
    // The heading stands only over its chances.
    DealerLine.Visible = d.ok;
    DealerLine.Caption = d.ok ? std::string(Say(opDealer)) + " " + CardName(FUp) + ":" : "";
    for (int o = 0; o < odds::kOutcomes; ++o) {
        std::string name;
        // The first outcomes are the totals 17 to 21 in order, so the name is 17 + o, and o = 3 is
        // "20". Blackjack and bust follow and take their names from the texts.
        if (o <= odds::kDealer21)
            name = std::to_string(17 + o);
        else
            name = Say(o == odds::kDealerBlackjack ? opBlackjack : opDealerBust);
        Outcome[o].Visible = d.ok;
        Outcome[o].Caption = d.ok ? name + " " + Percent(d.chance[static_cast<size_t>(o)]) : "";
    }
    // Insurance is offered against an ace only, which is value 1. A gain of exactly zero counts as
    // not worth taking.
    Insurance.Visible = d.ok && FUp == 1;
    Insurance.Caption = Insurance.Visible ? std::string(Say(opInsurance)) + " " + OddsPercent(d.insurance) +
                                                ": " + Say(d.insurance > 0 ? opWorth : opNotWorth)
                                          : "";
}

// Says which two rounds the window needs and shows what is known of them. Nothing is computed
// here: StartWanted or ComputeRoundNow picks up the inputs, and the results come back through
// RoundDone and TopDone, which call this again.
void TOddsForm::ShowRound() {
    const odds::Rules rules = TableRules();
    FRound.Want({ShoeOf(MainForm), rules});
    // The full shoe the table started from: jokers are not among the cards the engine knows.
    RoundInput full{{}, rules};
    // One deck gives 4 cards of each value and 16 tens, 52 in all. As this input doesn't depend on
    // the cards dealt, the value off the top is worked out again only when the decks or rules
    // change.
    for (int v = 1; v <= 10; ++v)
        full.shoe[static_cast<size_t>(v)] = (v == 10 ? 16 : 4) * MainForm.FDecks;
    FTop.Want(full);

    // Keeps three cases apart: no answer yet, an answer with a value, and an answer without one,
    // which is shown as a shoe with too few cards.
    auto value = [this](const TPendingValue &pending) {
        if (!pending.Computed()) return std::string(Say(opComputing));
        if (pending.Value()) return OddsPercent(pending.Value()->value);
        return std::string(Say(opTooFewCards));
    };
    RoundLine.Caption = std::string(Say(opNextRound)) + ": " + value(FRound);
    TopLine.Caption = std::string(Say(opOffTheTop)) + " (" + Say(opDecks) + ": " +
                      std::to_string(MainForm.FDecks) + "): " + value(FTop);
    ShowBet();
    ShowChart();
}

void TOddsForm::ShowRulesLine() {
    std::string rules = Say(FRules.HitSoft17 ? opRulesHitSoft17 : opRules);
    auto add = [&rules, this](int pair) { rules += std::string(", ") + Say(pair); };
    add(FRules.SixToFive ? opSixToFive : opThreeToTwo);
    add(FRules.HoleCard ? opHoleCard : opNoHoleCard);
    add(FRules.DoubleAfterSplit ? opDoubleAfterSplit : opNoDoubleAfterSplit);
    rules +=
        std::string(", ") + Say(opSplitUpTo) + " " + std::to_string(FRules.MaxHands) + " " + Say(opHands);
    add(FRules.ResplitAces ? opAcesResplit : opAcesNotResplit);
    add(MainForm.FDoubleAny ? opDoubleAny : opDouble911);
    add(!MainForm.FSurrender ? opNoSurrender : (MainForm.FSurrenderAce ? opSurrenderAce : opSurrender));
    // What happens to a surrendered hand at a dealer blackjack is named under the same condition
    // that shows the surrender box in the panel, so the line doesn't mention a rule that has no
    // effect.
    if (MainForm.FSurrender && !FRules.HoleCard) add(FRules.SurrenderKeepsHalf ? opKeepsHalf : opLosesAll);
    if (MainForm.FJoker) add(opJokers);
    RulesLine.Caption = rules + ".";
}

void TOddsForm::RoundDone(const RoundInput &input, std::optional<odds::RoundOdds> round) {
    // The round after a deal is the history's point too: no need to compute it twice.
    const bool history = FHistory.Done(input, round, FRules.Bet);
    if (FRound.Done(input, round) || history) ShowRound();
}

void TOddsForm::TopDone(const RoundInput &input, std::optional<odds::RoundOdds> round) {
    if (FTop.Done(input, round)) ShowRound();
}

void TOddsForm::HistoryDone(const RoundInput &input, std::optional<odds::RoundOdds> round) {
    // The bet limits are those in force when the result arrives, not those of the moment the deal
    // ended.
    if (FHistory.Done(input, round, FRules.Bet)) ShowRound();
}

TOddsForm::TComputed TOddsForm::Compute(const RoundInput &input, const std::atomic<bool> *stop) noexcept {
    // Runs one round on the caller's own thread, past FService and without touching the window's
    // state. A failure comes back as text beside the result, because no exception may leave a
    // noexcept function.
    TRoundResult result = TRoundService::Run(TRoundEngine::Exact(), TRoundJob::Round, input, stop);
    return {std::move(result.round), std::move(result.error)};
}

void TOddsForm::ComputeFailed(const std::string &error) {
    // A fault in the computation would probably meet each new input too, so only the first is
    // reported. The flag is set before the box opens, which keeps a second failure quiet even if
    // it is delivered while the box is still on the screen.
    if (FComputeFailed) return;
    FComputeFailed = true;
    MainForm.Host.ShowMessage(std::string(Say(opComputeFailed)) + " (" + error + ").");
}

void TOddsForm::ComputeRoundNow() {
    if (const std::optional<RoundInput> input = RoundWanted()) Start(TRoundJob::Round, *input);
    if (const std::optional<RoundInput> input = TopWanted()) Start(TRoundJob::Top, *input);
    // Start marks each input as started, so HistoryWanted goes on to the next one and the loop
    // ends. The effects of removal are not part of this; ComputeEffectsNow asks for them.
    while (const std::optional<RoundInput> input = HistoryWanted())
        Start(TRoundJob::History, *input);
}

// A hidden window still has its history worked out, since the points are kept for the chart and
// the export. The values that are merely on display wait until the window is shown.
void TOddsForm::StartWanted(bool shown) {
    if (shown) {
        if (const std::optional<RoundInput> input = RoundWanted()) Start(TRoundJob::Round, *input);
        if (const std::optional<RoundInput> input = TopWanted()) Start(TRoundJob::Top, *input);
    }
    while (const std::optional<RoundInput> input = HistoryWanted())
        Start(TRoundJob::History, *input);
    // The effects of removal take eleven rounds: only when nothing else is being worked out.
    if (shown && FService->Idle())
        if (const std::optional<RoundInput> input = EffectsWanted()) Start(TRoundJob::Effects, *input);
}

void TOddsForm::Start(TRoundJob kind, const RoundInput &input) {
    // The count's figures wait for everything else: they are worked out again later.
    if (kind != TRoundJob::Effects && FEffectsState == EffectsState::Running) {
        // Cancelling the job and dropping its state belong together: after the cancel alone the
        // effects would still count as running, and EffectsWanted would not offer them again.
        FService->Cancel(TRoundJob::Effects);
        EffectsDropped(FEffectsFor);
    }
    // The state is set to started before the job is handed over. A synchronous service answers
    // within Submit, and EffectsDone refuses an answer while the state isn't Running.
    switch (kind) {
    case TRoundJob::Round:
        RoundStarted(input);
        ++FRoundsStarted;
        break;
    case TRoundJob::Top:
        TopStarted(input);
        break;
    case TRoundJob::History:
        HistoryStarted(input);
        break;
    case TRoundJob::Effects:
        EffectsStarted(input);
        break;
    }
    // The callback holds a bare pointer to the window, which is why the destructor gets rid of the
    // service before anything else. The kind is copied in, so that the answer finds its way back
    // to the value that asked.
    FService->Submit(kind, input, [this, kind](const RoundInput &in, const TRoundResult &result) {
        Delivered(kind, in, result);
    });
}

void TOddsForm::Delivered(TRoundJob kind, const RoundInput &input, const TRoundResult &result) {
    // A failed job is reported and its result is still passed on. The value it was meant for is
    // then done instead of running for good, and the same input isn't started again.
    if (!result.error.empty()) ComputeFailed(result.error);
    switch (kind) {
    case TRoundJob::Round:
        RoundDone(input, result.round);
        break;
    case TRoundJob::Top:
        TopDone(input, result.round);
        break;
    case TRoundJob::History:
        HistoryDone(input, result.round);
        break;
    case TRoundJob::Effects:
        EffectsDone(input, result.effects);
        break;
    }
    // The synchronous service answers inside Start: whoever called it goes on by itself.
    if (OnResult && FService->Threaded()) OnResult();
}

// ---- the shoe's history, the bet and the chart ----------------------------------------------

void TOddsForm::Follow() {
    // No cards seen while points exist means that the shoe was changed. Once the points are
    // cleared the condition is false, so further refreshes before the first card do nothing. The
    // jobs are cancelled before the points they belong to go.
    if (MainForm.FCardsSeen == 0 && !FHistory.Points().empty()) {
        // A new shoe: the values still being worked out for the old one are of no use.
        FService->Cancel(TRoundJob::History);
        FHistory.Clear();
    }
}

void TOddsForm::DealEnded() {
    // The true count as the table shows it, which is the count the player bets by.
    int trueCount = 0;
    const std::string &shown = MainForm.RealS.Caption;
    // from_chars reads a leading minus but neither a plus sign nor a space, and stops at the first
    // character that doesn't fit: "-2" gives -2. A caption with no number at its start leaves the
    // count at 0.
    std::from_chars(shown.data(), shown.data() + shown.size(), trueCount);
    // The shoe and rules are noted as they are now, as the input for the round that comes next.
    // Its value is filled in later, when RoundDone or HistoryDone brings a result for the same
    // input.
    FHistory.DealEnded(MainForm.FCardsSeen, MainForm.FRunCount, trueCount, ShoeOf(MainForm), TableRules());
}

void TOddsForm::ShowBet() {
    const std::string head = std::string(Say(opBet)) + ": ";
    // The suggestion and its detail are cleared before the cases are told apart, so the branches
    // that end with a reason leave no earlier bet behind. BetDetail being empty is also what hides
    // both lower lines at the end.
    FSuggestion.reset();
    BetDetail.Caption.clear();
    VarianceNote.Caption = Say(opVarianceNote);
    if (!FRules.Bet) {
        BetLine.Caption = head + Say(opSetBet);
    } else if (!FRound.Computed()) {
        BetLine.Caption = head + Say(opComputing);
    } else if (!FRound.Value() || !(FRound.Value()->variance > 0)) {
        BetLine.Caption = head + Say(opTooFewCards);
    } else {
        const odds::RoundOdds round = *FRound.Value();
        const odds::BetLimits &limits = *FRules.Bet;
        FSuggestion = odds::SuggestBet(round.value, round.variance, limits);
        const odds::BetSuggestion &s = *FSuggestion;
        const std::string kelly = std::string(Say(opKelly)) + " x " + FormatAmount(limits.fraction) + " = " +
                                  MoneyText(s.kelly);
        std::string line = head + MoneyText(s.bet);
        switch (s.reason) {
        case odds::BetReason::NoEdge:
            line += std::string(", ") + Say(opTableMinimum) + ": " + Say(opNoEdge);
            break;
        case odds::BetReason::BelowMinimum:
            line += std::string(", ") + Say(opTableMinimum) + " (" + kelly + ")";
            break;
        case odds::BetReason::AtMaximum:
            line += std::string(", ") + Say(opTableMaximum) + " (" + kelly + ")";
            break;
        case odds::BetReason::Kelly:
            line += " (" + kelly + ")";
            break;
        }
        BetLine.Caption = line;
        char sd[32];
        // The deviation for one unit bet is the square root of the variance: 1.3225 gives "1.15".
        // The amount after it is the deviation in money for the suggested bet.
        std::snprintf(sd, sizeof sd, "%.2f", std::sqrt(round.variance));
        BetDetail.Caption = std::string(Say(opDeviation)) + ": " + sd + " " + Say(opOfTheBet) + " = " +
                            MoneyText(s.deviation) + "; " + Say(opRiskOfRuin) + " " + RiskText(s.riskOfRuin);
    }
    BetDetail.Visible = !BetDetail.Caption.empty();
    VarianceNote.Visible = BetDetail.Visible;
}

void TOddsForm::ShowPages() {
    RulesPage.Caption = Say(opRulesPage);
    ChartPage.Caption = Say(opChartPage);
    BetButton.Caption = Say(opBetButton);
    ExportButton.Caption = Say(opExportButton);
    // Export needs at least one deal in the history, whichever page is open. The empty chart's
    // message follows the same test, but shows on the chart's page only.
    ExportButton.Enabled = !FHistory.Points().empty();
    RulesBox.Visible = FPage == 0;
    Chart.Visible = FPage == 1;
    ChartEmpty.Visible = FPage == 1 && FHistory.Points().empty();
    ChartEmpty.Caption = Say(opNoDealsYet);
}

void TOddsForm::ShowChart() {
    // Cards dealt along, the edge on the left and the true count on the right.
    TChart next;
    next.X.Title = Say(opCardsDealt);
    next.X.Min = 0;
    // The axis covers the whole shoe, 312 cards for 6 decks, so it stays put while cards are
    // dealt. The lower limit of 52 keeps it from shrinking to nothing if there are no decks.
    next.X.Max = std::max(52, 52 * MainForm.FDecks);
    next.Left.Title = Say(opEdgeAxis);
    next.Right.Title = Say(opCountAxis);
    next.HasRight = true;
    next.Background = Color;
    next.Text = FText;
    TChart::TSeries edge{Say(opEdgeSeries), FText, false, false, true, {}};
    TChart::TSeries count{Say(opCountAxis), MarkColor(Color, FText), true, false, true, {}};
    double low = 0, high = 0;
    int lowCount = -2, highCount = 2;
    for (const TShoePoint &p : FHistory.Points()) {
        const double x = p.CardsDealt;
        // A point whose value isn't known yet adds to the count's line but not to the edge's,
        // which gets its point when the result comes in.
        if (p.Round) {
            const double y = 100 * p.Round->value;
            edge.Points.push_back({x, y});
            low = std::min(low, y);
            high = std::max(high, y);
        }
        count.Points.push_back({x, static_cast<double>(p.TrueCount)});
        lowCount = std::min(lowCount, p.TrueCount);
        highCount = std::max(highCount, p.TrueCount);
    }
    next.Series = {edge, count};
    // The value off the top is drawn as a level line from end to end, and it widens the range so
    // that it lies within the axis even before the first deal.
    if (FTop.Computed() && FTop.Value()) {
        const double y = 100 * FTop.Value()->value;
        next.Series.push_back({Say(opChartTop), FText, false, true, false, {{next.X.Min, y}, {next.X.Max, y}}});
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Whole percent steps around what is shown, so the axis does not jump with every deal.
    next.Left.Min = std::floor(low) - 1;
    next.Left.Max = std::ceil(high) + 1;
    next.Right.Min = lowCount - 1;
    next.Right.Max = highCount + 1;
    // The fields compared here and the ones copied below must be the same set: a field copied but
    // not compared could change without being drawn.
    const bool same = next.X == Chart.X && next.Left == Chart.Left && next.Right == Chart.Right &&
                      next.HasRight == Chart.HasRight && next.Background == Chart.Background &&
                      next.Text == Chart.Text && next.Series == Chart.Series;
    if (same) return;
    Chart.X = next.X;
    Chart.Left = next.Left;
    Chart.Right = next.Right;
    Chart.HasRight = next.HasRight;
    Chart.Background = next.Background;
    Chart.Text = next.Text;
    Chart.Series = std::move(next.Series);
    // Raised once per real change and after all the fields are in place, so the number tells a
    // changed chart from the one drawn before.
    ++Chart.Revision;
}

void TOddsForm::BetClick() {
    std::optional<odds::BetLimits> limits = BetForm.Ask(FRules.Bet);
    // No answer from the dialog, or the same limits as before, leaves the file and the window
    // alone.
    if (!limits || FRules.Bet == limits) return;
    FRules.Bet = std::move(limits);
    SaveRules();
    // The limits are no part of a round's input, so the edge already computed serves for the new
    // suggestion, and nothing has to be worked out again.
    ShowRound();
}

void TOddsForm::ExportClick() {
    if (FHistory.Points().empty()) return;
    TFileDialog dialog;
    dialog.Title = Say(opExportTitle);
    dialog.Filter = Say(opCsvFilter);
    dialog.DefaultExt = "csv";
    dialog.FileName = "shoe.csv";
    if (!MainForm.Host.SaveFile(dialog)) return;
    // The titles are in the order of the columns that Csv writes, in the language in force; a
    // change to the columns must be made in both places.
    const std::vector<std::string> header = {Say(opDeal),       Say(opCardsDealt), Say(opRunningCount),
                                             Say(opTrueCount),  Say(opChartEdge),  Say(opSuggestedBet)};
    int error = 0;
    // WriteWhole gives back an empty text when the file was written. Otherwise the error number
    // supplies the reason shown, and the history itself is unchanged, so the export can be tried
    // again.
    if (!safefile::WriteWhole(dialog.FileName, FHistory.Csv(header), &error).empty())
        MainForm.Host.ShowError(std::string(Say(opExportFailed)) + " \"" + dialog.FileName + "\".\n" +
                                FileErrorText(error, MainForm.FLang) + ".");
}
