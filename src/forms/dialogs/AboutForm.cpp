// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutForm.h"
#include "text/AboutSettings.h"
#include "text/Texts.h"

namespace {

// The ace of the card pictures serves as the program's emblem.
constexpr const char *kEmblemFile = "cards//a.bmp";

} // namespace

// Run once at program start, the window being kept for the whole run. Only what stays the same is
// set here: places, handlers, the title and the link texts. Captions in the table's language and
// the table's colours wait for FormShow, which can differ from one opening to the next.
TAboutForm::TAboutForm(TMainForm &mainForm) : TForm("AboutForm"), MainForm(mainForm) {
    ClientWidth = 337;
    ClientHeight = 252;
    Color = clTeal;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 13, clNavy);

    Place(Image1, this, 8, 8, 57, 49);
    Place(Label2, this, 80, 8, 249, 31);
    Label2.Caption = "Vornak BlackJack";
    Label2.Alignment = TAlignment::Center;
    Label2.ParentFont = false;
    // At 29 pixels the title is wider than its label and would lose a letter at either end.
    Label2.Font = MakeFont("Courier New", 25, clNavy, true);
    Place(Label3, this, 152, 40, 105, 14);
    Place(Label6, this, 8, 104, 321, 14);
    Label6.Alignment = TAlignment::Center;
    Place(Label9, this, 8, 136, 321, 14);

    Place(Label8, this, 8, 152, 177, 17);
    Label8.Caption = ContactWeb;
    Place(Label7, this, 208, 152, 121, 17);
    Label7.Caption = ContactMail;
    Label7.Alignment = TAlignment::Center;
    // Both links carry a font of their own, so their colour can change under the mouse without
    // touching the other labels.
    for (TLabel *link : {&Label8, &Label7}) {
        link->ParentFont = false;
        link->Font = MakeFont("Courier New", 13, clBlue, false, true);
        link->Cursor = TCursor::HandPoint;
    }
    Label7.OnClick = [this](TObject *s) { Label7Click(s); };
    Label8.OnClick = [this](TObject *s) { Label8Click(s); };
    Label7.OnMouseEnter = [this](TObject *s) { Label7MouseEnter(s); };
    Label8.OnMouseEnter = [this](TObject *s) { Label8MouseEnter(s); };
    Label7.OnMouseLeave = [this](TObject *s) { Label7MouseLeave(s); };
    Label8.OnMouseLeave = [this](TObject *s) { Label8MouseLeave(s); };

    Place(BitBtn1, this, 120, 216, 105, 25);
    BitBtn1.Caption = "OK";
    BitBtn1.Glyph = "ok";
    BitBtn1.Default = true;
    BitBtn1.ParentFont = false;
    BitBtn1.Font = MakeFont("Times New Roman", 13, clNavy);
    BitBtn1.OnClick = [this](TObject *s) { BitBtn1Click(s); };
}

// Red, unless the window itself is red, where the link would vanish; then yellow. The window's
// present Color decides, not a stored choice.
TColor TAboutForm::HoverColor() const {
    return Color == clRed ? clYellow : clRed;
}

// The same guard for a link without the mouse over it: on a blue window it is gray and turns red
// under the mouse, on a teal one it is blue and turns red.
TColor TAboutForm::RestingColor() const {
    return Color == clBlue ? clGray : clBlue;
}

void TAboutForm::FormShow() {
    Caption = Say(TText::AboutCaption, MainForm.FLang);
    Label3.Caption = Say(TText::Version, MainForm.FLang);
    Label6.Caption = Say(TText::Notice, MainForm.FLang);
    Label9.Caption = Say(TText::ContactUs, MainForm.FLang);

    // Color has to be taken over before RestingColor is called below, since that compares against
    // it; the other way round the links would be chosen for the previous background.
    Color = MainForm.Color;
    Font.Color = MainForm.Font.Color;
    // The title has its own font, set in the constructor, so the form's text colour is handed to
    // it separately.
    Label2.Font.Color = MainForm.Font.Color;
    Label7.Font.Color = Label8.Font.Color = RestingColor();

    // Without its picture file the emblem is drawn plain; that is no reason to bother the user.
    try {
        Image1.LoadFromFile(MainForm.Host, kEmblemFile);
    } catch (const EFOpenError &) {
    }
}

void TAboutForm::BitBtn1Click(TObject *) {
    Close();
}

void TAboutForm::Label7Click(TObject *) {
    // The label's text is the bare address; the scheme and a ready subject line are added only for
    // the mail program.
    MainForm.Host.ShellOpen(std::string("mailto:") + ContactMail + "?subject=Question");
}

void TAboutForm::Label8Click(TObject *) {
    MainForm.Host.ShellOpen(ContactWeb);
}

void TAboutForm::Label7MouseEnter(TObject *) {
    Label7.Font.Color = HoverColor();
}
void TAboutForm::Label8MouseEnter(TObject *) {
    Label8.Font.Color = HoverColor();
}
// Leaving goes back through RestingColor, as FormShow does, so no earlier colour needs to be
// remembered.
void TAboutForm::Label7MouseLeave(TObject *) {
    Label7.Font.Color = RestingColor();
}
void TAboutForm::Label8MouseLeave(TObject *) {
    Label8.Font.Color = RestingColor();
}
