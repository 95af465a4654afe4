// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsForm.h"
#include "text/Texts.h"
#include "table/OptionsFile.h"
#include "files/TableColors.h"

#include <charconv>
#include <filesystem>

namespace {

// The save dialog proposes its extension; a name typed without one gets it.
std::string WithExtension(const std::string &name, const std::string &extension) {
    // Any extension counts, not just the proposed one: "table" becomes "table.vnk", while
    // "table.txt" and "table.v2" stay as typed.
    if (extension.empty() || std::filesystem::path(name).has_extension()) return name;
    return name + "." + extension;
}

} // namespace

// Builds the controls and binds their handlers, which write each change straight into MainForm.
// Captions given here keep one language; those that follow the table's language are filled in by
// FormShow.
TOptionsForm::TOptionsForm(TMainForm &mainForm) : TForm("OptionsForm"), MainForm(mainForm) {
    ClientWidth = 397;
    ClientHeight = 230;
    Color = clTeal;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 13, clNavy);

    Place(Label1, this, 8, 12, 137, 16);
    Place(EditShoe, this, 144, 8, 17, 24);
    EditShoe.ParentColor = false;
    EditShoe.Color = clOlive;
    EditShoe.ParentFont = false;
    EditShoe.Font = MakeFont("Courier New", 16, clBlue, true);
    Place(UpDown, this, 161, 8, 15, 24);
    // The same one to nine decks that EditShoeChange accepts, since it reads its limits from here;
    // nine is also the most the odds engine is made for.
    UpDown.Min = 1;
    UpDown.Max = 9;
    UpDown.Wrap = false;
    UpDown.Associate = &EditShoe;
    UpDown.SetPosition(1); // before the change handler is bound: the start is no edit
    EditShoe.OnChange = [this](TObject *s) { EditShoeChange(s); };

    Place(CheckBox2, this, 208, 12, 169, 17);
    Place(CheckBox1, this, 8, 40, 137, 17);
    CheckBox1.Caption = Say(TText::SurrenderPass, kEnglish);
    Place(CheckBox3, this, 8, 72, 161, 17);
    Place(JokerCB, this, 8, 104, 161, 17);
    JokerCB.Caption = Say(TText::JokerBox, kEnglish);
    CheckBox1.OnClick = [this](TObject *s) { CheckBox1Click(s); };
    CheckBox3.OnClick = [this](TObject *s) { CheckBox3Click(s); };
    JokerCB.OnClick = [this](TObject *s) { JokerCBClick(s); };
    CheckBox2.OnClick = [this](TObject *s) { CheckBox2Click(s); };

    Place(GroupBox2, this, 8, 128, 185, 65);
    GroupBox2.Caption = Say(TText::DoubleFrame, kEnglish);
    Place(RadioButton1, &GroupBox2, 8, 16, 153, 17);
    RadioButton1.Caption = Say(TText::DoubleNineToEleven, kEnglish);
    Place(RadioButton2, &GroupBox2, 9, 40, 174, 17);
    FDoubleGroup = {&RadioButton1, &RadioButton2};
    // Both buttons share one handler. It looks only at RadioButton1, so it need not know which of
    // the two was clicked.
    for (TRadioButton *radio : FDoubleGroup) {
        radio->Group = &FDoubleGroup;
        radio->OnClick = [this](TObject *s) { RadioButton1Click(s); };
    }

    Place(GroupBox1, this, 208, 38, 183, 155);
    Place(CColorGrid, &GroupBox1, 48, 41, 96, 96);
    CColorGrid.Hint = Say(TText::ColorsHint, kRussian);
    CColorGrid.OnChange = [this](TObject *s) { CColorGridChange(s); };

    const TFont buttonFont = MakeFont("Times New Roman", 13, clNavy);
    auto button = [&](TButton &b, int left, const char *caption, const char *glyph) {
        Place(b, this, left, 201, 113, 25);
        b.ParentFont = false;
        b.Font = buttonFont;
        b.Caption = caption;
        b.Glyph = glyph;
    };
    button(BitBtn1, 16, Say(TText::OkButton, kEnglish), "ok");
    BitBtn1.Default = true;
    button(BitBtn3, 144, "", "save");
    BitBtn3.Default = true;
    button(BitBtn2, 272, Say(TText::CancelButton, kEnglish), "cancel");
    BitBtn1.OnClick = BitBtn2.OnClick = [this](TObject *s) { BitBtn1Click(s); };
    BitBtn3.OnClick = [this](TObject *s) { BitBtn3Click(s); };
}

// Loads the controls from MainForm at every opening. The deck number is not among them: ShowDecks
// sets it.
void TOptionsForm::FormShow() {
    // Marks a deck edit since this opening; EditShoeChange raises it, so whatever was put in the
    // edit before now does not count.
    FDecksChanged = false;

    Caption = Say(TText::OptionsCaption, MainForm.FLang);
    BitBtn3.Caption = Say(TText::OptionsSave, MainForm.FLang);
    CheckBox3.Caption = Say(TText::SurrenderOnAce, MainForm.FLang);
    RadioButton2.Caption = Say(TText::DoubleAnyTwo, MainForm.FLang);
    CheckBox2.Caption = Say(TText::FlashPrompt, MainForm.FLang);
    GroupBox1.Caption = Say(TText::ColorSetting, MainForm.FLang);
    Label1.Caption = Say(TText::DeckNumber, MainForm.FLang);

    Color = MainForm.Color;
    Font.Color = MainForm.Font.Color;

    // Order matters: the surrender box's handler takes the ace rule from CheckBox3 as set here.
    CheckBox3.SetChecked(MainForm.FSurrenderAce);
    CheckBox1.SetChecked(MainForm.FSurrender);
    // Done here as well, so that the ace box is greyed even if the surrender box was already clear
    // and its handler had nothing to react to.
    if (!MainForm.FSurrender) CheckBox3.Enabled = false;
    JokerCB.SetChecked(MainForm.FJoker);
    if (MainForm.FDoubleAny)
        RadioButton2.SetChecked(true);
    else
        RadioButton1.SetChecked(true);
    CheckBox2.SetChecked(MainForm.FFlashPrompt);
}

void TOptionsForm::EditShoeChange(TObject *) {
    // Raised for any change of the text, even one that is rejected below and leaves FDecks as it
    // was.
    FDecksChanged = true;
    const std::string &text = EditShoe.Text();
    int decks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), decks);
    // The whole text must be a number within the arrows' limits. An empty edit fails to parse,
    // "3x" stops before its end and "12" is above nine; in each case FDecks keeps its last good
    // value while the user is still typing.
    if (error == std::errc() && end == text.data() + text.size() && decks >= UpDown.Min &&
        decks <= UpDown.Max)
        MainForm.FDecks = decks;
}

// The ace rule holds only together with surrender, so both fields are written here. Clearing
// surrender switches the ace rule off in MainForm but leaves the tick in CheckBox3, and ticking
// surrender again during the same opening brings the rule back from it. After a reopening the tick
// is gone, as FormShow reads it from the cleared field.
void TOptionsForm::CheckBox1Click(TObject *) {
    if (CheckBox1.Checked()) {
        MainForm.FSurrender = true;
        CheckBox3.Enabled = true;
        MainForm.FSurrenderAce = CheckBox3.Checked();
    } else {
        MainForm.FSurrender = false;
        CheckBox3.Enabled = false;
        MainForm.FSurrenderAce = false;
    }
}

void TOptionsForm::CheckBox3Click(TObject *) {
    MainForm.FSurrenderAce = CheckBox3.Checked();
}

void TOptionsForm::JokerCBClick(TObject *) {
    MainForm.FJoker = JokerCB.Checked();
}

void TOptionsForm::RadioButton1Click(TObject *) {
    // The two buttons stand for one flag: 9 to 11 chosen means false, any two cards means true.
    MainForm.FDoubleAny = !RadioButton1.Checked();
}

void TOptionsForm::CheckBox2Click(TObject *) {
    MainForm.FFlashPrompt = CheckBox2.Checked();
}

// Background and text colour are picked independently, and one that has no pick is left alone.
// Each pick goes to this window and to the table at once, so the user sees the result while
// choosing.
void TOptionsForm::CColorGridChange(TObject *) {
    if (CColorGrid.BackgroundIndex() != TColorGrid::NoPick) {
        Color = CColorGrid.BackgroundColor();
        ApplyTableBackground(MainForm, Color);
    }
    if (CColorGrid.ForegroundIndex() != TColorGrid::NoPick) {
        Font.Color = CColorGrid.ForegroundColor();
        ApplyTableTextColor(MainForm, Font.Color);
    }
}

// Nothing is left to apply here: the handlers have already stored each setting as it changed.
void TOptionsForm::BitBtn1Click(TObject *) {
    Close();
}

// Saves the settings as they stand in MainForm, where the handlers have put them. Dismissing the
// file dialog writes no file, but this window closes either way.
void TOptionsForm::BitBtn3Click(TObject *) {
    TFileDialog saveDialog;
    saveDialog.Title = Say(TText::SaveOptionsTitle, MainForm.FLang);
    saveDialog.Filter = Say(TText::OptionsFilter, MainForm.FLang);
    saveDialog.DefaultExt = "vnk";
    if (MainForm.Host.SaveFile(saveDialog))
        TrySaveOptions(MainForm, WithExtension(saveDialog.FileName, saveDialog.DefaultExt));
    Close();
}

// Text and arrows are set together, so that the next press of an arrow steps from the number
// shown: from 6 it goes to 5 or 7.
void TOptionsForm::ShowDecks(int decks) {
    EditShoe.SetText(std::to_string(decks));
    UpDown.SetPosition(decks);
}
