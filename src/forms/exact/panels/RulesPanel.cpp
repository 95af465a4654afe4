// SPDX-License-Identifier: GPL-3.0-or-later
#include "RulesPanel.h"
#include "text/Texts.h"
#include "OddsFormat.h"

#include <cstdio>
#include <stdexcept>
#include <string>

// Lets the player change the table's rules and the count, and puts the rules in force into words.
// The rows come from kTableRuleList: PlaceBox builds their controls, Show copies FRules into them,
// and RuleClicked copies them back and calls OnRulesChanged. RulesInForce lays the options
// dialog's three rules over a copy of the table's, and its result decides which dependent rules
// are shown and said. CountClicked steps through the count systems and calls OnCountChanged.
odds::Rules RulesInForce(const TTableRules &rules, const TDialogRules &dialog) {
    odds::Rules inForce = rules.Game;
    inForce.DoubleAny = dialog.DoubleAny;
    inForce.Surrender = dialog.Surrender;
    inForce.SurrenderAce = dialog.SurrenderAce;
    return inForce;
}

TRulesPanel::TRulesPanel(TTableRules &rules) : FRules(rules) {}

void TRulesPanel::PlaceLine(TForm &window) {
    window.Place(RulesLine, &window, 8, 414, 384, 90);
    RulesLine.WordWrap = true;
    RulesLine.ParentFont = false;
    RulesLine.Font = MakeFont("Courier New", 11, clNavy);
}

void TRulesPanel::PlaceBox(TForm &window) {
    // The height is not known until the rows are laid out; the last line of this method sets it.
    window.Place(RulesBox, &window, 8, 506, 384, 0);
    RulesBox.ParentFont = false;
    RulesBox.Font = MakeFont("Courier New", 12, clNavy, true);
    // The rows from the top: the rules said yes or no, the numbers, and last the rules that apply
    // only under others, which are hidden elsewhere. A row of numbers is a little less tall than a
    // check box's, its choices two pixels above its label.
    std::array<int, kTableRuleCount> top{};
    int y = 22;
    // Three passes, one for each group, fix the top of every row before any control is made. Two
    // check boxes and then one row of numbers get 22, 44 and 66, and leave y at 86.
    for (const int group : {0, 1, 2})
        for (std::size_t i = 0; i < kTableRuleCount; ++i) {
            const TTableRule &rule = kTableRuleList[i];
            // Having an Applies test outweighs the kind of rule: such a rule goes to the last
            // group whether it is a flag or a number.
            if ((rule.Applies ? 2 : IsFlag(rule) ? 0 : 1) != group) continue;
            top[i] = y;
            y += IsFlag(rule) ? 22 : 20;
        }
    // Made in the file's order, so that the view stacks them as it always did.
    for (const std::size_t i : kFileOrder) {
        const TTableRule &rule = kTableRuleList[i];
        TRow &row = FRows[i];
        if (IsFlag(rule)) {
            row.Box.Name = std::string(rule.Name) + "Box";
            window.Place(row.Box, &RulesBox, 8, top[i], 368, 20);
            row.Box.ParentFont = false;
            row.Box.Font = MakeFont("Courier New", 12, clNavy);
            row.Box.OnClick = [this](TObject *) { RuleClicked(); };
            continue;
        }
        row.Label.Name = std::string(rule.Name) + "Label";
        window.Place(row.Label, &RulesBox, 8, top[i], 170, 18);
        row.Label.ParentFont = false;
        row.Label.Font = MakeFont("Courier New", 12, clNavy);
        // One button for each allowed number, in rising order, so a choice's index is its number
        // less Least; Choice, Show and RuleClicked rely on that. The buttons are held by pointer,
        // so the addresses kept in Group stay good while Choices grows.
        for (int number = rule.Least; number <= rule.Most; ++number) {
            TRadioButton &radio = *row.Choices.emplace_back(std::make_unique<TRadioButton>());
            radio.Name = std::string(rule.Name) + std::to_string(number);
            // For a rule from 2 to 4, the button for 4 stands at 184 + 104 = 288.
            window.Place(radio, &RulesBox, 184 + 52 * (number - rule.Least), top[i] - 2, 48, 20);
            radio.Caption = "&" + std::to_string(number);
            radio.ParentFont = false;
            radio.Font = MakeFont("Courier New", 12, clNavy);
            radio.Group = &row.Group;
            radio.OnClick = [this](TObject *) { RuleClicked(); };
            row.Group.push_back(&radio);
        }
    }
    window.Place(CountButton, &RulesBox, 8, y, 160, 24);
    CountButton.ParentFont = false;
    CountButton.Font = MakeFont("Courier New", 11, clNavy);
    CountButton.OnClick = [this](TObject *) { CountClicked(); };
    window.Place(CountLine, &RulesBox, 172, y + 2, 204, 26);
    CountLine.WordWrap = true;
    CountLine.ParentFont = false;
    CountLine.Font = MakeFont("Courier New", 10, clNavy);
    // With y at 86 the count's line reaches from 88 to 114, and the box ends there with it.
    RulesBox.Height = y + 28;
}

// Finds the row by the member of odds::Rules, so a caller need not know its place in the list. A
// member that is not a flag of the list throws instead of giving another row's box.
TCheckBox &TRulesPanel::Box(bool odds::Rules::*rule) {
    for (const TTableRule &r : kTableRuleList)
        if (IsFlag(r) && r.Flag == rule) return RowOf(r).Box;
    throw std::invalid_argument("no such rule of the table said yes or no");
}

// The number is tested along with the rule, so one outside Least to Most throws as well. For a
// rule from 4 to 8, the number 6 is the choice at index 2.
TRadioButton &TRulesPanel::Choice(int odds::Rules::*rule, int number) {
    for (const TTableRule &r : kTableRuleList)
        if (!IsFlag(r) && r.Number == rule && number >= r.Least && number <= r.Most)
            return *RowOf(r).Choices.at(static_cast<std::size_t>(number - r.Least));
    throw std::invalid_argument("no such choice of a rule of the table");
}

// Gives the controls in the order PlaceBox makes them, hidden ones included. A flag's row has no
// choices, so the inner loop adds nothing for it.
std::vector<TControl *> TRulesPanel::RuleControls() {
    std::vector<TControl *> controls;
    for (const std::size_t i : kFileOrder) {
        if (IsFlag(kTableRuleList[i])) controls.push_back(&FRows[i].Box);
        for (const std::unique_ptr<TRadioButton> &radio : FRows[i].Choices)
            controls.push_back(radio.get());
    }
    return controls;
}

void TRulesPanel::Show(const TDialogRules &dialog, const TCountFigures &figures, int lang) {
    // Should setting a control call its OnClick, RuleClicked would write rows not yet shown back
    // over FRules; while this flag is up it returns at once.
    FShowing = true;
    for (const TTableRule &rule : kTableRuleList) {
        TRow &row = RowOf(rule);
        if (IsFlag(rule)) {
            row.Box.SetChecked(FRules.Game.*rule.Flag);
        } else {
            const int number = FRules.Game.*rule.Number;
            // A number that has no button changes nothing in its row, and the test keeps the index
            // inside Choices. PlaceBox must have run before this, as it makes the buttons.
            if (number >= rule.Least && number <= rule.Most)
                row.Choices[static_cast<std::size_t>(number - rule.Least)]->SetChecked(true);
        }
    }
    FShowing = false;

    RulesBox.Caption = Say(TText::OddsRulesBox, lang);
    // The dialog's rules count here too, so a change there can hide or show a row. Hiding a row
    // leaves its value in FRules as it was.
    const odds::Rules inForce = RulesInForce(FRules, dialog);
    for (const TTableRule &rule : kTableRuleList) {
        TRow &row = RowOf(rule);
        const bool shown = AppliesUnder(rule, inForce);
        if (IsFlag(rule)) {
            row.Box.Visible = shown;
            row.Box.Caption = Say(rule.Caption, lang);
        } else {
            row.Label.Visible = shown;
            row.Label.Caption = Say(rule.Caption, lang);
            for (const std::unique_ptr<TRadioButton> &radio : row.Choices)
                radio->Visible = shown;
        }
    }
    ShowCount(figures, lang);
}

// The predicted edge is shown only along with the correlations, and the exact edge only beside a
// predicted one. Figures already there win over `working`, which is looked at only when there are
// no correlations.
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
    std::string rules;
    // Puts a comma before every phrase but the first, so the order of the calls below is the order
    // of the words in the line.
    auto add = [&rules](const std::string &words) { rules += (rules.empty() ? "" : ", ") + words; };
    auto say = [this, lang, &add](const TTableRule &rule) {
        if (IsFlag(rule))
            add(Say(FRules.Game.*rule.Flag ? rule.LineYes : rule.LineNo, lang));
        else
            add(Say(rule.LineNumber, lang, {{"n", std::to_string(FRules.Game.*rule.Number)}}));
    };
    // The rules that always apply, the options dialog's, then those that apply only under others.
    for (const TTableRule &rule : kTableRuleList)
        if (!rule.Applies) say(rule);
    add(Say(dialog.DoubleAny ? TText::OddsDoubleAny : TText::OddsDouble911, lang));
    // SurrenderAce is looked at only when Surrender is on; with that off the line says no
    // surrender whatever the other is.
    add(Say(!dialog.Surrender ? TText::OddsNoSurrender
                              : (dialog.SurrenderAce ? TText::OddsSurrenderAce : TText::OddsSurrender),
            lang));
    const odds::Rules inForce = RulesInForce(FRules, dialog);
    // Rules without an Applies test were said in the first pass; testing for one first also avoids
    // calling an empty one.
    for (const TTableRule &rule : kTableRuleList)
        if (rule.Applies && rule.Applies(inForce)) say(rule);
    if (dialog.Joker) add(Say(TText::OddsJokers, lang));
    RulesLine.Caption = Say(TText::OddsRulesLine, lang, {{"rules", rules}});
}

void TRulesPanel::CountClicked() {
    // Each click the next system; coming to the player's own tags it asks for them, and passes
    // them by when he does not give them.
    auto next = (static_cast<int>(FRules.Count.System) + 1) % count::kSystems;
    if (static_cast<count::TSystem>(next) == count::TSystem::Custom) {
        // With no AskTags set, the player's own tags are passed by just as if he had given none.
        const std::optional<count::THalfTags> tags = AskTags ? AskTags(FRules.Count.CustomTags) : std::nullopt;
        if (tags)
            FRules.Count.CustomTags = *tags;
        else
            next = (next + 1) % count::kSystems;
    }
    // Stored only now, so the former system stays in force while AskTags runs. When no tags are
    // given, CustomTags keeps its old values.
    FRules.Count.System = static_cast<count::TSystem>(next);
    if (OnCountChanged) OnCountChanged();
}

// Reads back every row, not only the one clicked, and hidden ones too; those still hold what Show
// put in them.
void TRulesPanel::RuleClicked() {
    if (FShowing) return;
    for (const TTableRule &rule : kTableRuleList) {
        const TRow &row = RowOf(rule);
        if (IsFlag(rule)) {
            FRules.Game.*rule.Flag = row.Box.Checked();
            continue;
        }
        // The checked button's index gives the number: with Least at 2, index 1 means 3. If none
        // is checked the rule keeps its number.
        for (std::size_t at = 0; at < row.Choices.size(); ++at)
            if (row.Choices[at]->Checked()) FRules.Game.*rule.Number = rule.Least + static_cast<int>(at);
    }
    // Called once the whole list has been read, so the listener finds FRules complete.
    if (OnRulesChanged) OnRulesChanged();
}
