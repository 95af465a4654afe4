#include "OddsForm.h"

#include "settings/LangTables.h"

#include <array>
#include <cstdio>

namespace {

// Russian/English pairs of the odds window: entry 2p is the Russian text of pair p.
const std::array<const char *, 72> OddsLangText = {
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
    "Правила: дилер стоит на 17, блэкджек 3:2, без закрытой карты (блэкджек дилера берёт все "
    "ставки), удвоение после разделения",
    "Rules: dealer stands on 17, blackjack pays 3:2, no hole card (a dealer blackjack takes every "
    "bet), double after split", // 29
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
};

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
};

std::string CardName(int value) {
    return value == 1 ? "A" : std::to_string(value);
}

std::string Percent(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100 * p);
    return text;
}

} // namespace

std::string OddsPercent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f%%", 100 * value);
    return text;
}

TOddsForm::TOddsForm(TMainForm &mainForm) : TForm("OddsForm"), MainForm(mainForm) {
    ClientWidth = 400;
    ClientHeight = 400;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 13, clNavy);
    Place(HandLine, this, 8, 8, 384, 18);
    HandLine.ParentFont = false;
    HandLine.Font = MakeFont("Courier New", 13, clNavy, true);
    Place(Reason, this, 8, 32, 384, 36);
    Reason.WordWrap = true;
    const char *moveNames[odds::kMoves] = {"Stand", "Hit", "Double", "Split", "Surrender"};
    for (int m = 0; m < odds::kMoves; ++m) {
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
    Place(SplitNote, this, 8, 136, 384, 46);
    SplitNote.WordWrap = true;
    SplitNote.ParentFont = false;
    SplitNote.Font = MakeFont("Courier New", 11, clNavy);
    Place(DealerLine, this, 8, 190, 384, 18);
    DealerLine.ParentFont = false;
    DealerLine.Font = MakeFont("Courier New", 13, clNavy, true);
    for (int o = 0; o < odds::kOutcomes; ++o) {
        Outcome[o].Name = "Outcome" + std::to_string(o);
        // 17 to 20 in the first row; 21, blackjack and bust, with their longer names, in the second.
        static const int left[odds::kOutcomes] = {8, 104, 200, 296, 8, 104, 264};
        static const int width[odds::kOutcomes] = {94, 94, 94, 94, 94, 158, 128};
        Place(Outcome[o], this, left[o], o < 4 ? 212 : 232, width[o], 18);
    }
    Place(Insurance, this, 8, 256, 384, 18);
    Place(RoundLine, this, 8, 284, 384, 18);
    RoundLine.ParentFont = false;
    RoundLine.Font = MakeFont("Courier New", 13, clNavy, true);
    Place(RulesLine, this, 8, 312, 384, 80);
    RulesLine.WordWrap = true;
    RulesLine.ParentFont = false;
    RulesLine.Font = MakeFont("Courier New", 11, clNavy);
}

const char *TOddsForm::Say(int pair) const {
    return MainForm.Text(OddsLangText, pair);
}

TColor TOddsForm::MarkColor() const {
    return MainForm.Color == clRed ? clYellow : clRed;
}

odds::Rules TOddsForm::TableRules() const {
    odds::Rules rules;
    rules.DoubleAny = MainForm.FDoubleAny;
    rules.Surrender = MainForm.FSurrender;
    rules.SurrenderAce = MainForm.FSurrenderAce;
    rules.HoleCard = false; // the table this program serves deals the dealer's second card last
    rules.MaxHands = kHands;
    return rules;
}

void TOddsForm::Refresh() {
    Caption = Say(opCaption);
    Color = MainForm.Color;
    Font.Color = MainForm.Font.Color;
    for (TLabel *own : {&HandLine, &SplitNote, &DealerLine, &RoundLine, &RulesLine})
        own->Font.Color = MainForm.Font.Color;

    // The dealer's up card: his first card that is not a joker (a joker is passed over).
    FUp = 0;
    FDealerCards = 0;
    for (int s = 1; s <= kSlots; ++s) {
        const int code = MainForm.FDealer[s];
        if (code == cdEmpty || code == cdJoker) continue;
        if (++FDealerCards == 1) FUp = ShoeValue(code);
    }
    ShowHand();
    ShowDealer();
    ShowRound();
}

void TOddsForm::ShowHand() {
    FBox = MainForm.FCurBox;
    FHand = MainForm.FCurHand;
    FAdvised.reset();
    odds::Spot spot;
    for (int v = 1; v <= 10; ++v)
        spot.shoe[static_cast<size_t>(v)] = MainForm.FShoe[v];
    spot.up = FUp;

    std::string line;
    bool joker = false;
    if (FBox >= 1 && FBox <= kBoxes && FHand >= 1 && FHand <= kHands) {
        line = std::string(Say(opBox)) + " " + std::to_string(FBox) + ", " + Say(opHand) + " " +
               std::to_string(FHand) + ":";
        for (int s = 1; s <= kSlots; ++s) {
            const int code = MainForm.FHands[FBox][FHand][s];
            if (code == cdEmpty) continue;
            if (code == cdJoker) {
                joker = true;
                line += " Jk";
                continue;
            }
            spot.cards.push_back(ShoeValue(code));
            line += " " + CardName(ShoeValue(code));
        }
        if (FUp) line += std::string(" ") + Say(opAgainst) + " " + CardName(FUp);
        spot.splitBox = MainForm.FHands[FBox][2][1] != cdEmpty;
        spot.handsInBox = 0;
        for (int h = 1; h <= kHands; ++h)
            if (MainForm.FHands[FBox][h][1] != cdEmpty) ++spot.handsInBox;
    }
    HandLine.Caption = line;

    const odds::Rules rules = TableRules();
    if (FUp == 0)
        FHandState = HandState::NoUpCard;
    else if (FDealerCards > 1)
        FHandState = HandState::DealerDrew;
    else if (line.empty())
        FHandState = HandState::NoHand;
    else if (joker)
        FHandState = HandState::Joker;
    else {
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
    static const int reasons[] = {0,       opNoUpCard, opDealerDrew, opNoHand,
                                  opJoker, opOneCard,  opBust,       opShoeTooSmall};
    Reason.Visible = !values;
    Reason.Caption = values ? "" : Say(reasons[static_cast<int>(FHandState)]);

    if (values) {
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
        MoveName[m].Top = MoveValue[m].Top = MoveMark[m].Top = 32 + 20 * (shown ? row++ : m);
        MoveName[m].Caption = Say(opStand + m);
        MoveValue[m].Caption = shown ? OddsPercent(FValues.value[m]) : "";
        MoveMark[m].Font.Color = MarkColor();
        if (shown && m == FValues.best)
            MoveMark[m].Caption = Say(differs ? opBestNotAdvised : opBest);
        else if (shown && differs && m == *FAdvised)
            MoveMark[m].Caption = Say(opAdvised);
        else
            MoveMark[m].Caption = "";
    }
    SplitNote.Visible = values && FValues.allowed[odds::kSplit];
    SplitNote.Caption = Say(opSplitNote);
}

void TOddsForm::ShowDealer() {
    odds::Counts shoe{};
    for (int v = 1; v <= 10; ++v)
        shoe[static_cast<size_t>(v)] = MainForm.FShoe[v];
    const odds::DealerOdds d =
        FUp && FDealerCards == 1 ? odds::DealerOutcomes(shoe, FUp) : odds::DealerOdds{};
    DealerLine.Caption = std::string(Say(opDealer)) + (FUp ? " " + CardName(FUp) : std::string()) + ":";
    for (int o = 0; o < odds::kOutcomes; ++o) {
        std::string name;
        if (o <= odds::kDealer21)
            name = std::to_string(17 + o);
        else
            name = Say(o == odds::kDealerBlackjack ? opBlackjack : opDealerBust);
        Outcome[o].Caption = d.ok ? name + " " + Percent(d.chance[static_cast<size_t>(o)]) : "";
    }
    Insurance.Visible = d.ok && FUp == 1;
    Insurance.Caption = Insurance.Visible ? std::string(Say(opInsurance)) + " " + OddsPercent(d.insurance) +
                                                ": " + Say(d.insurance > 0 ? opWorth : opNotWorth)
                                          : "";
}

void TOddsForm::ShowRound() {
    RoundInput input;
    for (int v = 1; v <= 10; ++v)
        input.shoe[static_cast<size_t>(v)] = MainForm.FShoe[v];
    input.rules = TableRules();
    if (!FRoundKnown || !(input == FRoundInput)) {
        FRoundKnown = true;
        FRoundInput = input;
        FRoundStatus = RoundStatus::Idle;
        FRoundValue.reset();
    }
    std::string text = std::string(Say(opNextRound)) + ": ";
    if (FRoundStatus != RoundStatus::Done)
        text += Say(opComputing);
    else if (FRoundValue)
        text += OddsPercent(*FRoundValue);
    else
        text += Say(opTooFewCards);
    RoundLine.Caption = text;

    std::string rules = Say(opRules);
    rules += std::string(", ") + Say(MainForm.FDoubleAny ? opDoubleAny : opDouble911);
    rules +=
        std::string(", ") +
        Say(!MainForm.FSurrender ? opNoSurrender : (MainForm.FSurrenderAce ? opSurrenderAce : opSurrender));
    if (MainForm.FJoker) rules += std::string(", ") + Say(opJokers);
    RulesLine.Caption = rules + ".";
}

std::optional<TOddsForm::RoundInput> TOddsForm::RoundWanted() const {
    if (!FRoundKnown || FRoundStatus != RoundStatus::Idle) return std::nullopt;
    return FRoundInput;
}

void TOddsForm::RoundStarted(const RoundInput &input) {
    if (FRoundKnown && input == FRoundInput && FRoundStatus == RoundStatus::Idle)
        FRoundStatus = RoundStatus::Running;
}

void TOddsForm::RoundDone(const RoundInput &input, std::optional<double> value) {
    if (!FRoundKnown || !(input == FRoundInput)) return; // the table has moved on
    FRoundStatus = RoundStatus::Done;
    FRoundValue = value;
    ShowRound();
}

void TOddsForm::ComputeRoundNow() {
    if (const std::optional<RoundInput> input = RoundWanted()) {
        RoundStarted(*input);
        RoundDone(*input, odds::NextRoundValue(input->shoe, input->rules));
    }
}
