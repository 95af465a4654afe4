// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableKeys.h"
#include "Contrast.h"
#include "advice/HandRules.h"
#include "settings/LangTables.h"

namespace {

// Top of each hand's row on the table: hand 3 above hand 1, hand 2 below it, hand 4 at the bottom.
constexpr int kRowTop[kHands + 1] = {0, 200, 224, 176, 248};
// The hands of a box from the top row down.
constexpr int kScreenOrder[kHands] = {3, 1, 2, 4};

int BoxLeft(int box) {
    return 24 + 112 * (box - 1);
}

// A mark colour that stands out on the table's colour: yellow where it reads well, else black or
// white, whichever reads better.
TColor MarkColorOn(TColor background) {
    if (ContrastRatio(clYellow, background) >= 3.0) return clYellow;
    return ContrastRatio(clBlack, background) >= ContrastRatio(clWhite, background) ? clBlack : clWhite;
}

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
    MainForm.OnEntryStarting = [this] {
        FPending = TTableSnapshot::Of(MainForm);
        if (FPending->Empty()) FHistory.clear(); // the first card of a deal
    };
    MainForm.OnCardEntered = [this] {
        if (FPending) FHistory.push_back({std::move(*FPending), TTableSnapshot::Of(MainForm, false)});
        FPending.reset();
    };
}

bool TTableKeys::DealOver() const {
    const int *d = MainForm.FDealer;
    return hand::DealerCountableCards(d) > 0 && (d[0] == 0 || d[0] >= 17);
}

bool TTableKeys::Open(int box, int hand) const {
    return MainForm.FHands[box][hand][1] != cdEmpty && MainForm.FHandRadios[box][hand]->Visible;
}

int TTableKeys::FirstOpenHand(int box) const {
    for (int h = 1; h <= kHands; ++h)
        if (Open(box, h)) return h;
    return 0;
}

bool TTableKeys::CanTake(int box) const {
    if (box == 0) return MainForm.AddD.Enabled;
    if (MainForm.FAddButtons[box]->Enabled) return true;
    // A split box whose selected hand is over still has its open hands to play; selecting one opens
    // the box again, as a click on its radio button does.
    return Split(box) && hand::DealerCountableCards(MainForm.FDealer) > 0 && !DealOver() &&
           FirstOpenHand(box) != 0;
}

void TTableKeys::MoveTo(int box) {
    FBox = box;
    if (box == 0 || !Split(box)) {
        FHand = 1;
        return;
    }
    const int selected = MainForm.SelectedHand(box);
    const bool checked = MainForm.FHandRadios[box][selected]->Checked();
    if (checked && Open(box, selected))
        FHand = selected;
    else if (!Open(box, FHand))
        FHand = FirstOpenHand(box) != 0 ? FirstOpenHand(box) : selected;
}

void TTableKeys::Follow() {
    const bool upCard = hand::DealerCountableCards(MainForm.FDealer) > 0;
    bool empty = true;
    for (int s = 1; s <= kSlots && empty; ++s)
        empty = MainForm.FDealer[s] == cdEmpty;
    for (int b = 1; b <= kBoxes && empty; ++b)
        empty = MainForm.FHands[b][1][1] == cdEmpty;
    if (empty) {
        FHistory.clear(); // a new deal: nothing of the last one can be taken back
        FBox = 0;
    }

    if (upCard && !FHadUpCard) {
        for (int b = 1; b <= kBoxes; ++b)
            if (CanTake(b)) {
                FBox = b;
                break;
            }
    }
    FHadUpCard = upCard;

    if (!CanTake(FBox)) {
        // The next place that takes a card, going right and round.
        for (int i = 1; i <= kBoxes; ++i) {
            const int b = (FBox + i) % (kBoxes + 1);
            if (CanTake(b)) {
                FBox = b;
                break;
            }
        }
    }
    MoveTo(FBox);
    PlaceMarks();
}

void TTableKeys::PlaceMarks() {
    const TColor color = MarkColorOn(MainForm.Color);
    Mark.PenColor = HandMark.PenColor = color;
    Mark.Visible = CanTake(FBox);
    if (FBox == 0)
        Mark.SetBounds(244, 36, 89, 57);
    else
        Mark.SetBounds(BoxLeft(FBox) - 4, kRowTop[3] - 4, 89, kRowTop[4] + 49 - kRowTop[3] + 8);
    HandMark.Visible = Mark.Visible && FBox != 0 && Split(FBox) && Open(FBox, FHand);
    if (FBox != 0) HandMark.SetBounds(BoxLeft(FBox) - 21, kRowTop[FHand] + 14, 20, 21);
}

void TTableKeys::Step(int direction) {
    for (int i = 1; i <= kBoxes; ++i) {
        const int b = ((FBox + direction * i) % (kBoxes + 1) + kBoxes + 1) % (kBoxes + 1);
        if (CanTake(b)) {
            MoveTo(b);
            return;
        }
    }
}

void TTableKeys::StepHand(int direction) {
    if (FBox == 0 || !Split(FBox)) return;
    int at = 0;
    while (at < kHands && kScreenOrder[at] != FHand)
        ++at;
    for (int i = at + direction; i >= 0 && i < kHands; i += direction)
        if (Open(FBox, kScreenOrder[i])) {
            FHand = kScreenOrder[i];
            SelectTargetHand();
            return;
        }
}

// Selecting a hand of a split box is a click on its radio button, with all that it does.
void TTableKeys::SelectTargetHand() {
    if (FBox != 0 && Split(FBox) && Open(FBox, FHand)) MainForm.FHandRadios[FBox][FHand]->Click();
}

void TTableKeys::EnterCard(int code) {
    if (!CanTake(FBox)) return;
    SelectTargetHand();
    TButton &add = FBox == 0 ? MainForm.AddD : *MainForm.FAddButtons[FBox];
    if (!add.Enabled) return;
    // The Add button's handler with the picker's answer in place of the dialog.
    MainForm.BeginEntry(FBox);
    if (!Picker.Accept(code)) {
        FPending.reset();
        return;
    }
    MainForm.FinishEntry();
}

void TTableKeys::SplitTarget() {
    if (FBox == 0) return;
    SelectTargetHand();
    MainForm.FSplitButtons[FBox]->Click();
}

void TTableKeys::Undo() {
    TMainForm &f = MainForm;
    if (FHistory.empty()) {
        f.ShowPrompt(f.Text(KeysLangText, klNothingToUndo));
        return;
    }
    const TEntry &last = FHistory.back();
    const TTableSnapshot now = TTableSnapshot::Of(f, false);
    if (!now.SameTable(last.After)) {
        // Something else changed the cards since (a split, an edit, the options): putting the
        // earlier table back would undo that too.
        int handsNow = 0, handsThen = 0;
        for (int b = 1; b <= kBoxes; ++b)
            for (int h = 2; h <= kHands; ++h) {
                handsNow += now.Hands[b][h][1] != cdEmpty;
                handsThen += last.After.Hands[b][h][1] != cdEmpty;
            }
        if (handsNow > handsThen) {
            f.ShowPrompt(f.Text(KeysLangText, klSplitStopsUndo));
            return;
        }
        FHistory.clear();
        f.ShowPrompt(f.Text(KeysLangText, klTableChanged));
        return;
    }
    const int box = last.After.CurBox, handNo = last.After.CurHand;
    last.Before.ApplyTo(f);
    FHistory.pop_back();
    FBox = box;
    FHand = box == 0 ? 1 : handNo;
    Follow();
}

bool TTableKeys::Press(const TStroke &stroke) {
    switch (stroke.Key) {
    case TKey::Left:
        Step(-1);
        break;
    case TKey::Right:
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
                if (CanTake(static_cast<int>(key - U'0'))) MoveTo(static_cast<int>(key - U'0'));
            } else if (key == U'D') {
                if (CanTake(0)) MoveTo(0);
            } else if (key == U'Z') {
                Undo();
            } else {
                return false;
            }
        } else if (const int code = CardCodeForKey(stroke.Char)) {
            EnterCard(code);
        } else if (key == U'S') {
            SplitTarget();
        } else if (key == U'N') {
            MainForm.Next.Click();
        } else {
            return false;
        }
        break;
    }
    }
    Follow();
    return true;
}
