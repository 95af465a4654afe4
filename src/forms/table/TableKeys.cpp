// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableKeys.h"
#include "platform/Contrast.h"
#include "state/HandRules.h"
#include "state/TableModel.h"
#include "text/Texts.h"
#include "records/StoreFormat.h"

#include <algorithm>

namespace {

// The hands of a box from the top row down.
constexpr int kScreenOrder[kHands] = {3, 1, 2, 4};

} // namespace

char32_t LatinKeyOf(char32_t key) {
    if (key >= U'a' && key <= U'z') return key - U'a' + U'A';
    // The Russian layout, key by key: й ц у к е н г ш щ з / ф ы в а п р о л д / я ч с м и т ь.
    struct Pair {
        char32_t cyrillic, latin;
    };
    static constexpr Pair kLayout[] = {
        {U'й', U'Q'}, {U'ц', U'W'}, {U'у', U'E'}, {U'к', U'R'}, {U'е', U'T'}, {U'н', U'Y'}, {U'г', U'U'},
        {U'ш', U'I'}, {U'щ', U'O'}, {U'з', U'P'}, {U'ф', U'A'}, {U'ы', U'S'}, {U'в', U'D'}, {U'а', U'F'},
        {U'п', U'G'}, {U'р', U'H'}, {U'о', U'J'}, {U'л', U'K'}, {U'д', U'L'}, {U'я', U'Z'}, {U'ч', U'X'},
        {U'с', U'C'}, {U'м', U'V'}, {U'и', U'B'}, {U'т', U'N'}, {U'ь', U'M'},
    };
    // Capital Cyrillic letters lie 32 below the small ones (А..Я against а..я).
    const char32_t small = key >= U'А' && key <= U'Я' ? key + 32 : key;
    for (const Pair &p : kLayout)
        if (p.cyrillic == small) return p.latin;
    return key;
}

int CardCodeForKey(char32_t key) {
    switch (LatinKeyOf(key)) {
    case U'A':
    case U'1':
        return cdAce;
    case U'K':
        return cdKing;
    case U'Q':
        return cdQueen;
    case U'J':
        return cdJack;
    case U'T':
    case U'0':
        return cdTen;
    case U'*':
    case U'X':
        return cdJoker;
    default:
        break;
    }
    if (key >= U'2' && key <= U'9') return static_cast<int>(key - U'0');
    return 0;
}

TTableKeys::TTableKeys(TMainForm &mainForm, TAddForm1 &picker) : MainForm(mainForm), Picker(picker) {
    for (TFrame *mark : {&Mark, &HandMark}) {
        MainForm.Own(*mark, &MainForm.GroupBox2);
        mark->Visible = false;
    }
    for (int b = 1; b <= kBoxes; ++b) {
        TImage &waiting = WaitingImage[b];
        waiting.Name = "WaitingImage" + std::to_string(b);
        MainForm.Place(waiting, &MainForm.GroupBox2, BoxLeft(b), kRowTop[1], 33, 49);
        waiting.Visible = false;
        TLabel &mark = InPlayMark[b];
        mark.Name = "InPlayMark" + std::to_string(b);
        // In the free strip between the dealer's Add button and the box's total line.
        MainForm.Place(mark, &MainForm.GroupBox2, BoxLeft(b), 138, 81, 14);
        mark.Alignment = TAlignment::Center;
        mark.ParentFont = false;
        mark.Font = MakeFont("Courier New", 12, clYellow, true);
        mark.Caption = "\u25BC " + std::to_string(b);
        mark.Visible = false;
    }
    MainForm.DealingOrderItem.OnClick = [this](TObject *) { ToggleDealingOrder(); };
    for (int b = 1; b <= kBoxes; ++b) {
        MainForm.InPlayItems[b].OnClick = [this, b](TObject *) { ToggleInPlay(b); };
        MainForm.InPlayItems[b].Checked = FInPlay[b];
    }
    MainForm.UndoItem.OnClick = [this](TObject *) { Undo(); };
    MainForm.BoxInPlay = [this](int box) { return InPlay(box); };
    MainForm.RedoItem.OnClick = [this](TObject *) { Redo(); };
}

void TTableKeys::Say(TText text, TPromptArgs args) {
    MainForm.ShowPrompt(text, args);
    FSaid = true;
}

void TTableKeys::SayTarget() {
    if (FBox == 0)
        Say(TText::NextCardDealer);
    else if (Split(FBox))
        Say(TText::NextCardHand, {FBox, FHand});
    else
        Say(TText::NextCardBox, {FBox});
}

// Space and Enter on the table: the next deal once this one is over, else where the next card goes.
void TTableKeys::Confirm() {
    if (DealOver())
        MainForm.Next.Click();
    else if (TableEmpty() && FWaiting.empty() && !FDealingOrder)
        Say(TText::AddUpCard);
    else
        SayTarget();
}

void TTableKeys::SitOutEmptyBoxes() {
    bool any = false, changed = false;
    for (int b = 1; b <= kBoxes; ++b)
        any = any || MainForm.FHands[b][1][1] != cdEmpty;
    if (!any) return; // the up card came first: the boxes follow it
    for (int b = 1; b <= kBoxes; ++b)
        if (FInPlay[b] && MainForm.FHands[b][1][1] == cdEmpty) {
            FInPlay[b] = false;
            changed = true;
        }
    if (changed) SettingsChanged();
}

bool TTableKeys::DealOver() const {
    return MainForm.DealFinished();
}

bool TTableKeys::UpCard() const {
    return hand::DealerCountableCards(MainForm.FDealer) > 0;
}

bool TTableKeys::TableEmpty() const {
    for (int s = 1; s <= kSlots; ++s)
        if (MainForm.FDealer[s] != cdEmpty) return false;
    for (int b = 1; b <= kBoxes; ++b)
        if (MainForm.FHands[b][1][1] != cdEmpty) return false;
    return true;
}

bool TTableKeys::Open(int box, int hand) const {
    return MainForm.FHands[box][hand][1] != cdEmpty && table::HandOpen(MainForm, box, hand);
}

int TTableKeys::FirstOpenHand(int box) const {
    for (const int h : FOrder[box])
        if (Open(box, h)) return h;
    for (int h = 1; h <= kHands; ++h)
        if (Open(box, h)) return h;
    return 0;
}

void TTableKeys::TrackSplits() {
    for (int b = 1; b <= kBoxes; ++b) {
        std::vector<int> &order = FOrder[b];
        std::erase_if(order, [&](int h) { return MainForm.FHands[b][h][1] == cdEmpty; });
        for (int h = 1; h <= kHands; ++h) {
            if (MainForm.FHands[b][h][1] == cdEmpty || std::find(order.begin(), order.end(), h) != order.end())
                continue;
            // A split leaves the hand it split current: the new hand is played right after it.
            auto parent = std::find(order.begin(), order.end(), MainForm.FCurHand);
            if (h == 1 || MainForm.FCurBox != b || parent == order.end())
                order.insert(h == 1 ? order.begin() : order.end(), h);
            else
                order.insert(parent + 1, h);
        }
    }
}

bool TTableKeys::CanTake(int box) const {
    if (MainForm.FTakes[box]) return true;
    if (box == 0) return false;
    // A split box whose selected hand is over still has its open hands to play; selecting one opens
    // the box again, as a click on its radio button does.
    return Split(box) && UpCard() && !DealOver() && FirstOpenHand(box) != 0;
}

std::vector<int> TTableKeys::BoxesInPlay() const {
    std::vector<int> boxes;
    for (int b = 1; b <= kBoxes; ++b)
        if (FInPlay[b]) boxes.push_back(b);
    return boxes;
}

void TTableKeys::UseSettings(bool dealingOrder, const std::vector<int> &boxesInPlay) {
    FDealingOrder = dealingOrder;
    bool any = false;
    for (int b = 1; b <= kBoxes; ++b)
        FInPlay[b] = false;
    for (const int b : boxesInPlay)
        if (b >= 1 && b <= kBoxes) any = FInPlay[b] = true;
    if (!any) FInPlay[1] = true;
    FKnownBoxes = FKnownBoxes || BoxesInPlay().size() != static_cast<size_t>(kBoxes);
    Follow();
}

void TTableKeys::SettingsChanged() {
    if (OnSettingsChanged) OnSettingsChanged();
}

void TTableKeys::ToggleDealingOrder() {
    if (FDealingOrder && !FWaiting.empty()) {
        Say(TText::OrderLocked);
        return;
    }
    FDealingOrder = !FDealingOrder;
    FOverride = false;
    SettingsChanged();
    Say(FDealingOrder ? TText::DealingOrderOn : TText::BoxOrder);
    Follow();
}

void TTableKeys::ToggleInPlay(int box) {
    if (!TableEmpty() || !FWaiting.empty()) {
        Say(TText::BoxesLocked);
        return;
    }
    if (FInPlay[box] && BoxesInPlay().size() == 1) {
        Say(TText::NoBoxInPlay);
        return;
    }
    FInPlay[box] = !FInPlay[box];
    FKnownBoxes = true;
    SettingsChanged();
    Say(FInPlay[box] ? TText::BoxInPlay : TText::BoxOutOfPlay, {box});
    Follow();
}

void TTableKeys::MoveTo(int box) {
    FBox = box;
    if (box == 0 || !Split(box)) {
        FHand = 1;
        return;
    }
    const int selected = MainForm.SelectedHand(box);
    const bool checked = MainForm.FChosenBox == box && MainForm.FChosenHand == selected;
    if (FDealingOrder && !FOverride) {
        // The deal goes hand by hand in the order the hands were made.
        if (FirstOpenHand(box) != 0) FHand = FirstOpenHand(box);
        return;
    }
    if (checked && Open(box, selected))
        FHand = selected;
    else if (!Open(box, FHand))
        FHand = FirstOpenHand(box) != 0 ? FirstOpenHand(box) : selected;
}

// Where the next card comes from in dealing order.
void TTableKeys::FollowDeal() {
    const std::vector<int> inPlay = BoxesInPlay();
    if (DealOver()) return;
    if (!UpCard()) {
        // The user said the up card comes next: the boxes still without a card sit this deal out.
        if (FOverride && FBox == 0) return;
        FOverride = false;
        const size_t waiting = FWaiting.size();
        FBox = waiting < inPlay.size() ? inPlay[waiting] : 0;
        FHand = 1;
        return;
    }
    if (FOverride && CanTake(FBox)) {
        MoveTo(FBox);
        return;
    }
    FOverride = false;
    for (const int b : inPlay)
        if (MainForm.FHands[b][1][1] == cdEmpty && CanTake(b)) return MoveTo(b);
    for (const int b : inPlay)
        if (!Split(b) && MainForm.FHands[b][1][2] == cdEmpty && CanTake(b)) return MoveTo(b);
    for (const int b : inPlay)
        if (CanTake(b)) return MoveTo(b);
    if (CanTake(0)) return MoveTo(0);
    for (int b = 1; b <= kBoxes; ++b)
        if (CanTake(b)) return MoveTo(b);
}

void TTableKeys::Follow() {
    TrackSplits();
    const bool upCard = UpCard();
    if (TableEmpty() && FWaiting.empty()) {
        // A new deal: the boxes that took cards in the last one stay in play.
        bool used = false;
        for (int b = 1; b <= kBoxes; ++b)
            used = used || FUsed[b];
        bool same = true;
        for (int b = 1; b <= kBoxes; ++b)
            same = same && FUsed[b] == FInPlay[b];
        if (used && !same) {
            for (int b = 1; b <= kBoxes; ++b)
                FInPlay[b] = FUsed[b];
            SettingsChanged();
        }
        FKnownBoxes = FKnownBoxes || used;
        if (!FDealingOrder) FBox = 0;
        FOverride = false;
        // In dealing order a deal begins with the boxes, not with the dealer's card.
        if (FDealingOrder && MainForm.FPrompt == static_cast<int>(TText::AddUpCard))
            Say(TText::FirstCards);
    }
    for (int b = 1; b <= kBoxes; ++b)
        FUsed[b] = MainForm.FHands[b][1][1] != cdEmpty;

    if (FDealingOrder) {
        FollowDeal();
    } else {
        // A card put in with the mouse takes the frame to its hand, where the next one is likely to go.
        const bool byMouse = FSeenAtFollow >= 0 && MainForm.FCardsSeen > FSeenAtFollow && !FKeysEntered;
        if (byMouse && MainForm.FCurBox != 0 && CanTake(MainForm.FCurBox)) {
            FBox = MainForm.FCurBox;
            if (Split(FBox)) FHand = MainForm.FCurHand;
        } else if (upCard && !FHadUpCard && FSeenAtFollow >= 0) {
            // (A table taken back or kept brings its own target: nothing to open.)
            // The up card opens the boxes: the first box in play takes the next card.
            for (const int b : BoxesInPlay())
                if (CanTake(b)) {
                    FBox = b;
                    break;
                }
        }
        if (!CanTake(FBox)) {
            // The next box in play to the right that takes a card, else the dealer, else any place.
            int next = -1;
            for (int b = FBox + 1; b <= kBoxes && next < 0; ++b)
                if (InPlay(b) && CanTake(b) && (FKnownBoxes || MainForm.FHands[b][1][1] != cdEmpty)) next = b;
            if (next < 0 && CanTake(0)) next = 0;
            for (int i = 1; i <= kBoxes && next < 0; ++i) {
                const int b = (FBox + i) % (kBoxes + 1);
                if (CanTake(b)) next = b;
            }
            if (next >= 0) FBox = next;
        }
        MoveTo(FBox);
    }
    FHadUpCard = upCard;
    FSeenAtFollow = MainForm.FCardsSeen;
    FKeysEntered = false;
    ShowMarks();
}

void TTableKeys::ShowMarks() {
    for (int b = 1; b <= kBoxes; ++b)
        MainForm.InPlayItems[b].Checked = FInPlay[b];
    MainForm.DealingOrderItem.Checked = FDealingOrder;
    PlaceMarks();
}

bool TTableKeys::Framed() const {
    return CanTake(FBox) || (FDealingOrder && !UpCard() && !DealOver());
}

void TTableKeys::PlaceMarks() {
    const TColor color = FrameColorOn(MainForm.Color);
    Mark.PenColor = HandMark.PenColor = color;
    Mark.Visible = Framed();
    if (FBox == 0)
        Mark.SetBounds(244, 36, 89, 57);
    else
        Mark.SetBounds(BoxLeft(FBox) - 4, kRowTop[3] - 4, 89, kRowTop[4] + 49 - kRowTop[3] + 8);
    HandMark.Visible = Mark.Visible && FBox != 0 && Split(FBox) && Open(FBox, FHand);
    // Placed from the target alone, so that a table taken back shows its marks where they were.
    if (FBox != 0)
        HandMark.SetBounds(BoxLeft(FBox) - 21, kRowTop[FHand] + 14, 20, 21);
    else
        HandMark.SetBounds(0, 0, 0, 0);

    bool waiting[kBoxes + 1] = {};
    for (const auto &[box, code] : FWaiting) {
        waiting[box] = true;
        TImage &image = WaitingImage[box];
        if (image.PictureFile() != CardPictureFile(code)) {
            try {
                image.LoadFromFile(MainForm.Host, CardPictureFile(code));
            } catch (const EFOpenError &) {
                // The card's own entry tells of the missing picture; a plain face stands in here.
            }
        }
        image.Visible = true;
        image.Hint = ::Say(TText::PendingCard, MainForm.FLang);
    }
    for (int b = 1; b <= kBoxes; ++b) {
        if (!waiting[b]) {
            WaitingImage[b].Visible = false;
            WaitingImage[b].Hint.clear();
            WaitingImage[b].Clear();
        }
        InPlayMark[b].Visible = FInPlay[b];
        InPlayMark[b].Font.Color = color;
    }
}

void TTableKeys::Step(int direction) {
    for (int i = 1; i <= kBoxes; ++i) {
        const int b = ((FBox + direction * i) % (kBoxes + 1) + kBoxes + 1) % (kBoxes + 1);
        if (CanTake(b)) {
            FOverride = FDealingOrder;
            MoveTo(b);
            return;
        }
    }
    Say(TText::NoOtherPlace);
}

void TTableKeys::JumpTo(int box) {
    if (CanTake(box)) {
        FOverride = FDealingOrder;
        MoveTo(box);
        if (box == 0 && FDealingOrder && !UpCard()) Say(TText::UpCardNext);
    } else if (box == 0) {
        Say(TText::DealerClosed);
    } else if (!UpCard()) {
        Say(TText::NoUpCardYet);
    } else {
        Say(TText::BoxClosed, {box});
    }
}

void TTableKeys::StepHand(int direction) {
    if (FBox == 0 || !Split(FBox)) {
        if (FBox == 0)
            Say(TText::NoOtherPlace);
        else
            Say(TText::NoHandThere, {FBox});
        return;
    }
    int at = 0;
    while (at < kHands && kScreenOrder[at] != FHand)
        ++at;
    for (int i = at + direction; i >= 0 && i < kHands; i += direction)
        if (Open(FBox, kScreenOrder[i])) {
            FHand = kScreenOrder[i];
            FOverride = FDealingOrder;
            SelectTargetHand();
            return;
        }
    Say(TText::NoOtherPlace);
}

// Selecting a hand of a split box is a click on its radio button, with all that it does.
void TTableKeys::SelectTargetHand() {
    if (FBox != 0 && Split(FBox) && Open(FBox, FHand)) MainForm.ChooseHand(FBox, FHand);
}

bool TTableKeys::Available(int code) const {
    if (code == cdJoker) return true;
    const int tenRank = TenRankIndex(code);
    int left = tenRank != 0 ? MainForm.FTenRanks[tenRank] : MainForm.FShoe[code];
    for (const auto &[box, waiting] : FWaiting)
        left -= waiting == code;
    return left > 0;
}

// The Add button's handler with the picker's answer in place of the dialog.
void TTableKeys::Enter(int box, int code) {
    FKeysEntered = true;
    MainForm.BeginEntry(box);
    if (Picker.Accept(code)) MainForm.FinishEntry();
}

void TTableKeys::EnterCard(int code, bool doubled) {
    if (code == cdJoker && !MainForm.FJoker) {
        Say(TText::JokerOff);
        return;
    }
    bool started = false;
    if (DealOver()) {
        // A card after the deal is the first card of the next one.
        MainForm.NextClick(&MainForm.Next);
        Follow();
        started = true;
    }
    if (doubled && FBox == 0) {
        Say(TText::DealerNoDouble);
        return;
    }
    if (FDealingOrder && !UpCard()) {
        if (FBox != 0) {
            if (doubled) {
                Say(TText::DoubleNeedsTwo);
                return;
            }
            if (!Available(code)) {
                Say(TText::NoCardLeft);
                return;
            }
            FWaiting.emplace_back(FBox, code);
            Say(TText::WaitUpCard, {FBox});
            return;
        }
        // The up card, and then the cards that waited for it, through the same entry.
        Enter(0, code);
        FOverride = false; // the deal goes on with the boxes' second cards
        if (UpCard()) {
            const std::vector<std::pair<int, int>> waiting = std::move(FWaiting);
            FWaiting.clear();
            for (const auto &[box, card] : waiting)
                Enter(box, card);
            SitOutEmptyBoxes();
        }
        if (started) Say(TText::NextDealStarted);
        return;
    }
    if (!CanTake(FBox)) {
        JumpTo(FBox); // says why
        return;
    }
    SelectTargetHand();
    if (doubled) {
        const int *row = MainForm.FHands[FBox][FHand];
        if (row[2] == cdEmpty || row[3] != cdEmpty) {
            Say(TText::DoubleNeedsTwo);
            return;
        }
    }
    const int box = FBox, handNo = FHand;
    Enter(FBox, code);
    FOverride = false;
    if (doubled && box != 0 && MainForm.FHands[box][handNo][3] != cdEmpty) {
        // A doubled hand takes one card and stands.
        FBox = box;
        FHand = handNo;
        if (Open(box, handNo) || (!Split(box) && MainForm.FTakes[box])) Stand(true);
        Say(TText::Doubled, {box});
    }
    if (started) Say(TText::NextDealStarted);
}

// The hand takes no more cards: it is closed as a finished hand is.
void TTableKeys::Stand(bool doubled) {
    if (FBox == 0 || !CanTake(FBox)) {
        Say(TText::NothingToStand);
        return;
    }
    const int box = FBox;
    TMainForm &f = MainForm;
    if (Split(box) && !Open(box, FHand)) FHand = FirstOpenHand(box);
    if (f.FHands[box][Split(box) ? FHand : 1][2] == cdEmpty) {
        Say(TText::StandNeedsTwo, {box});
        return;
    }
    f.StandHand(box, FHand);
    f.ShowTable();
    if (!doubled) Say(TText::Stood, {box});
}

void TTableKeys::SplitTarget() {
    if (FBox == 0) {
        Say(TText::NothingToSplit);
        return;
    }
    SelectTargetHand();
    const int *row = MainForm.FHands[FBox][MainForm.SelectedHand(FBox)];
    const odds::Rules &rules = MainForm.FTableRules;
    // Split aces that drew an ace are closed where the table does not split them again: S is meant
    // for them even though the frame has gone on.
    bool aces = false;
    for (int h = 1; h <= kHands && Split(FBox); ++h) {
        const int *r = MainForm.FHands[FBox][h];
        aces = aces || (r[1] == cdAce && r[2] == cdAce && r[3] == cdEmpty);
    }
    if (aces && !rules.ResplitAces) {
        Say(TText::NoResplitAces, {FBox});
        return;
    }
    if (!hand::CanSplit(row)) {
        Say(TText::NoPair, {FBox});
        return;
    }
    const int most = std::min(rules.MaxHands, kHands);
    if (hand::HandsInBox(MainForm, FBox) >= most) {
        if (most == kHands)
            Say(TText::SplitLimit, {FBox});
        else
            Say(TText::SplitMostHands, {FBox, most});
        return;
    }
    if (!MainForm.FSplitOffers[FBox]) {
        Say(TText::BoxClosed, {FBox});
        return;
    }
    MainForm.Split1Click(MainForm.FSplitButtons[FBox]);
    // The split hand waits for its second card: the target stays on it.
    FHand = MainForm.FCurHand;
}

void TTableKeys::Undo() {
    FSeenAtFollow = -1; // the cards that come back are no entry of the mouse's
    if (!FHistory || !FHistory->Undo()) {
        Say(FHistory && FHistory->Failed() ? TText::UndoFailed : TText::NothingToUndo);
        return;
    }
    // A step may have changed the language: the toolkit's own words follow it.
    if (MainForm.OnLanguageChanged) MainForm.OnLanguageChanged();
    Follow();
    Say(TText::Undone);
}

void TTableKeys::Redo() {
    FSeenAtFollow = -1; // the cards that come back are no entry of the mouse's
    if (!FHistory || !FHistory->Redo()) {
        Say(FHistory && FHistory->Failed() ? TText::UndoFailed : TText::NothingToRedo);
        return;
    }
    if (MainForm.OnLanguageChanged) MainForm.OnLanguageChanged();
    Follow();
    Say(TText::Redone);
}

bool TTableKeys::Press(const TStroke &stroke) {
    FSaid = false;
    bool card = false;
    switch (stroke.Key) {
    case TKey::Enter:
        Confirm();
        break;
    case TKey::Delete:
        return false; // the table has nothing to delete: the widgets may
    case TKey::Left:
        Step(-1);
        break;
    case TKey::Right:
        if (FDealingOrder)
            Stand(false);
        else
            Step(1);
        break;
    case TKey::Up:
        StepHand(-1);
        break;
    case TKey::Down:
        StepHand(1);
        break;
    case TKey::Char: {
        const char32_t key = LatinKeyOf(stroke.Char);
        if (stroke.Ctrl) {
            if (key >= U'1' && key <= U'5') {
                JumpTo(static_cast<int>(key - U'0'));
            } else if (key == U'D') {
                JumpTo(0);
            } else if (key == U'Z') {
                Undo();
            } else if (key == U'Y') {
                Redo();
            } else {
                return false;
            }
        } else if (const int code = CardCodeForKey(stroke.Char)) {
            EnterCard(code, stroke.Shift);
            card = true;
        } else if (key == U'S') {
            SplitTarget();
        } else if (key == U'N') {
            if (MainForm.FCardsSeen == 0 || MainForm.FDealer[1] == cdEmpty)
                Say(TText::TableEmpty);
            else
                MainForm.Next.Click();
        } else if (stroke.Char >= U' ' && stroke.Char != 0x7F) {
            Say(TText::KeyHelp, {0, 0, stroke.Char});
        } else {
            return false;
        }
        break;
    }
    }
    Follow();
    // After a card the prompt names where the next one goes, unless it already told of this card.
    if (card && !FSaid && UpCard() && !DealOver() && Framed()) SayTarget();
    return true;
}

void TTableKeys::Save(std::string &out) const {
    store::TRecordWriter(out).Word("target").Int(FBox).Int(FHand).Int(FOverride).End();
    store::TRecordWriter record(out);
    record.Word("waiting").Int(static_cast<long long>(FWaiting.size()));
    for (const auto &[box, code] : FWaiting)
        record.Int(box).Int(code);
    record.End();
    // The order of play, where a resplit made it other than the hands' numbers.
    bool numbered = true;
    for (int b = 1; b <= kBoxes; ++b)
        numbered = numbered && std::is_sorted(FOrder[b].begin(), FOrder[b].end());
    if (numbered) return;
    store::TRecordWriter order(out);
    order.Word("order");
    for (int b = 1; b <= kBoxes; ++b) {
        order.Int(static_cast<long long>(FOrder[b].size()));
        for (const int h : FOrder[b])
            order.Int(h);
    }
    order.End();
}

bool TTableKeys::Restore(std::string_view bytes) {
    store::TRecordReader in(bytes);
    int box = 0, handNo = 0;
    bool override = false;
    long long count = 0;
    if (in.Word() != "target" || !in.Int(box, 0, kBoxes) || !in.Int(handNo, 1, kHands) || !in.Bool(override) ||
        !in.EndOfRecord() || in.Word() != "waiting" || !in.Int(count, 0, kBoxes))
        return false;
    std::vector<std::pair<int, int>> waiting;
    for (long long i = 0; i < count; ++i) {
        int b = 0, code = 0;
        if (!in.Int(b, 1, kBoxes) || !in.Int(code, 1, cdJoker) || !IsDealtCard(code)) return false;
        waiting.emplace_back(b, code);
    }
    if (!in.EndOfRecord()) return false;
    std::vector<int> order[kBoxes + 1];
    if (!in.AtEnd()) {
        if (in.Word() != "order") return false;
        for (int b = 1; b <= kBoxes; ++b) {
            long long hands = 0;
            if (!in.Int(hands, 0, kHands)) return false;
            for (long long i = 0; i < hands; ++i) {
                int h = 0;
                if (!in.Int(h, 1, kHands) || std::find(order[b].begin(), order[b].end(), h) != order[b].end())
                    return false;
                order[b].push_back(h);
            }
        }
        if (!in.EndOfRecord() || !in.AtEnd()) return false;
    }
    for (int b = 1; b <= kBoxes; ++b)
        FOrder[b] = std::move(order[b]);
    FBox = box;
    FHand = handNo;
    FOverride = override;
    FWaiting = std::move(waiting);
    FHadUpCard = UpCard();
    FSeenAtFollow = -1;
    return true;
}
