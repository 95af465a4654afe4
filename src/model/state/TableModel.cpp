// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableModel.h"
#include "odds/Types.h"

namespace table {

void TakeCard(TTableState &t, int code) {
    ++t.FCardsSeen;
    if (const int value = ShoeValue(code)) {
        --t.FShoe[value];
        ++t.FOut[value];
        if (const int rank = TenRankIndex(code)) --t.FTenRanks[rank];
    }
    t.FRunCount += HiLoWeight(code);
}

void PutBack(TTableState &t, int code) {
    if (const int value = ShoeValue(code)) {
        ++t.FShoe[value];
        --t.FOut[value];
        if (const int rank = TenRankIndex(code)) ++t.FTenRanks[rank];
    }
    t.FRunCount -= HiLoWeight(code);
}

void ReplaceCard(TTableState &t, int old, int code) {
    PutBack(t, old);
    if (code == cdNone) return;
    TakeCard(t, code);
    --t.FCardsSeen;
}

void FillShoe(TTableState &t) {
    t.FRunCount = 0;
    t.FCardsSeen = 0;
    const odds::Counts full = odds::FullShoe(t.FDecks);
    for (int v = 1; v <= 10; ++v) {
        t.FShoe[v] = full[static_cast<std::size_t>(v)];
        t.FOut[v] = 0;
    }
    for (int k = 1; k <= 4; ++k)
        t.FTenRanks[k] = 4 * t.FDecks;
}

} // namespace table

// ---- the table's rules of play --------------------------------------------------------------

#include "HandRules.h"

#include <algorithm>
#include <array>
#include <string>

namespace table {

TText ResultText(TResult result) {
    switch (result) {
    case TResult::Win: return TText::YouWin;
    case TResult::Lose: return TText::YouLose;
    case TResult::Tie:
    case TResult::None: break;
    }
    return TText::Tie;
}

} // namespace table

using table::TLine;
using table::TResult;
using table::Told;

namespace {

std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

// ---- entry ------------------------------------------------------------------------------------

void TTableModel::SetPrompt(TText text, TPromptArgs args) {
    FPrompt = static_cast<int>(text);
    FPromptLang = FLang;
    FPromptArgs[0] = args.Box;
    FPromptArgs[1] = args.Hand;
    FPromptArgs[2] = static_cast<int>(args.Key);
    PromptShown();
}

std::string TTableModel::PromptText() const {
    if (FPrompt < 0 || FPrompt >= static_cast<int>(TText::Count)) return {};
    const std::string hand = std::to_string(FPromptArgs[1]);
    return Say(static_cast<TText>(FPrompt), FPromptLang,
               {{"box", std::to_string(FPromptArgs[0])},
                {"hand", hand},
                {"hands", hand},
                {"key", Utf8Of(static_cast<char32_t>(FPromptArgs[2]))}});
}

void TTableModel::BeginEntry(int box) {
    FCurBox = box;
    FLastCard = cdNone;
    if (FCurBox == 0) return;
    if (FHands[FCurBox][2][1] == cdEmpty) {
        FCurHand = 1;
        return;
    }
    // A split box takes the card on its chosen hand, whatever hand number an edit or another box
    // left current since; with none of its hands chosen (another box's split took the choice), on
    // its first hand still open.
    if (FChosenBox == FCurBox && FChosenHand >= 1) {
        FCurHand = FChosenHand;
        return;
    }
    for (int h = kHands; h >= 1; --h)
        if (FHands[FCurBox][h][1] != cdEmpty && table::HandOpen(*this, FCurBox, h)) FCurHand = h;
    if (FHands[FCurBox][FCurHand][1] == cdEmpty) FCurHand = 1;
}

void TTableModel::EnterCard() {
    if (FLastCard == cdNone) return;

    FEditOn[0] = 1;
    if (FCurBox != 0) FEditOn[FCurBox] = 1;

    // Up to two jokers given to the dealer before the up card are passed over.
    const bool upCard = FCurBox == 0 && ((FDealer[1] == cdEmpty && FLastCard != cdJoker) ||
                                         (FDealer[1] == cdJoker && FDealer[2] == cdEmpty) ||
                                         (FDealer[1] == cdJoker && FDealer[2] == cdJoker && FDealer[3] == cdEmpty));
    if (upCard) {
        for (int b = 1; b <= kBoxes; ++b) {
            SetTakes(b, true);
            FAddOn[b] = 1;
        }
        SetTakes(0, false);
        FAddOn[0] = 0;
        SetPrompt(TText::AddBoxCards);
    } else if (FCurBox != 0) {
        SetPrompt(TText::AddDealerCards);
        SetTakes(0, true);
        FAddOn[0] = 1;
    }

    table::TakeCard(*this, FLastCard);
    PlaceCard();
    ShoeChanged();
    EvaluateHands();
    AdviseHand();
}

void TTableModel::PlaceCard() {
    int *row = FCurBox == 0 ? FDealer : FHands[FCurBox][FCurHand];
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (row[slot] != cdEmpty) continue;
        row[slot] = FLastCard;
        CardPlaced(FCurBox, FCurBox == 0 ? 0 : FCurHand, slot);
        break;
    }
    UpdateSplitOffer();
}

// ---- totals and the end of a deal ---------------------------------------------------------------

void TTableModel::ShowLine(int place, TLine line, int total) {
    FLines[place] = static_cast<int>(line);
    FLineTotals[place] = total;
    FLineLangs[place] = line == TLine::Blank ? 0 : FLang;
}

// A blank line (no advice for a bust hand is one too) is in no language (0).
void TTableModel::Tell(int box, int told) {
    if (told == Told::kAdvice + static_cast<int>(TAdvice::None)) told = 0;
    FTold[box] = told;
    FToldLangs[box] = told == 0 ? 0 : FLang;
}

// A finished hand's line: in the alert colour.
void TTableModel::FinishLine(int place, TLine line, int total) {
    ShowLine(place, line, total);
    FLineAlerts[place] = 1;
}

// The line blank, in its own colour.
void TTableModel::ClearLine(int place) {
    ShowLine(place, TLine::Blank, 0);
    FLineAlerts[place] = 0;
}

// A finished hand: it is played no more, and the box takes no more cards until another of its hands
// is chosen.
void TTableModel::CloseHand(int box, int hand) {
    SetHandOpen(box, hand, false);
    SetTakes(box, false);
    FAddOn[box] = 0;
}

void TTableModel::EvaluateBoxHand() {
    const int box = FCurBox, hand = FCurHand;
    int *row = FHands[box][hand];
    const bool split = FHands[box][2][1] != cdEmpty;

    if (hand::IsBlackJack(row[1], row[2])) {
        FinishLine(box, split ? TLine::Made21 : TLine::BlackJack, 21);
        row[0] = 21;
        CloseHand(box, hand);
        return;
    }

    // The checks run at every slot on the running sum, so a hand that reached 21 or passed it at
    // some card stays closed, while the line and the total end up describing the whole hand.
    int sum = 0, aces = 0;
    for (int s = 1; s <= kSlots; ++s) {
        if (row[s] == cdJoker && row[2] != cdEmpty) {
            FinishLine(box, TLine::Made21, 21);
            row[0] = 21;
            CloseHand(box, hand);
            break;
        }
        sum += hand::CardValue(row[s]);
        if (row[s] == cdAce) ++aces;
        row[0] = sum;
        if (sum >= 22) {
            FinishLine(box, TLine::Bust, sum);
            CloseHand(box, hand);
        } else if (sum == 21 || (sum == 11 && aces >= 1)) {
            FinishLine(box, TLine::Made21, 21);
            row[0] = 21;
            CloseHand(box, hand);
        } else if (aces >= 1 && sum + 10 <= 21) {
            row[0] = sum + 10;
            ShowLine(box, TLine::Soft, sum);
        } else if (sum != 0) {
            ShowLine(box, TLine::Number, sum);
        }
    }
    // A split ace takes one card and no more, unless the table lets another ace be split again.
    if (hand::SplitAceDone(*this, FTableRules, box, hand)) CloseHand(box, hand);
}

void TTableModel::EvaluateDealerRow() {
    int *row = FDealer;
    auto closeDealer = [this] {
        SetTakes(0, false);
        FAddOn[0] = 0;
    };

    if (hand::IsBlackJack(row[1], row[2])) {
        FinishLine(0, TLine::BlackJack, 21);
        closeDealer();
        row[0] = 0; // a dealer blackjack is stored as 0
        return;
    }

    int sum = 0, aces = 0;
    for (int s = 1; s <= kSlots; ++s) {
        sum += hand::CardValue(row[s]);
        if (row[s] == cdAce) ++aces;
    }
    row[0] = sum;
    if (sum >= 22) {
        closeDealer();
        FinishLine(0, TLine::Bust, sum);
    } else if (sum == 21 || (sum == 11 && aces >= 1)) {
        closeDealer();
        FinishLine(0, TLine::Made21, 21);
        row[0] = 21;
    } else if (aces >= 1 && sum + 10 <= 21) {
        row[0] = sum + 10;
        ShowLine(0, TLine::Soft, sum);
    } else if (sum != 0) {
        ShowLine(0, TLine::Number, sum);
    }
}

void TTableModel::EvaluateHands() {
    if (FLastCard == cdNone) return;
    // A joker given to the dealer neither changes the dealer's total nor ends the deal.
    if (FLastCard == cdJoker && FCurBox == 0) return;

    if (FCurBox == 0)
        EvaluateDealerRow();
    else
        EvaluateBoxHand();

    // A dealer total of 0 means a blackjack only once the dealer holds a card that counts: two
    // jokers open the boxes while the total is still 0, and that is no reason to end the deal.
    // Running this after every evaluation rewrites the results, e.g. when another hand is chosen.
    if (DealFinished()) {
        for (int b = 1; b <= kBoxes; ++b) {
            SetTakes(b, false);
            SetSplitOffer(b, false);
        }
        SetPrompt(TText::NextDealPrompt);
        SetTakes(0, false);
        SettleHands();
    } else {
        ClearHandResults(); // the deal goes on (an edit may have reopened it)
    }

    if (FCurBox != 0 && FHands[FCurBox][2][1] != cdEmpty) {
        bool anyOpen = false;
        for (int h = 1; h <= kHands; ++h)
            anyOpen = anyOpen || table::HandOpen(*this, FCurBox, h);
        if (!anyOpen) SetTakes(FCurBox, false);
    }
}

bool TTableModel::DealFinished() const {
    const int dealerCards = hand::DealerCountableCards(FDealer);
    if (dealerCards == 0) return false;
    if (hand::DealerStands(FDealer, FTableRules.HitSoft17)) return true;

    // Is any hand left for the dealer to play against? A box in play that holds no card yet is
    // still to be dealt.
    bool anyHand = false, natural = false;
    for (int b = 1; b <= kBoxes; ++b) {
        if (FHands[b][1][1] == cdEmpty) {
            if (BoxInPlay && BoxInPlay(b)) return false;
            continue;
        }
        anyHand = true;
        if (hand::IsNatural(*this, b)) {
            natural = true;
            continue;
        }
        for (int h = 1; h <= kHands; ++h)
            if (FHands[b][h][1] != cdEmpty && FHands[b][h][0] < 22) return false;
    }
    if (!anyHand) return false;
    // Every hand is bust or a natural. The hole card is turned at the end of every deal; without
    // one, the dealer's second card is dealt only to see whether a natural meets a blackjack.
    const int upCard = hand::DealerUpCard(FDealer);
    const bool mayHaveBlackJack = upCard == cdAce || IsTenValued(upCard);
    const int shown = FTableRules.HoleCard || (natural && mayHaveBlackJack) ? 2 : 1;
    return dealerCards >= shown;
}

// The result of one hand against the dealer's stored total (0 for a blackjack). Only a natural,
// the first two cards of a box that was not split, stands level with a dealer blackjack, and it
// beats every other dealer 21.
TResult TTableModel::HandResultOf(int box, int handNo) const {
    const int dealer = FDealer[0];
    const int *judged = FHands[box][handNo];
    const int total = judged[0];
    const bool split = FHands[box][2][1] != cdEmpty;
    const bool natural = !split && hand::IsBlackJack(judged[1], judged[2]) && judged[3] == cdEmpty;
    if (dealer >= 22) return total <= 21 ? TResult::Win : TResult::Lose;
    if (total >= 22) return TResult::Lose;
    if (dealer == 0 && total == 21 && judged[3] == cdEmpty && !split)
        return TResult::Tie; // a natural, or a joker's two-card 21, stands level with a dealer blackjack
    if (dealer == 0 && total != 0) return TResult::Lose;
    if (total == 0) return TResult::Win; // a hand holding only a joker
    if (natural) return TResult::Win;
    if (total < dealer) return TResult::Lose;
    return total == dealer ? TResult::Tie : TResult::Win;
}

void TTableModel::ClearHandResults() {
    for (int b = 1; b <= kBoxes; ++b)
        FHandMarks[b] = 0;
}

void TTableModel::SettleHands() {
    for (int b = 1; b <= kBoxes; ++b) {
        const int selected = SelectedHand(b); // the hand the box's one result line reports
        if (FHands[b][selected][1] != cdEmpty)
            Tell(b, Told::kResult + static_cast<int>(HandResultOf(b, selected)));
        // Each hand of a split box also shows its own result beside its row.
        const bool split = FHands[b][2][1] != cdEmpty;
        FHandMarks[b] = 0;
        for (int h = 1; h <= kHands; ++h)
            if (split && FHands[b][h][1] != cdEmpty) FHandMarks[b] |= static_cast<int>(HandResultOf(b, h)) << 2 * h;
    }
}

void TTableModel::EndDeal() {
    FCurHand = 1;
    for (int &on : FEditOn)
        on = 0;
    for (int s = 0; s <= kSlots; ++s)
        FDealer[s] = cdEmpty;
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h) {
            for (int s = 0; s <= kSlots; ++s)
                FHands[b][h][s] = cdEmpty;
            SetHandOpen(b, h, false);
        }
    for (int b = 1; b <= kBoxes; ++b) {
        SetTakes(b, false);
        SetSplitOffer(b, false);
        FAddOn[b] = 0;
        ClearLine(b);
        Tell(b, 0);
    }
    ClearLine(0);
    ClearHandResults();
    SetTakes(0, true);
    FAddOn[0] = 1;
    SetPrompt(TText::AddUpCard);
}

void TTableModel::FillShoe() {
    FCurHand = 1;
    table::FillShoe(*this);
    ShoeChanged();
}

void TTableModel::UpdateTrueShown() {
    // Past nine decks' worth of cards (only jokers take a shoe there) it keeps its last figure.
    if (FCount.System == count::TSystem::HiLo) {
        if (FCardsSeen == 0)
            FTrueShown = 0;
        else if ((FCardsSeen - 1) / 52 <= 8)
            FTrueShown = count::TableTrueCount(2 * FRunCount, FDecks, FCardsSeen);
    } else {
        std::array<int, 11> out{};
        std::copy(std::begin(FOut), std::end(FOut), out.begin());
        const count::TCountReading reading = count::ReadCount(FCount, FDecks, out, FCardsSeen);
        if (reading.TrueCount && FCardsSeen <= 9 * 52) FTrueShown = *reading.TrueCount;
    }
}

void TTableModel::ShoeChanged() {
    UpdateTrueShown();

    if (FCardsSeen == 0) return;
    // Band k covers cards 52k + 1 .. 52k + 52; past nine decks' worth only jokers can take us.
    const int band = (FCardsSeen - 1) / 52;
    if (band > 8) return;

    // The warning reads the shoe's make-up by Hi-Lo, whose figures its thresholds are, whatever
    // count the panel shows.

    // A hand-edited options file can carry 0 decks: then there is no per-deck count to judge.
    if (FDecks == 0) return;
    const int perDeck = FRunCount / FDecks;
    const bool good = perDeck - band > 1;
    bool bad;
    switch (band) {
    case 0: bad = perDeck < -1; break;
    case 1: bad = perDeck - 1 < -1; break;
    default: bad = perDeck < -band; break;
    }
    if (good)
        SetPrompt(TText::GoodShoe);
    else if (bad)
        SetPrompt(TText::BadShoe);
}

// ---- the hand in play -----------------------------------------------------------------------

void TTableModel::AdviseHand() {
    if (FLastCard == cdNone || FCurBox == 0) return;
    // A deal that ends on a box's card (every hand bust or a natural) shows its results there.
    if (DealFinished()) return;
    if (const auto advice = AdviceFor(FCurBox, FCurHand)) Tell(FCurBox, Told::kAdvice + static_cast<int>(*advice));
}

void TTableModel::UpdateSplitOffer() {
    if (FCurBox == 0) return;
    const int *row = FHands[FCurBox][FCurHand];
    if (row[1] == cdEmpty) return;
    // Offered only while there is a two-card pair to split: a pair that was hit is no pair any more.
    SetSplitOffer(FCurBox, row[3] == cdEmpty && hand::IsSplitPair(row[1], row[2]));
}

int TTableModel::SelectedHand(int box) const {
    return table::ChosenHand(*this, box);
}

bool TTableModel::SplitBox(int box) {
    // The hand split is the box's own: hand 1 of an unsplit box, the chosen hand of a split one,
    // whatever hand number another box left current.
    const int split = SelectedHand(box);
    if (split == kHands) return false;
    int fresh = 0; // the new hand: they are always taken in the order 2, 3, 4
    for (int h = 2; h <= kHands && fresh == 0; ++h)
        if (FHands[box][h][1] == cdEmpty) fresh = h;
    if (fresh == 0) return false;
    if (!hand::CanSplit(FHands[box][split])) return false;

    FCurBox = box;
    FCurHand = split;
    SetHandOpen(box, split, true);
    SetHandOpen(box, fresh, true);
    FHands[box][fresh][1] = FHands[box][split][2];
    FHands[box][split][2] = cdEmpty;
    CardPlaced(box, fresh, 1);

    // The evaluation below recomputes it, unless the last pick was cancelled; then this half
    // stands for the one card left.
    FHands[box][split][0] /= 2;
    Tell(box, 0);
    ShowLine(box, TLine::Blank, 0);

    ChooseHand(box, split);
    SetSplitOffer(box, false);
    AdviseHand();
    EvaluateHands();
    return true;
}

void TTableModel::ChooseHand(int box, int handNo) {
    if (FChosenBox == box && FChosenHand == handNo) return;
    FChosenBox = box;
    FChosenHand = handNo;
    FCurHand = handNo;
    FCurBox = box;
    UpdateSplitOffer();
    // The box opens again, so the keyboard reaches the chosen hand too.
    SetTakes(FCurBox, true);
    FAddOn[FCurBox] = 1;
    FLineAlerts[FCurBox] = 0;
    Tell(FCurBox, 0);
    AdviseHand();
    EvaluateHands();
}

void TTableModel::StandHand(int box, int hand) {
    const bool split = FHands[box][2][1] != cdEmpty;
    if (split) SetHandOpen(box, hand, false);
    bool anyOpen = false;
    for (int h = 1; h <= kHands && split; ++h)
        anyOpen = anyOpen || (FHands[box][h][1] != cdEmpty && table::HandOpen(*this, box, h));
    if (!anyOpen) {
        SetTakes(box, false);
        FAddOn[box] = 0;
        SetSplitOffer(box, false);
    }
}

// ---- the edit window's changes --------------------------------------------------------------

namespace {

// Evaluation and advice do nothing while no card is being entered (FLastCard holds the no-card
// code). A refresh after an edit needs them in full without counting anything again, so it runs
// them with the empty-slot code in FLastCard, which neither of them counts or stores.
class TFullRefresh {
  public:
    explicit TFullRefresh(TTableModel &table) : FTable(table), FSaved(table.FLastCard) { table.FLastCard = cdEmpty; }
    ~TFullRefresh() { FTable.FLastCard = FSaved; }
    TFullRefresh(const TFullRefresh &) = delete;
    TFullRefresh &operator=(const TFullRefresh &) = delete;

  private:
    TTableModel &FTable;
    int FSaved;
};

} // namespace

void TTableModel::AdviseEveryBox(bool evaluate) {
    const int box = FCurBox, hand = FCurHand;
    for (int b = 1; b <= kBoxes; ++b) {
        FCurBox = b;
        FCurHand = SelectedHand(b);
        if (evaluate) EvaluateHands();
        AdviseHand();
        if (evaluate) UpdateSplitOffer();
    }
    FCurBox = box;
    FCurHand = hand;
}

void TTableModel::ChangeCard(int slot) {
    if (FLastCard == cdNone) return;
    const int box = FCurBox;
    int *row = box == 0 ? FDealer : FHands[box][FCurHand];
    if (box != 0 && FHands[box][2][1] != cdEmpty) SetHandOpen(box, FCurHand, true);
    table::ReplaceCard(*this, row[slot], FLastCard);
    ShoeChanged();

    if (box != 0) {
        SetTakes(box, true);
        SetSplitOffer(box, false);
        FAddOn[box] = 1;
    }
    ClearLine(box);
    row[slot] = FLastCard;
    CardPlaced(box, box == 0 ? 0 : FCurHand, slot);

    if (box == 0 && FLastCard == cdJoker) {
        // A joker put in place of a dealer's card still takes that card's value out of the total.
        TFullRefresh refresh(*this);
        EvaluateHands();
    } else {
        EvaluateHands();
    }
    UpdateSplitOffer();
    if (FDealer[0] >= 1 && FDealer[0] <= 16) SetTakes(0, true);

    AdviseEveryBox(false);
    FLastCard = cdNone;
}

void TTableModel::RemoveCard(int slot) {
    const int box = FCurBox;
    int *row = box == 0 ? FDealer : FHands[box][FCurHand];
    if (row[slot] == cdEmpty) return;
    FLastCard = cdNone;
    table::ReplaceCard(*this, row[slot], cdNone);
    ShoeChanged();
    // The cards after it close up.
    for (int s = slot; s < kSlots; ++s)
        row[s] = row[s + 1];
    row[kSlots] = cdEmpty;

    if (FDealer[2] == cdEmpty) {
        for (int b = 1; b <= kBoxes; ++b) {
            SetTakes(b, true);
            ClearLine(b);
            Tell(b, 0);
        }
        SetTakes(0, true);
        FLineAlerts[0] = 0;
    }

    {
        TFullRefresh refresh(*this);
        if (box == 0) {
            // The dealer's total and total line come from the cards left, before the boxes are
            // judged against them.
            ClearLine(0);
            EvaluateHands();
            if (FDealer[0] >= 1 && FDealer[0] <= 16) SetTakes(0, true);
        } else {
            // The hand is open again as after a change; the refresh closes it again if it still
            // made 21 or bust.
            if (FHands[box][2][1] != cdEmpty) SetHandOpen(box, FCurHand, true);
            SetTakes(box, true);
            FAddOn[box] = 1;
            ClearLine(box);
        }
        // Every box is judged on the hand it is played on, so a finished hand 1 cannot close a
        // box whose chosen hand still takes cards.
        AdviseEveryBox(true);
    }
    FLastCard = cdNone;
}
