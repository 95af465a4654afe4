// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The odds window's rules: the line that names every rule in force, and the panel that sets the
// table's rules the options dialog does not, with the count the player keeps and how well it
// follows this table's exact edge. A click on the panel is the only way those rules change.
#include "files/OptionsFormat.h"
#include "platform/Controls.h"
#include "platform/MoreControls.h"
#include "files/TableRuleList.h"
#include "files/TableRules.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The rules of the options dialog, which the rules line names too.
struct TDialogRules {
    bool DoubleAny = TOptionsRecord{}.DoubleAny;
    bool Surrender = TOptionsRecord{}.Surrender;
    bool SurrenderAce = TOptionsRecord{}.SurrenderAce;
    bool Joker = TOptionsRecord{}.Joker;
};

// The engine's rules: the table's, with the options dialog's doubling and surrender.
odds::Rules RulesInForce(const TTableRules &rules, const TDialogRules &dialog);

// The count's figures as far as they are known.
struct TCountFigures {
    std::optional<std::pair<double, double>> correlations; // betting, insurance
    bool working = false; // still being worked out
    std::optional<double> predicted; // the next round's edge as the count estimates it
    std::optional<double> exact;     // and as the engine has it, once worked out
    std::optional<std::pair<double, double>> efficiency; // playing, and its standard error
};

class TRulesPanel {
  public:
    // `rules` are the window's, which a click changes.
    explicit TRulesPanel(TTableRules &rules);
    TRulesPanel(const TRulesPanel &) = delete;
    TRulesPanel &operator=(const TRulesPanel &) = delete;

    void PlaceLine(TForm &window);
    void PlaceBox(TForm &window);
    // Sets the panel from the rules (its clicks then change nothing), in the language given.
    void Show(const TDialogRules &dialog, const TCountFigures &figures, int lang);
    void ShowCount(const TCountFigures &figures, int lang);
    void ShowLine(const TDialogRules &dialog, int lang);

    // A rule was clicked: the rules have it already.
    std::function<void()> OnRulesChanged;
    // The count button chose the next counting system: the rules have it already.
    std::function<void()> OnCountChanged;
    // Asked for the player's own tags when the button comes to them; nothing passes them by.
    std::function<std::optional<count::THalfTags>(const count::THalfTags &)> AskTags;

    TLabel RulesLine{"RulesLine"};
    TGroupBox RulesBox{"RulesBox"};
    TButton CountButton{"CountButton"}; // each click the next counting system
    TLabel CountLine{"CountLine"};

    // A rule's controls (kTableRuleList): the check box of one said yes or no; the choice of each
    // number of one that is a number.
    TCheckBox &Box(bool odds::Rules::*rule);
    TRadioButton &Choice(int odds::Rules::*rule, int number);
    // Every rule's check box and choices, in the order they were made: each has an access key.
    std::vector<TControl *> RuleControls();

  private:
    struct TRow {
        TCheckBox Box;
        TLabel Label;
        std::vector<std::unique_ptr<TRadioButton>> Choices; // Least to Most
        std::vector<TRadioButton *> Group;
    };
    TRow &RowOf(const TTableRule &rule) { return FRows[static_cast<std::size_t>(&rule - kTableRuleList)]; }
    void RuleClicked();
    void CountClicked();

    TTableRules &FRules;
    bool FShowing = false; // the panel is being set from the rules: its clicks change nothing
    std::array<TRow, kTableRuleCount> FRows; // in the order of kTableRuleList
};
