// SPDX-License-Identifier: GPL-3.0-or-later
#include "RulesPanel.h"
#include "text/Texts.h"
#include "OddsFormat.h"

#include <cstdio>
#include <string>

TRulesPanel::TRulesPanel(TTableRules &rules) : FRules(rules) {}

void TRulesPanel::PlaceLine(TForm &window) {
    window.Place(RulesLine, &window, 8, 414, 384, 90);
    RulesLine.WordWrap = true;
    RulesLine.ParentFont = false;
    RulesLine.Font = MakeFont("Courier New", 11, clNavy);
}

void TRulesPanel::PlaceBox(TForm &window) {
    window.Place(RulesBox, &window, 8, 506, 384, 202);
    RulesBox.ParentFont = false;
    RulesBox.Font = MakeFont("Courier New", 12, clNavy, true);
    TCheckBox *boxes[] = {&HitSoft17Box,        &SixToFiveBox,   &HoleCardBox,
                          &DoubleAfterSplitBox, &ResplitAcesBox, &KeepsHalfBox};
    for (int i = 0; i < 6; ++i) {
        TCheckBox &box = *boxes[i];
        // The surrender rule goes last: it is shown only where it applies.
        window.Place(box, &RulesBox, 8, i < 5 ? 22 + 22 * i : 152, 368, 20);
        box.ParentFont = false;
        box.Font = MakeFont("Courier New", 12, clNavy);
        box.OnClick = [this](TObject *) { RuleClicked(); };
    }
    window.Place(HandsLabel, &RulesBox, 8, 132, 170, 18);
    HandsLabel.ParentFont = false;
    HandsLabel.Font = MakeFont("Courier New", 12, clNavy);
    for (int i = 0; i < 3; ++i) {
        TRadioButton &radio = Hands[i];
        radio.Name = "Hands" + std::to_string(i + 2);
        window.Place(radio, &RulesBox, 184 + 52 * i, 130, 48, 20);
        radio.Caption = "&" + std::to_string(i + 2);
        radio.ParentFont = false;
        radio.Font = MakeFont("Courier New", 12, clNavy);
        radio.Group = &FHandsGroup;
        radio.OnClick = [this](TObject *) { RuleClicked(); };
        FHandsGroup.push_back(&radio);
    }
    window.Place(CountButton, &RulesBox, 8, 174, 160, 24);
    CountButton.ParentFont = false;
    CountButton.Font = MakeFont("Courier New", 11, clNavy);
    CountButton.OnClick = [this](TObject *) { CountClicked(); };
    window.Place(CountLine, &RulesBox, 172, 176, 204, 26);
    CountLine.WordWrap = true;
    CountLine.ParentFont = false;
    CountLine.Font = MakeFont("Courier New", 10, clNavy);
}

void TRulesPanel::Show(const TDialogRules &dialog, const TCountFigures &figures, int lang) {
    FShowing = true;
    HitSoft17Box.SetChecked(FRules.HitSoft17);
    SixToFiveBox.SetChecked(FRules.SixToFive);
    HoleCardBox.SetChecked(FRules.HoleCard);
    DoubleAfterSplitBox.SetChecked(FRules.DoubleAfterSplit);
    ResplitAcesBox.SetChecked(FRules.ResplitAces);
    KeepsHalfBox.SetChecked(FRules.SurrenderKeepsHalf);
    Hands[FRules.MaxHands - 2].SetChecked(true);
    FShowing = false;
    // With a hole card the dealer's blackjack is known before anyone surrenders, and without
    // surrender nobody does: the rule then has nothing to say.
    KeepsHalfBox.Visible = !FRules.HoleCard && dialog.Surrender;

    RulesBox.Caption = Say(TText::OddsRulesBox, lang);
    const std::pair<TCheckBox *, TText> boxes[] = {
        {&HitSoft17Box, TText::OddsHitSoft17Box},
        {&SixToFiveBox, TText::OddsSixToFiveBox},
        {&HoleCardBox, TText::OddsHoleCardBox},
        {&DoubleAfterSplitBox, TText::OddsDoubleAfterSplitBox},
        {&ResplitAcesBox, TText::OddsResplitAcesBox},
        {&KeepsHalfBox, TText::OddsKeepsHalfBox},
    };
    for (const auto &[box, text] : boxes)
        box->Caption = Say(text, lang);
    HandsLabel.Caption = Say(TText::OddsHandsLabel, lang);
    ShowCount(figures, lang);
}

void TRulesPanel::ShowCount(const TCountFigures &figures, int lang) {
    CountButton.Caption = Say(TText::OddsCountButton, lang) + count::NameOf(FRules.Count);
    if (figures.correlations) {
        char text[96];
        // With the playing efficiency the line takes the figures' short names, to stay on one line.
        if (figures.efficiency)
            std::snprintf(text, sizeof text, Say(TText::OddsThreeFigures, lang), figures.correlations->first,
                          figures.correlations->second, figures.efficiency->first, figures.efficiency->second);
        else
            std::snprintf(text, sizeof text, Say(TText::OddsCorrelations, lang), figures.correlations->first,
                          figures.correlations->second);
        CountLine.Caption = text;
        if (figures.predicted) {
            CountLine.Caption +=
                "\n" + Say(TText::OddsCountPredicts, lang, {{"edge", OddsPercent(*figures.predicted)}});
            if (figures.exact) CountLine.Caption += Say(TText::OddsExactBeside, lang, {{"edge", OddsPercent(*figures.exact)}});
        }
    } else if (figures.working) {
        CountLine.Caption = Say(TText::OddsWorkingOut, lang);
    } else {
        // The shoe is too small for a round, or the tags are all the same: no figure to give.
        CountLine.Caption = "";
    }
}

void TRulesPanel::ShowLine(const TDialogRules &dialog, int lang) {
    std::string rules = Say(FRules.HitSoft17 ? TText::OddsRulesHitSoft17 : TText::OddsRules, lang);
    auto add = [&rules, lang](TText text) { rules += std::string(", ") + Say(text, lang); };
    add(FRules.SixToFive ? TText::OddsSixToFive : TText::OddsThreeToTwo);
    add(FRules.HoleCard ? TText::OddsHoleCard : TText::OddsNoHoleCard);
    add(FRules.DoubleAfterSplit ? TText::OddsDoubleAfterSplit : TText::OddsNoDoubleAfterSplit);
    rules += std::string(", ") + Say(TText::OddsSplitUpTo, lang) + " " + std::to_string(FRules.MaxHands) + " " +
             Say(TText::OddsHands, lang);
    add(FRules.ResplitAces ? TText::OddsAcesResplit : TText::OddsAcesNotResplit);
    add(dialog.DoubleAny ? TText::OddsDoubleAny : TText::OddsDouble911);
    add(!dialog.Surrender ? TText::OddsNoSurrender
                          : (dialog.SurrenderAce ? TText::OddsSurrenderAce : TText::OddsSurrender));
    if (dialog.Surrender && !FRules.HoleCard)
        add(FRules.SurrenderKeepsHalf ? TText::OddsKeepsHalf : TText::OddsLosesAll);
    if (dialog.Joker) add(TText::OddsJokers);
    RulesLine.Caption = rules + ".";
}

void TRulesPanel::CountClicked() {
    // Each click the next system; coming to the player's own tags it asks for them, and passes
    // them by when he does not give them.
    auto next = (static_cast<int>(FRules.Count.System) + 1) % count::kSystems;
    if (static_cast<count::TSystem>(next) == count::TSystem::Custom) {
        const std::optional<count::THalfTags> tags = AskTags ? AskTags(FRules.Count.CustomTags) : std::nullopt;
        if (tags)
            FRules.Count.CustomTags = *tags;
        else
            next = (next + 1) % count::kSystems;
    }
    FRules.Count.System = static_cast<count::TSystem>(next);
    if (OnCountChanged) OnCountChanged();
}

void TRulesPanel::RuleClicked() {
    if (FShowing) return;
    FRules.HitSoft17 = HitSoft17Box.Checked();
    FRules.SixToFive = SixToFiveBox.Checked();
    FRules.HoleCard = HoleCardBox.Checked();
    FRules.DoubleAfterSplit = DoubleAfterSplitBox.Checked();
    FRules.ResplitAces = ResplitAcesBox.Checked();
    FRules.SurrenderKeepsHalf = KeepsHalfBox.Checked();
    for (int i = 0; i < 3; ++i)
        if (Hands[i].Checked()) FRules.MaxHands = i + 2;
    if (OnRulesChanged) OnRulesChanged();
}
