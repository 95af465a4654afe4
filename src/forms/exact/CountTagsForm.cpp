// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountTagsForm.h"

#include "platform/Contrast.h"
#include "text/Texts.h"

#include <string>

// Tidies the text and leaves the judgement to count::ParseTags, which returns nothing when it
// cannot read the tags. "-.5, 1" reaches it as "-0.5,1".
std::optional<count::THalfTags> ParseUserTags(std::string_view text) {
    // A half is often typed without its nought: ".5", "-.5".
    std::string plain;
    for (const char c : text) {
        // Blanks go before the test for a missing nought, so in "- .5" the point still finds the
        // minus as the last character kept.
        if (c == ' ' || c == '\t') continue;
        // A nought is put in where a number begins: at the start of the text, after a comma or
        // after a sign. In "1.5" the last character kept is "1", so the point is copied as it is.
        if (c == '.' && (plain.empty() || plain.back() == ',' || plain.back() == '-' || plain.back() == '+'))
            plain += '0';
        plain += c;
    }
    return count::ParseTags(plain);
}

TCountTagsForm::TCountTagsForm(TMainForm &mainForm) : TForm("CountTagsForm"), MainForm(mainForm) {
    ClientWidth = 420;
    ClientHeight = 112;
    Color = clTeal;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 13, clNavy);
    Place(Prompt, this, 8, 8, 404, 36);
    Prompt.WordWrap = true;
    Place(Tags, this, 8, 46, 404, 26);
    Tags.Color = clWhite;
    Tags.ParentColor = false;
    Tags.ParentFont = false;
    Tags.Font = MakeFont("Courier New", 13, clBlack);
    Place(OkButton, this, 208, 78, 100, 28);
    Place(CancelButton, this, 312, 78, 100, 28);
    for (TButton *b : {&OkButton, &CancelButton}) {
        b->ParentFont = false;
        b->Font = MakeFont("Courier New", 13, clNavy);
    }
    OkButton.Default = true;
    OkButton.OnClick = [this](TObject *) { OkClick(); };
    CancelButton.OnClick = [this](TObject *) { Close(); };
}

// Writes FShown into the field afresh, so text left over from a cancelled visit does not come
// back.
void TCountTagsForm::FormShow() {
    Caption = Say(TText::OddsTagsCaption, MainForm.FLang);
    Color = MainForm.Color;
    Font.Color = ReadableTextColor(Color, MainForm.Font.Color);
    Prompt.Caption = Say(TText::OddsTagsPrompt, MainForm.FLang);
    OkButton.Caption = Say(TText::BetOk, MainForm.FLang);
    CancelButton.Caption = Say(TText::BetCancel, MainForm.FLang);
    Tags.SetText(count::FormatTags(FShown));
}

// FResult is cleared before the window opens and set by OkClick alone; Cancel merely closes, and
// the caller then gets nothing.
std::optional<count::THalfTags> TCountTagsForm::Ask(const count::THalfTags &tags) {
    FShown = tags;
    FResult.reset();
    MainForm.Host.ShowModal(*this);
    return FResult;
}

// Text that does not parse is quoted in the message and stays in the field, with the window open
// for another try.
void TCountTagsForm::OkClick() {
    const std::optional<count::THalfTags> tags = ParseUserTags(Tags.Text());
    if (!tags) {
        MainForm.Host.ShowMessage(std::string(Say(TText::OddsTagsBad, MainForm.FLang)) + " \"" + Tags.Text() + "\"");
        return;
    }
    FResult = tags;
    Close();
}
