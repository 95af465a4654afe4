// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout, its menus and the shell commands.
#include "MainForm.h"
#include "text/Texts.h"
#include "OptionsFile.h"

// Builds the main window in code and ties its controls to the table's handlers. The constructor
// lays out the controls, then the menus, and calls FormCreate last, because the captions are
// written through pointer arrays that the two build steps fill. Those arrays count boxes, hands
// and slots from 1, and ShowTable and the click handlers reach the controls through them. FormShow
// then reads the options and fills the shoe before it tells listeners that the table is ready, and
// FormClose writes the options back.
TMainForm::TMainForm(IHost &host) : TForm("MainForm"), Host(host) {
    Caption = "Vornak Black Jack";
    ClientWidth = 760;
    ClientHeight = 454;
    Color = clTeal;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 16, clNavy);
    BuildLayout();
    BuildMenu();
    Timer.Interval = 100;
    // The timer runs from the start; with FFlashPrompt off, its first tick gives the prompt its
    // steady colour and stops it.
    Timer.Enabled = true;
    Timer.OnTimer = [this](TObject *s) { TimerTimer(s); };
    FormCreate();
}

// Places each control at fixed coordinates inside its parent and records the numbered ones in the
// F arrays. A control left out of its array would be missed by ShowTable and the other loops over
// boxes.
void TMainForm::BuildLayout() {
    Place(GroupBox2, this, 8, 0, 569, 449);

    Place(GroupBox3, &GroupBox2, 32, 16, 201, 113);
    Place(Prompt, &GroupBox3, 8, 16, 185, 89);
    Prompt.Alignment = TAlignment::Center;
    Prompt.CenterVertically = true;
    Prompt.WordWrap = true;
    Prompt.ParentFont = false;
    Prompt.Font = MakeFont("Courier New", 15, clNavy, true);

    Place(Label5, &GroupBox2, 256, 16, 60, 18);
    Label5.Alignment = TAlignment::Center;

    for (int s = 1; s <= kSlots; ++s) {
        DealerImage[s].Name = "ImageD" + std::to_string(s);
        // With no cards the slots lie 8 apart, slot 1 at 248 and slot 2 at 256, and those past
        // kKeptSlots lie on the last kept one. LayOutCards closes them up when more cards come.
        Place(DealerImage[s], &GroupBox2, 248 + CardOffset(s, 0, 8), 40, 33, 49);
        DealerImage[s].OnDblClick = [this](TObject *sender) { Image1DblClick(sender); };
        // The dealer's pictures are 33 wide but only 8 apart, so an empty one would otherwise take
        // the clicks meant for a card beneath it.
        DealerImage[s].ClickThroughWhenEmpty = true;
        FDealerImages[s] = &DealerImage[s];
    }
    Place(ScopeD, &GroupBox2, 360, 40, 81, 17);
    ScopeD.Alignment = TAlignment::Center;
    ScopeD.ParentFont = false;
    ScopeD.Font = MakeFont("Courier New", 15, clNavy);

    const TFont buttonFont = MakeFont("Times New Roman", 11, clNavy);
    // One size and font for the table's buttons. Captions come from elsewhere, the split button's
    // just below and the others' from ApplyLanguage.
    auto button = [&](TButton &b, int left, int top, const char *glyph) {
        Place(b, &GroupBox2, left, top, 81, 41);
        b.ParentFont = false;
        b.Font = buttonFont;
        b.Glyph = glyph;
    };
    button(AddD, 248, 96, "add");
    button(NewShuffle, 472, 16, "shuffle");
    button(Next, 472, 56, "next");
    AddD.OnClick = [this](TObject *s) { Add1Click(s); };
    NewShuffle.OnClick = [this](TObject *s) { NewShuffleClick(s); };
    Next.OnClick = [this](TObject *s) { NextClick(s); };

    for (int b = 1; b <= kBoxes; ++b) {
        // The box's controls are placed from x, so moving BoxLeft moves the whole column.
        const int x = BoxLeft(b);
        const std::string n = std::to_string(b);

        TLabel &scope = Scope[b];
        scope.Name = "Scope" + n;
        Place(scope, &GroupBox2, x, 152, 81, 17);
        scope.Alignment = TAlignment::Center;
        scope.ParentColor = false;
        scope.Color = clGreen;
        scope.ParentFont = false;
        scope.Font = MakeFont("Courier New", 15, clNavy);
        FScopeLabels[b] = &scope;

        for (int h = 1; h <= kHands; ++h) {
            for (int s = 1; s <= kSlots; ++s) {
                TImage &image = BoxImage[b][h][s];
                // The digits are box, hand and slot: Image123 is box 1, hand 2, slot 3.
                image.Name = "Image" + n + std::to_string(h) + std::to_string(s);
                Place(image, &GroupBox2, x + CardOffset(s, 0, 8), kRowTop[h], 33, 49);
                image.OnDblClick = [this](TObject *sender) { Image1DblClick(sender); };
                image.ClickThroughWhenEmpty = true; // the rows overlap
                FImages[b][h][s] = &image;
            }
            TRadioButton &radio = Radio[b][h];
            radio.Name = "Radio" + n + std::to_string(h);
            Place(radio, &GroupBox2, x - 19, kRowTop[h] + 16, 16, 17);
            // Hidden until ShowTable finds the hand open.
            radio.Visible = false;
            radio.Group = &RadioGroup;
            radio.OnClick = [this](TObject *s) { Radio13Click(s); };
            // The hands of all boxes join one group, since a single hand is chosen for the whole
            // table.
            RadioGroup.push_back(&radio);
            FHandRadios[b][h] = &radio;

            // In the narrow gap between the box's cards and the next box's radio buttons.
            TLabel &result = HandResult[b][h];
            result.Name = "Result" + n + std::to_string(h);
            Place(result, &GroupBox2, x + 82, kRowTop[h] + 3, 11, 17);
            result.Alignment = TAlignment::Center;
            result.ParentFont = false;
            result.Font = MakeFont("Courier New", 15, clNavy, true);
        }

        Add[b].Name = "Add" + n;
        button(Add[b], x, 304, "add");
        // ShowTable enables this from FTakes, and the split button from FSplitOffers.
        Add[b].Enabled = false;
        Add[b].OnClick = [this](TObject *s) { Add1Click(s); };
        FAddButtons[b] = &Add[b];

        Split[b].Name = "Split" + n;
        button(Split[b], x, 352, "split");
        // Set once, in English; ApplyLanguage does not touch it.
        Split[b].Caption = Say(TText::SplitButton, kEnglish);
        Split[b].Enabled = false;
        Split[b].OnClick = [this](TObject *s) { Split1Click(s); };
        FSplitButtons[b] = &Split[b];

        TLabel &step = Step[b];
        step.Name = "Step" + n;
        Place(step, &GroupBox2, x, 400, 81, 41);
        step.Alignment = TAlignment::Center;
        step.CenterVertically = true;
        step.WordWrap = true;
        step.ParentColor = false;
        step.Color = clGreen;
        step.ParentFont = false;
        step.Font = MakeFont("Courier New", 15, clMaroon);
        FStepLabels[b] = &step;
    }

    // Shoe panel.
    Place(GroupBox1, this, 576, 0, 177, 449);
    Place(SG, &GroupBox1, 8, 24, 161, 235);
    SG.ColWidths = {59, 48, 46};
    // A heading and ten card rows of 20 take 220 of the grid's 235.
    SG.DefaultRowHeight = 20;
    SG.Enabled = false;
    SG.ParentColor = false;
    SG.Color = clTeal;
    SG.ParentFont = false;
    SG.Font = MakeFont("Courier New", 11, clPurple, true);

    Place(GroupBox4, &GroupBox1, 2, 256, 173, 191);
    GroupBox4.ParentFont = false;
    GroupBox4.Font = MakeFont("Courier New", 13, clNavy);
    auto sign = [&](TLabel &label, const char *text, int left, int top) {
        Place(label, &GroupBox4, left, top, 16, 32);
        label.Caption = text;
        label.ParentFont = false;
        label.Font = MakeFont("Courier New", 27, clNavy);
    };
    sign(Label4, "-", 16, 14);
    sign(Label6, "+", 144, 11);
    sign(Label1, "-", 16, 101);
    sign(Label2, "+", 144, 99);
    Place(TrackBar1, &GroupBox4, 7, 32, 161, 33);
    Place(TrackBar2, &GroupBox4, 7, 120, 161, 33);
    // The bars only show the counts: ShowCountValues moves TrackBar1 by code, and the user cannot
    // drag them.
    TrackBar1.Enabled = TrackBar2.Enabled = false;
    Place(Label3, &GroupBox4, 8, 63, 121, 18);
    Place(Label13, &GroupBox4, 8, 151, 137, 18);
    Place(MainS, &GroupBox4, 136, 63, 33, 18);
    Place(RealS, &GroupBox4, 136, 151, 33, 18);
    MainS.Alignment = RealS.Alignment = TAlignment::Center;
    MainS.Caption = RealS.Caption = "0";
    // Stays empty under Hi-Lo and under a count whose reading has no ace side count.
    Place(AceLine, &GroupBox4, 8, 170, 160, 18);
    AceLine.ParentFont = false;
    AceLine.Font = MakeFont("Courier New", 11, clNavy);
}

// Fills the menu arrays, sets handlers and shortcuts, then puts the menus together. The arrays
// must be full before the loops that set OnClick, which follow every pointer in them.
void TMainForm::BuildMenu() {
    // Index 0 is the dealer and 1 to kBoxes are the boxes; Add1Click finds the box by comparing
    // the sender with these entries.
    FAddItems[0] = &N18;
    // These lists count from 0, so box b takes entry b - 1. Both need one item for each box.
    TMenuItem *addItems[] = {&N110, &N21, &N31, &N41, &N51};
    TMenuItem *editItems[] = {&N1st, &N2nd, &N3rd, &N4th, &N5th};
    FEditItems[0] = &Dealer1;
    for (int b = 1; b <= kBoxes; ++b) {
        FAddItems[b] = addItems[b - 1];
        FEditItems[b] = editItems[b - 1];
        FAddItems[b]->Enabled = false;
        FEditItems[b]->Enabled = false;
    }
    for (TMenuItem *item : FAddItems)
        item->OnClick = [this](TObject *s) { Add1Click(s); };
    for (TMenuItem *item : FEditItems)
        item->OnClick = [this](TObject *s) { Image1DblClick(s); };

    N4.ShortCut = "F2";
    N4.OnClick = [this](TObject *s) { NewShuffleClick(s); };
    N13.OnClick = [this](TObject *s) { NextClick(s); };
    // Opened by ShowTable once FEditOn[0] is set.
    Edit1.Enabled = false;
    N22.OnClick = N3.OnClick = [this](TObject *s) { N3Click(s); };
    Eng.OnClick = Rus.OnClick = [this](TObject *s) { EngClick(s); };
    Eng.Checked = true;
    N5.ShortCut = "F1";
    N5.OnClick = [this](TObject *s) { N5Click(s); };
    N7.OnClick = [this](TObject *s) { N7Click(s); };
    // N10 opens the preferences through N9Click; N9 itself is the head of the options menu and
    // gets no handler here.
    N10.OnClick = [this](TObject *s) { N9Click(s); };
    N15.OnClick = [this](TObject *s) { N15Click(s); };
    N16.OnClick = [this](TObject *s) { N16Click(s); };

    N17.Add(N18).Add(N19);
    for (int b = 1; b <= kBoxes; ++b)
        N17.Add(*FAddItems[b]);
    Edit1.Add(Dealer1).Add(N12);
    for (int b = 1; b <= kBoxes; ++b)
        Edit1.Add(*FEditItems[b]);
    N24.ShortCut = "F3";
    N24.OnClick = [this](TObject *s) { N24Click(s); };
    // These items get only their shortcuts and places here, no handlers; the same goes for the
    // boxes in play and PracticeItem.
    UndoItem.ShortCut = "Ctrl+Z";
    RedoItem.ShortCut = "Ctrl+Y";
    DealingOrderItem.ShortCut = "F4";
    for (int b = 1; b <= kBoxes; ++b) {
        InPlayItems[b].Name = "InPlay" + std::to_string(b);
        // F4 and F12 belong to other items, so the run of box keys has to stay between them.
        InPlayItems[b].ShortCut = "F" + std::to_string(4 + b); // F5 .. F9
        InPlayMenu.Add(InPlayItems[b]);
    }
    // The order of the Add calls is the order of the items in the menu.
    N1.Add(N4).Add(N8).Add(N13).Add(N17).Add(Edit1).Add(N24).Add(UndoItem).Add(RedoItem).Add(DealingOrderItem);
    PracticeItem.ShortCut = "F12";
    N1.Add(InPlayMenu).Add(PracticeItem).Add(N20).Add(N22);
    Language1.Add(Eng).Add(Rus);
    N9.Add(Language1).Add(N11).Add(N10).Add(N14).Add(N15).Add(N16);
    N2.Add(N5).Add(N6).Add(N7);
    Menu = {&N1, &N9, &N2, &N3};
}

void TMainForm::FormCreate() {
    ApplyLanguage();
    // The order must match ShowShoeGrid, which puts aces in row 1 and value v in row 12 - v: tens
    // in row 2, twos in row 10. ApplyLanguage writes the heading in row 0.
    const char *rows[] = {"   A", "10,J,D,K", "   9", "   8", "   7", "   6", "   5", "   4", "   3", "   2"};
    for (int r = 1; r <= 10; ++r)
        SG.Cells(0, r) = rows[r - 1];
}

void TMainForm::FormShow() {
    LoadStartOptions(*this);
    ResetShoe();
    ShowPrompt(TText::AddUpCard);
    // Last, so that a listener such as one offering a kept game finds the options read and the
    // fresh shoe on the table.
    if (OnTableReady) OnTableReady();
}

// A save that fails is reported, and the program ends all the same.
void TMainForm::FormClose() {
    // With OptionsHeld set nothing is written here, and the options file stays as it is.
    if (!Files.OptionsHeld) TrySaveOptions(*this, Files.Options);
}

void TMainForm::N3Click(TObject *) {
    Close();
}

void TMainForm::N24Click(TObject *) {
    // Without a listener the menu item and F3 do nothing.
    if (OnExactOdds) OnExactOdds();
}
