// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditForm.h"
#include "state/TableModel.h"
#include "platform/Contrast.h"
#include "text/Texts.h"

namespace {


// A picture file that cannot be read costs the picture only: the card is stored all the same, so
// the table, the shoe and the count stay in step.
void LoadCardPicture(TMainForm &form, TImage &image, int code) {
    try {
        image.LoadFromFile(form.Host, CardPictureFile(code));
    } catch (const EFOpenError &e) {
        form.Host.ShowError(e.what());
    }
}

} // namespace

TEditForm::TEditForm(TMainForm &mainForm) : TForm("EditForm"), MainForm(mainForm) {
    ClientWidth = 463;
    ClientHeight = 102;
    Color = clTeal;
    ParentColor = false;
    ParentFont = false;
    Font.Name = "Courier New";
    Font.Size = 16;
    Font.Color = clNavy;
    for (int s = 1; s <= kSlots; ++s) {
        TImage &image = Image[s];
        image.Name = "Image" + std::to_string(s);
        Place(image, this, 4 + CardOffset(s, 0, 65), 7, 64, 88);
        image.Enabled = false;
        image.OnClick = [this](TObject *sender) { Image1Click(sender); };
        PopupMenu[s].Name = "PopupMenu" + std::to_string(s);
        PopupMenu[s].OnPopup = [this](TObject *sender) { PopupMenu1Popup(sender); };
        image.OnContextPopup = [this, s](TObject *) { PopupMenu[s].Popup(); };
        FSlotImages[s] = &image;
    }
    Own(CursorMark, this);
    CursorMark.Visible = false;
}

void TEditForm::PlaceCursor() {
    const int *row = EditedRow();
    int last = 1;
    for (int s = 1; s <= kSlots; ++s)
        if (row[s] != cdEmpty) last = s;
    if (FCursor < 1) FCursor = 1;
    if (FCursor > last) FCursor = last;
    // A row of more than seven cards overlaps them in the window's room, as on the table.
    for (int s = 1; s <= kSlots; ++s)
        FSlotImages[s]->SetBounds(4 + CardOffset(s, last, 65), 7, 64, 88);
    CursorMark.SetBounds(2 + CardOffset(FCursor, last, 65), 5, 68, 92);
    CursorMark.PenColor = FrameColorOn(Color);
    CursorMark.Visible = true;
}

bool TEditForm::Press(const TTableKeys::TStroke &stroke) {
    using TKey = TTableKeys::TKey;
    switch (stroke.Key) {
    case TKey::Left:
        --FCursor;
        break;
    case TKey::Right:
        ++FCursor;
        break;
    case TKey::Delete:
        PopupMenu1Popup(&PopupMenu[FCursor]);
        break;
    case TKey::Char: {
        const int code = stroke.Ctrl ? 0 : CardCodeForKey(stroke.Char);
        if (code == 0) return false;
        MainForm.FLastCard = cdNone;
        if (FPicker && FSlotImages[FCursor]->Enabled && FPicker->Accept(code)) ChangeCard(FCursor);
        break;
    }
    default:
        return false;
    }
    PlaceCursor();
    return true;
}

int TEditForm::SlotOf(TObject *Sender) const {
    for (int s = 1; s <= kSlots; ++s)
        if (Sender == FSlotImages[s] || Sender == &PopupMenu[s]) return s;
    return 0;
}

int *TEditForm::EditedRow() {
    return MainForm.FCurBox == 0 ? MainForm.FDealer : MainForm.FHands[MainForm.FCurBox][MainForm.FCurHand];
}

TImage *const *TEditForm::MainWindowImages() {
    return MainForm.FCurBox == 0 ? MainForm.FDealerImages
                                 : MainForm.FImages[MainForm.FCurBox][MainForm.FCurHand];
}

void TEditForm::ShowCard(int slot) {
    TImage &image = *FSlotImages[slot];
    image.Cursor = TCursor::HandPoint;
    image.Enabled = true;
    image.Hint = Say(TText::EditSlotHint, MainForm.FLang);
}

void TEditForm::ShowEmpty(int slot) {
    TImage &image = *FSlotImages[slot];
    image.Clear();
    image.Enabled = false;
    image.Cursor = TCursor::Default;
    image.Hint.clear();
}

void TEditForm::FormShow() {
    Caption = Say(TText::EditCaption, MainForm.FLang);
    Color = MainForm.Color;
    Font.Color = MainForm.Font.Color;
    const int *row = EditedRow();
    TImage *const *images = MainWindowImages();
    for (int s = 1; s <= kSlots; ++s) {
        if (row[s] == cdEmpty) {
            ShowEmpty(s);
            continue;
        }
        FSlotImages[s]->Assign(*images[s]);
        ShowCard(s);
    }
    // The frame starts on the last card, the one most often mistyped.
    FCursor = kSlots;
    PlaceCursor();
}

void TEditForm::FormClose() {
    for (int s = 1; s <= kSlots; ++s)
        ShowEmpty(s);
    CursorMark.Visible = false;
    MainForm.FLastCard = cdNone;
}

void TEditForm::Image1Click(TObject *Sender) {
    const int s = SlotOf(Sender);
    if (s == 0 || !FSlotImages[s]->Enabled) return;
    TMainForm &f = MainForm;

    f.FLastCard = cdNone;
    f.Host.ShowModal(*f.AddForm1);
    FCursor = s;
    ChangeCard(s);
}

// Puts the card in FLastCard in the slot, in the main window too, and brings the table up to date.
void TEditForm::ChangeCard(int s) {
    TMainForm &f = MainForm;
    if (f.FLastCard == cdNone) return;
    LoadCardPicture(f, *FSlotImages[s], f.FLastCard);
    f.ChangeCard(s);
    f.ShowTable();
    if (f.OnStepDone) f.OnStepDone();
}

void TEditForm::PopupMenu1Popup(TObject *Sender) {
    const int s = SlotOf(Sender);
    if (s == 0) return;
    TMainForm &f = MainForm;
    if (EditedRow()[s] == cdEmpty) return;
    if (!f.Host.AskYesNo(Say(TText::AskReturnCard, f.FLang), Say(TText::ExtractCardCaption, f.FLang))) return;

    CloseGap(s);
    f.RemoveCard(s);
    f.ShowTable();
    // Slot 1 stays clickable even when the hand is now empty, so a card can be put back there.
    const int *row = EditedRow();
    for (int slot = kSlots; slot >= 2; --slot)
        if (row[slot] == cdEmpty) ShowEmpty(slot);
    if (f.OnStepDone) f.OnStepDone();
}

// The window's pictures close up over the card going back to the shoe, as its row will.
void TEditForm::CloseGap(int slot) {
    const int *row = EditedRow();
    int last = slot;
    while (last < kSlots && row[last + 1] != cdEmpty)
        ++last;
    for (int a = slot; a < last; ++a)
        FSlotImages[a]->Assign(*FSlotImages[a + 1]);
    FSlotImages[last]->Clear();
}

void TMainForm::Image1DblClick(TObject *Sender) {
    int box = FCurBox;
    int hand = FCurHand;
    for (int s = 1; s <= kSlots; ++s)
        if (Sender == FDealerImages[s]) box = 0;
    for (int b = 1; b <= kBoxes; ++b)
        for (int h = 1; h <= kHands; ++h)
            for (int s = 1; s <= kSlots; ++s)
                if (Sender == FImages[b][h][s]) {
                    box = b;
                    hand = h;
                }
    if (Sender == &Dealer1) box = 0;
    for (int b = 1; b <= kBoxes; ++b)
        if (Sender == FEditItems[b]) {
            box = b;
            hand = SelectedHand(b);
        }

    // An empty hand is not edited, and a refused opening leaves the current box and hand alone.
    if (box != 0 && FHands[box][hand][1] == cdEmpty) return;
    FCurBox = box;
    if (box != 0) {
        FCurHand = hand;
        // Selecting the hand of a split box works as a click on its radio button. An unsplit box
        // has only hand 1 and its radio button is hidden: checking it would clear the box's
        // result line, and take the selection away from the hand chosen in a split box.
        if (FHands[box][2][1] != cdEmpty) ChooseHand(FCurBox, FCurHand);
    }
    Host.ShowModal(*EditForm);
}
