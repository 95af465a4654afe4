// SPDX-License-Identifier: GPL-3.0-or-later
// The exact-odds window follows a table driven through the forms: cards entered, a split, a hand
// selected, a card edited; and says why it shows no values when it cannot.
#include "exact/OddsForm.h"
#include "HandFixture.h"
#include "odds/Odds.h"
#include "platform/MoreControls.h"
#include "platform/Contrast.h"

#include <memory>

namespace {

class OddsFormTest : public HandTest {
  protected:
    std::unique_ptr<TOddsForm> odds;

    void SetUp() override {
        HandTest::SetUp();
        odds = std::make_unique<TOddsForm>(*form);
        odds->Refresh();
    }

    // The values the engine gives for a hand from the table's shoe, as the window must show them.
    odds::HandOdds Expected(int up, std::vector<int> cards, bool splitBox = false, int hands = 1) {
        odds::Spot spot;
        for (int v = 1; v <= 10; ++v)
            spot.shoe[v] = form->FShoe[v];
        spot.up = up;
        spot.cards = std::move(cards);
        spot.splitBox = splitBox;
        spot.handsInBox = hands;
        return odds::EvaluateHand(spot, odds->TableRules());
    }

    // Every shown value is the engine's for that hand, and only the allowed moves are shown.
    void ExpectShows(const odds::HandOdds &expected) {
        ASSERT_EQ(odds->GetHandState(), TOddsForm::HandState::Values);
        for (int m = 0; m < ::odds::kMoves; ++m) {
            EXPECT_EQ(odds->MoveValue[m].Visible, expected.allowed[m]) << m;
            if (expected.allowed[m]) {
                EXPECT_EQ(odds->MoveValue[m].Caption, OddsPercent(expected.value[m])) << m;
            }
        }
        EXPECT_EQ(odds->MoveMark[expected.best].Caption.rfind("<< best", 0), 0u);
    }

    // Opens the edit window on a box's hand and changes one card through the card picker.
    void EditCard(int box, int hand, int slot, int code) {
        host.modalActions.push_back([this, slot, code](TForm &) {
            QueuePick(code);
            TImage *image = app->EditForm.FSlotImages[slot];
            image->OnClick(image);
        });
        TImage *picture = form->FImages[box][hand][1];
        picture->OnDblClick(picture);
    }
};

TEST_F(OddsFormTest, FollowsTheHandBeingPlayed) {
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::NoUpCard);
    EXPECT_EQ(odds->Reason.Caption, "No dealer's up card");
    EXPECT_TRUE(odds->Reason.Visible);
    EXPECT_FALSE(odds->MoveValue[::odds::kStand].Visible);

    Deal(0, {cdTen});
    odds->Refresh();
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::NoHand);
    EXPECT_EQ(odds->DealerLine.Caption, "Dealer 10:");
    EXPECT_NE(odds->Outcome[::odds::kDealerBust].Caption.find("Bust "), std::string::npos);

    Deal(3, {cdKing});
    odds->Refresh();
    EXPECT_EQ(odds->ShownBox(), 3);
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::OneCard);
    EXPECT_EQ(odds->Reason.Caption, "The hand needs its second card");

    Deal(3, {6});
    odds->Refresh();
    EXPECT_EQ(odds->HandLine.Caption, "Box 3, hand 1: 10 6 against 10");
    ExpectShows(Expected(10, {10, 6}));
    EXPECT_FALSE(odds->Reason.Visible);

    // Another box's cards: the window moves with the current box, and the shoe has lost the cards.
    Deal(5, {cdAce, 7});
    odds->Refresh();
    EXPECT_EQ(odds->ShownBox(), 5);
    EXPECT_EQ(odds->HandLine.Caption, "Box 5, hand 1: A 7 against 10");
    ExpectShows(Expected(10, {1, 7}));
}

TEST_F(OddsFormTest, SplitHandSelectionAndEditShowTheRightHand) {
    Deal(0, {9});
    Deal(2, {8, 8});
    odds->Refresh();
    ExpectShows(Expected(9, {8, 8}));
    EXPECT_TRUE(odds->MoveValue[::odds::kSplit].Visible);
    EXPECT_TRUE(odds->SplitNote.Visible);
    // The split value is the exact value of a strategy the player can follow, and says which.
    EXPECT_NE(odds->SplitNote.Caption.find("each hand played at its best knowing"), std::string::npos);

    ClickSplit(2);
    Deal(2, {3});
    odds->Refresh();
    EXPECT_EQ(odds->HandLine.Caption, "Box 2, hand 1: 8 3 against 9");
    // A split hand: doubling after the split, no surrender.
    ExpectShows(Expected(9, {8, 3}, true, 2));
    EXPECT_FALSE(odds->MoveValue[::odds::kSurrender].Visible);

    ClickHand(2, 2);
    odds->Refresh();
    EXPECT_EQ(odds->ShownHand(), 2);
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::OneCard);
    Deal(2, {10});
    odds->Refresh();
    EXPECT_EQ(odds->HandLine.Caption, "Box 2, hand 2: 8 10 against 9");
    ExpectShows(Expected(9, {8, 10}, true, 2));

    // Hand 1 again, and its three changed into a two in the edit window.
    ClickHand(2, 1);
    EditCard(2, 1, 2, 2);
    odds->Refresh();
    EXPECT_EQ(form->FHands[2][1][2], 2);
    EXPECT_EQ(odds->HandLine.Caption, "Box 2, hand 1: 8 2 against 9");
    ExpectShows(Expected(9, {8, 2}, true, 2));
}

TEST_F(OddsFormTest, BestMoveIsMarkedAgainWhenTheAdviceLineSaysOtherwise) {
    // Hard 16 against a ten with surrender: the advice and the exact values agree.
    ASSERT_TRUE(form->FSurrender);
    Deal(0, {cdTen});
    Deal(1, {cdTen, 6});
    odds->Refresh();
    ASSERT_EQ(odds->AdvisedMove(), ::odds::kSurrender);
    EXPECT_EQ(odds->Values().best, ::odds::kSurrender);
    EXPECT_EQ(odds->MoveMark[::odds::kSurrender].Caption, "<< best");
    for (int m = 0; m < ::odds::kMoves; ++m) {
        if (m != ::odds::kSurrender) {
            EXPECT_EQ(odds->MoveMark[m].Caption, "") << m;
        }
    }

    // Hard 12 against a four when only twos to fives are left: the dealer can no longer bust, so
    // standing loses for sure, while the advice line still says stand.
    form->NextClick(nullptr);
    Deal(0, {4});
    Deal(2, {10, 2});
    ASSERT_EQ(Step(2).Caption, "Stand!");
    for (int v = 1; v <= 10; ++v)
        form->FShoe[v] = v >= 2 && v <= 5 ? 4 : 0;
    odds->Refresh();
    ASSERT_EQ(odds->GetHandState(), TOddsForm::HandState::Values);
    EXPECT_EQ(odds->MoveValue[::odds::kStand].Caption, "-100.00%");
    EXPECT_EQ(odds->Values().best, ::odds::kHit);
    EXPECT_EQ(odds->MoveMark[::odds::kHit].Caption, "<< best, not as advised");
    EXPECT_EQ(odds->MoveMark[::odds::kStand].Caption, "advised");
}

TEST_F(OddsFormTest, TheAdvisedMoveIsTheAdvisorsOwnInEitherLanguage) {
    ASSERT_TRUE(form->FSurrender);
    struct Case {
        int up;
        std::vector<int> cards;
        ::odds::Move move;
        TAdvice advice;
    } const cases[] = {
        {cdTen, {cdTen, 7}, ::odds::kStand, TAdvice::Stand},
        {7, {cdTen, 5}, ::odds::kHit, TAdvice::Hit},
        {6, {6, 5}, ::odds::kDouble, TAdvice::Double},
        {6, {8, 8}, ::odds::kSplit, TAdvice::Split},
        {cdTen, {cdTen, 6}, ::odds::kSurrender, TAdvice::Surrender},
    };
    for (const int lang : {0, 1}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "language " << lang << ", move " << c.move);
            if (lang == 0)
                UseRussian();
            else
                form->Eng.Click();
            FreshDeal();
            Deal(0, {c.up});
            for (const int code : c.cards)
                Enter(1, code);
            ASSERT_EQ(form->AdviceFor(1, 1), c.advice);
            EXPECT_EQ(Step(1).Caption, form->AdviceText(c.advice));
            odds->Refresh();
            ASSERT_EQ(odds->GetHandState(), TOddsForm::HandState::Values);
            EXPECT_EQ(odds->AdvisedMove(), c.move);
            // The line's words are for the player; the window does not read them back.
            Step(1).Caption = "?";
            odds->Refresh();
            EXPECT_EQ(odds->AdvisedMove(), c.move);
        }
    }
}

TEST_F(OddsFormTest, BadStatesSayWhyThereAreNoValues) {
    form->FJoker = true;
    Deal(0, {7});
    Deal(1, {cdJoker, 5});
    odds->Refresh();
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::Joker);
    EXPECT_EQ(odds->Reason.Caption, "A joker in the hand: no exact values");
    for (const TLabel &value : odds->MoveValue)
        EXPECT_FALSE(value.Visible);
    EXPECT_NE(odds->RulesLine.Caption.find("jokers left out"), std::string::npos);

    Deal(2, {10, 6, 9});
    odds->Refresh();
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::Bust);

    Deal(3, {10, 2});
    Deal(0, {5});
    odds->Refresh();
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::DealerDrew);
    EXPECT_EQ(odds->Reason.Caption, "The dealer has drawn: the hands are played");
    EXPECT_EQ(odds->Outcome[0].Caption, "");

    // The end of a shoe: a handful of cards that the hand and the dealer could run out of.
    form->NextClick(nullptr);
    Deal(0, {2});
    Deal(1, {10, 2});
    for (int v = 1; v <= 10; ++v)
        form->FShoe[v] = v == 1 ? 4 : 0;
    odds->Refresh();
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::ShoeTooSmall);
    EXPECT_EQ(odds->Reason.Caption, "Too few cards left in the shoe to compute");
    odds->ComputeRoundNow();
    EXPECT_EQ(odds->RoundLine.Caption, "Next round: too few cards in the shoe");
}

TEST_F(OddsFormTest, RussianTextsAndTheTableColours) {
    UseRussian();
    form->Color = clNavy;
    form->Font.Color = clWhite;
    Deal(0, {cdAce});
    Deal(1, {10, 6});
    odds->Refresh();
    EXPECT_EQ(odds->Caption, "Точные шансы");
    EXPECT_EQ(odds->HandLine.Caption, "Бокс 1, рука 1: 10 6 против A");
    EXPECT_EQ(odds->MoveName[::odds::kStand].Caption, "Стоять");
    // The table's colours where they read; the mark stays red, just light enough for navy.
    EXPECT_EQ(odds->Color, clNavy);
    EXPECT_EQ(odds->HandLine.Font.Color, clWhite);
    const TColor mark = odds->MoveMark[odds->Values().best].Font.Color;
    EXPECT_EQ(ColorRed(mark), 255);
    EXPECT_LT(ColorGreen(mark), 128);
    EXPECT_GE(ContrastRatio(mark, clNavy), kReadableContrast);
    EXPECT_TRUE(odds->Insurance.Visible);
    EXPECT_EQ(odds->Insurance.Caption.rfind("Страховка", 0), 0u);
    EXPECT_NE(odds->RulesLine.Caption.find("без закрытой карты"), std::string::npos);
}

TEST_F(OddsFormTest, NextRoundValueIsKeptOnlyForTheShoeItWasComputedFor) {
    UseDecks(1);
    odds->Refresh();
    EXPECT_EQ(odds->RoundLine.Caption, "Next round: computing...");
    const std::optional<TOddsForm::RoundInput> first = odds->RoundWanted();
    ASSERT_TRUE(first.has_value());
    odds->RoundStarted(*first);
    EXPECT_FALSE(odds->RoundWanted().has_value()); // already on its way

    // A card arrives before the result: the old result is dropped, the new shoe is wanted.
    Deal(0, {5});
    odds->Refresh();
    odds->RoundDone(*first, odds::RoundOdds{0.25, 1.0});
    EXPECT_EQ(odds->RoundLine.Caption, "Next round: computing...");
    const std::optional<TOddsForm::RoundInput> second = odds->RoundWanted();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->shoe[5], 3);

    odds->ComputeRoundNow();
    const std::optional<double> exact = odds::NextRoundValue(second->shoe, second->rules);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(odds->RoundLine.Caption, "Next round: " + OddsPercent(*exact));
    odds->Refresh(); // nothing changed: the value stays
    EXPECT_EQ(odds->RoundLine.Caption, "Next round: " + OddsPercent(*exact));
}

// The edge off the top is the next round's value of the whole shoe the table started from: cards
// dealt leave it alone, the rules and the number of decks do not.
TEST_F(OddsFormTest, EdgeOffTheTopFollowsTheRulesAndTheDecksOnly) {
    UseDecks(1);
    odds->Refresh();
    EXPECT_EQ(odds->TopLine.Caption, "Off the top (decks: 1): computing...");
    odds::Counts full{};
    for (int v = 1; v <= 10; ++v)
        full[v] = v == 10 ? 16 : 4;
    const std::optional<TOddsForm::RoundInput> wanted = odds->TopWanted();
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(wanted->shoe, full);
    odds->ComputeRoundNow();
    const std::optional<double> edge = odds::NextRoundValue(full, odds->TableRules());
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(odds->TopLine.Caption, "Off the top (decks: 1): " + OddsPercent(*edge));

    Deal(0, {7});
    Deal(1, {10, 2});
    odds->Refresh();
    EXPECT_FALSE(odds->TopWanted().has_value());
    EXPECT_TRUE(odds->RoundWanted().has_value());
    EXPECT_EQ(odds->TopLine.Caption, "Off the top (decks: 1): " + OddsPercent(*edge));

    odds->RulesPanel.Box(&odds::Rules::HoleCard).Click();
    const std::optional<TOddsForm::RoundInput> again = odds->TopWanted();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->rules.HoleCard);
    EXPECT_EQ(odds->TopLine.Caption, "Off the top (decks: 1): computing...");
    UseDecks(2);
    odds->Refresh();
    ASSERT_TRUE(odds->TopWanted().has_value());
    EXPECT_EQ(odds->TopWanted()->shoe[10], 32);
    UseRussian();
    odds->Refresh();
    EXPECT_EQ(odds->TopLine.Caption, "С полной колоды (колод: 2): считается...");
}

// A click in the rules panel gives the values of the hand under the new rules at once.
TEST_F(OddsFormTest, ARuleChangeRedrawsTheValues) {
    Deal(0, {cdTen});
    Deal(2, {cdTen, 6});
    odds->Refresh();
    const odds::HandOdds before = Expected(10, {10, 6});
    ExpectShows(before);

    odds->RulesPanel.Box(&odds::Rules::HoleCard).Click(); // the click alone, no other refresh
    ASSERT_TRUE(odds->TableRules().HoleCard);
    const odds::HandOdds after = Expected(10, {10, 6});
    ExpectShows(after);
    EXPECT_NE(after.value[::odds::kStand], before.value[::odds::kStand]);
    ASSERT_TRUE(odds->RoundWanted().has_value());
    EXPECT_TRUE(odds->RoundWanted()->rules.HoleCard);
    EXPECT_NE(odds->RulesLine.Caption.find("hole card, the dealer checks"), std::string::npos);
}

// The split's note says which resplits and which way of playing the split hands its value is exact
// for, and what resplitting as far as the table allows is worth when that is less.
TEST_F(OddsFormTest, SplitNoteNamesTheResplitsAndTheStrategyOfTheSplitValue) {
    const struct {
        const char *why;
        int decks, up, pair;
        bool russian;
        const char *limit;  // how the note starts
        bool atMost;        // the value of resplitting to four hands shown too
    } cases[] = {
        // One deck: splitting tens against a ten is worth something only without resplits.
        {"tens v ten", 1, 10, 10, false, "Split, do not resplit: ", true},
        {"nines v ten", 1, 10, 9, false, "Split, do not resplit: ", true},
        {"eights v seven, six decks", 6, 7, 8, false, "Split, resplit up to 4 hands: ", false},
        {"aces v six: no resplit at this table", 6, 6, 1, false, "Split (no resplit possible): ", false},
        // Last: the table stays in Russian.
        {"tens v ten in Russian", 1, 10, 10, true, "Разделить, повторно не делить: ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        FreshDeal();
        UseDecks(c.decks);
        if (c.russian) UseRussian();
        Deal(0, {c.up});
        Deal(1, {c.pair, c.pair});
        odds->Refresh();
        const odds::HandOdds v = Expected(c.up, {c.pair, c.pair});
        if (!c.russian) ExpectShows(v);
        ASSERT_TRUE(odds->SplitNote.Visible);
        const std::string &note = odds->SplitNote.Caption;
        EXPECT_EQ(note.rfind(c.limit, 0), 0u) << note;
        const bool shared = v.splitPlay == ::odds::SplitPlay::SharedCards;
        const char *play = c.russian ? (shared ? "зная свои карты и сколько карт пары ушло на повторные разделения."
                                               : "зная только свои карты.")
                                     : (shared ? "knowing its own cards and how many pair cards the resplits took."
                                               : "knowing only its own cards.");
        EXPECT_NE(note.find(play), std::string::npos) << note;
        const std::string atMost = (c.russian ? "С повторными разделениями до 4 рук: " : "Resplitting up to 4 hands: ") +
                                   OddsPercent(v.splitAtMost) + ".";
        if (c.atMost) {
            EXPECT_LT(v.splitAtMost, v.value[::odds::kSplit] - 1e-4);
            EXPECT_EQ(note.substr(note.size() - std::min(note.size(), atMost.size())), atMost) << note;
        } else {
            EXPECT_EQ(note.find(c.russian ? "С повторными" : "Resplitting"), std::string::npos) << note;
        }
    }
}

// No heading stands without its values, and no "against" without a hand: checked after every step
// of a round that passes through each of the window's states.
TEST_F(OddsFormTest, NoHeadingWithoutItsValues) {
    auto check = [this](const char *step) {
        SCOPED_TRACE(step);
        odds->Refresh();
        for (TControl *control : odds->Controls) {
            auto *label = dynamic_cast<TLabel *>(control);
            if (!label || !label->Visible || label->Parent != odds.get()) continue;
            const std::string &text = label->Caption;
            if (text.empty()) continue;
            // The dealer's line heads the chances below it, checked apart.
            if (label != &odds->DealerLine) {
                EXPECT_NE(text.back(), ':') << label->Name << ": " << text;
            }
        }
        const std::string &hand = odds->HandLine.Caption;
        const size_t against = hand.find("against");
        if (against != std::string::npos) {
            EXPECT_EQ(hand.find(": against"), std::string::npos) << hand;
        }
        EXPECT_EQ(odds->DealerLine.Visible, odds->Outcome[0].Visible);
    };
    check("a fresh table");
    Deal(0, {cdTen});
    check("the up card");
    QueueCancel(); // box 2's card picker opened and closed without a card
    AddButton(2).Click();
    check("an empty box");
    ASSERT_EQ(odds->ShownBox(), 2);
    EXPECT_EQ(odds->GetHandState(), TOddsForm::HandState::NoCards);
    EXPECT_EQ(odds->Reason.Caption, "Box 2, hand 1: no cards yet");
    EXPECT_FALSE(odds->HandLine.Visible);
    Deal(2, {9});
    check("one card");
    Deal(2, {9});
    check("a pair");
    Deal(0, {6});
    check("the dealer drew");
    EXPECT_FALSE(odds->DealerLine.Visible);
    EXPECT_FALSE(odds->Insurance.Visible);
    form->NextClick(nullptr);
    check("the next deal");
    UseRussian();
    Deal(0, {cdAce});
    QueueCancel();
    AddButton(4).Click();
    check("an empty box, in Russian");
    EXPECT_EQ(odds->Reason.Caption, "Бокс 4, рука 1: карт ещё нет");
}

// Whatever pair of the sixteen colours the options dialog gives the table, every text of the window
// and every mark reads on its background at 4.5 to 1 at least, and a mark differs from the text.
TEST_F(OddsFormTest, EveryTextReadsOnEveryTableColour) {
    // Hard 12 against a four from a shoe of twos to fives: the best move is not the advised one,
    // so both marks are shown.
    Deal(0, {4});
    Deal(2, {10, 2});
    for (int v = 1; v <= 10; ++v)
        form->FShoe[v] = v >= 2 && v <= 5 ? 4 : 0;
    auto fontOf = [](const TControl &c) {
        const TControl *at = &c;
        while (at->ParentFont && at->Parent)
            at = at->Parent;
        return at->Font.Color;
    };
    auto backgroundOf = [](const TControl &c) {
        const TControl *at = &c;
        while (at->ParentColor && at->Parent)
            at = at->Parent;
        return at->Color;
    };
    for (const TColor background : TColorGrid::Palette) {
        for (const TColor text : TColorGrid::Palette) {
            form->Color = background;
            form->Font.Color = text;
            odds->Refresh();
            ASSERT_EQ(odds->GetHandState(), TOddsForm::HandState::Values);
            int shown = 0, marks = 0;
            for (TControl *control : odds->Controls) {
                if (!control->Visible || control->Caption.empty()) continue;
                ++shown;
                // A button is drawn on the desktop's own face, light grey at its darkest.
                const bool button = dynamic_cast<TButton *>(control) != nullptr;
                const TColor ink = fontOf(*control), paper = button ? clSilver : backgroundOf(*control);
                EXPECT_GE(ContrastRatio(ink, paper), kReadableContrast)
                    << control->Name << " in " << std::hex << ink << " on " << paper;
            }
            for (const TLabel &mark : odds->MoveMark) {
                if (!mark.Visible || mark.Caption.empty()) continue;
                ++marks;
                EXPECT_NE(mark.Font.Color, fontOf(odds->MoveName[0]))
                    << std::hex << background << " " << text;
            }
            EXPECT_EQ(marks, 2);
            EXPECT_GT(shown, 25);
            // The user's own text colour whenever it reads.
            if (ContrastRatio(text, background) >= kReadableContrast) {
                EXPECT_EQ(fontOf(odds->HandLine), text);
            }
        }
    }
}

TEST(Contrast, RatiosAsTheGuidelinesDefineThem) {
    EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clWhite, clBlack), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clTeal, clTeal), 1.0, 1e-9);
    // Published figures: #767676 on white is the darkest grey that passes, #777777 just fails.
    EXPECT_NEAR(ContrastRatio(0x767676, clWhite), 4.54, 0.005);
    EXPECT_NEAR(ContrastRatio(0x777777, clWhite), 4.48, 0.005);
    EXPECT_NEAR(ContrastRatio(clRed, clTeal), 1.19, 0.005);  // the old marks
    EXPECT_NEAR(ContrastRatio(clNavy, clTeal), 3.35, 0.005); // the old text
}

} // namespace
