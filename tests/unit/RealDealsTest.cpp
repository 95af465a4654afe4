// SPDX-License-Identifier: GPL-3.0-or-later
// Deals a real table deals and a table that went wrong on them: the dealer's own rule on a soft 17,
// deals with no hand left for the dealer, a hand that cannot stand yet, a box that sits a deal out,
// a resplit hand played next to its own, aces the table does not split again, the first deal with
// every box in play, the prompt that names the framed hand, Space and Enter on the table.
#include "HandFixture.h"
#include "exact/OddsForm.h"
#include "state/HandRules.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using TKey = TTableKeys::TKey;
using TStroke = TTableKeys::TStroke;

// Keys as a line: a card's own key, `>` Right, `<` Left, `^` Up, `v` Down, `D` Ctrl+D, `1`..`5`
// after `C` Ctrl with that digit, `+` before a card its Shift (a double), `!` Enter, `n` N, `s` S.
std::vector<TStroke> Keys(const std::string &line) {
    std::vector<TStroke> out;
    // The prefixes + and C only set these flags. They then apply to the next key that is pushed,
    // so +5 becomes a single stroke, 5 with Shift.
    bool shift = false, ctrl = false;
    for (char c : line) {
        switch (c) {
        case ' ': continue;
        case '>': out.push_back({TKey::Right, 0, false, false}); break;
        case '<': out.push_back({TKey::Left, 0, false, false}); break;
        case '^': out.push_back({TKey::Up, 0, false, false}); break;
        case 'v': out.push_back({TKey::Down, 0, false, false}); break;
        case '!': out.push_back({TKey::Enter, 0, false, false}); break;
        case 'D': out.push_back({TKey::Char, U'd', true, false}); break;
        case 'C': ctrl = true; continue;
        case '+': shift = true; continue;
        default: out.push_back({TKey::Char, static_cast<char32_t>(c), ctrl, shift}); break;
        }
        // Reached only after a stroke was pushed, because the continue statements above go
        // straight to the next character. A prefix therefore survives a space but never affects
        // more than one key.
        shift = ctrl = false;
    }
    return out;
}

// One row of the table below: the rules and boxes to set up, the keys to type and the check of
// what the table then shows.
struct TRealDeal {
    const char *what;
    // When true, cards are entered in the order a dealer deals them; when false, box by box.
    bool dealingOrder;
    std::vector<int> boxes;
    // Changes the form's rules in place, so a row with an empty function plays by the fixture's
    // own.
    std::function<void(odds::Rules &)> rules;
    std::string keys;
    // What the table must hold afterwards; each check says what it found.
    std::function<void(TMainForm &, TTableKeys &)> check;
};

// Slots are numbered from 1 and a hand ends at its first empty one. The bound is tested first, so
// no slot past kSlots is read.
std::vector<int> RowCards(const int *row) {
    std::vector<int> cards;
    for (int s = 1; s <= kSlots && row[s] != cdEmpty; ++s)
        cards.push_back(row[s]);
    return cards;
}

// The end of a deal is read from the prompt, so the form's caption must already be in the language
// of FLang.
bool Ended(const TMainForm &f) {
    return f.Prompt.Caption == Say(TText::NextDealPrompt, f.FLang);
}

const TRealDeal kDeals[] = {
    {"a dealer who hits soft 17 draws to it", true, {1}, [](odds::Rules &r) { r.HitSoft17 = true; }, "t 6 9 > a 5 t",
     [](TMainForm &f, TTableKeys &) {
         // The 6 and the ace are a soft 17, which this dealer must hit. The 5 makes a hard 12 and
         // the ten 22, so the player's 19 wins.
         EXPECT_EQ(RowCards(f.FDealer), (std::vector<int>{6, cdAce, 5, cdTen}));
         EXPECT_TRUE(Ended(f));
         EXPECT_EQ(f.FStepLabels[1]->Caption, "You win!");
         EXPECT_EQ(RowCards(f.FHands[1][1]), (std::vector<int>{cdTen, 9}));
     }},
    {"a dealer who stands on soft 17 stops there", true, {1}, [](odds::Rules &r) { r.HitSoft17 = false; },
     "t 6 9 > a", [](TMainForm &f, TTableKeys &) {
         // The same soft 17 ends the deal here, and 19 beats it without another card.
         EXPECT_EQ(RowCards(f.FDealer), (std::vector<int>{6, cdAce}));
         EXPECT_TRUE(Ended(f));
         EXPECT_EQ(f.FStepLabels[1]->Caption, "You win!");
     }},
    {"every box bust: no hole card, the deal ends at the up card", true, {1, 2}, [](odds::Rules &) {},
     "t t 5 6 6 t 9", [](TMainForm &f, TTableKeys &) {
         // Box 1 goes from 16 to 26 with the ten and box 2 from 16 to 25 with the 9, so the dealer
         // has nobody left to draw against.
         EXPECT_TRUE(Ended(f)) << f.Prompt.Caption;
         EXPECT_EQ(RowCards(f.FDealer), (std::vector<int>{5}));
         EXPECT_EQ(f.FStepLabels[1]->Caption, "You lose!");
         EXPECT_EQ(f.FStepLabels[2]->Caption, "You lose!");
     }},
    {"every box bust: the next card starts the next deal at box 1", true, {1, 2}, [](odds::Rules &) {},
     "t t 5 6 6 t 9 3", [](TMainForm &f, TTableKeys &keys) {
         // The 3 is not a second dealer card. The old deal is cleared and the 3 waits as the pair
         // of box 1 and card 3.
         EXPECT_EQ(f.FDealer[1], cdEmpty);
         ASSERT_EQ(keys.Waiting().size(), 1u);
         EXPECT_EQ(keys.Waiting()[0], std::make_pair(1, 3));
     }},
    {"every box bust at a hole-card table: the hole card is turned, then the next deal", true, {1, 2},
     [](odds::Rules &r) { r.HoleCard = true; }, "t t 5 6 6 t 9 k 3", [](TMainForm &f, TTableKeys &keys) {
         // The king is taken as the hole card, so it is the 3 after it that opens the next deal.
         EXPECT_EQ(f.FDealer[1], cdEmpty);
         ASSERT_EQ(keys.Waiting().size(), 1u);
         EXPECT_EQ(keys.Waiting()[0], std::make_pair(1, 3));
         // The four are the first tens of both boxes, the ten that busts box 1 and the king.
         EXPECT_EQ(f.FOut[10], 4); // the hole card, a king, was seen and counted
     }},
    {"naturals and busts against a six: no dealer card", true, {1, 2}, [](odds::Rules &) {}, "a t 6 k 6 t",
     [](TMainForm &f, TTableKeys &) {
         // Box 1 has its natural and box 2 busts with 26. A six cannot become a blackjack, so
         // neither result waits for a dealer card.
         EXPECT_TRUE(Ended(f));
         EXPECT_EQ(RowCards(f.FDealer), (std::vector<int>{6}));
         EXPECT_EQ(f.FStepLabels[1]->Caption, "You win!");
         EXPECT_EQ(f.FStepLabels[2]->Caption, "You lose!");
     }},
    {"a natural against an ace without a hole card: one card to see the dealer's blackjack", true, {1},
     [](odds::Rules &) {}, "a a k", [](TMainForm &f, TTableKeys &keys) {
         // The ace can still become a blackjack and tie the natural, so the deal stays open.
         // Target box 0 stands for the dealer.
         EXPECT_FALSE(Ended(f));
         EXPECT_EQ(keys.TargetBox(), 0);
         EXPECT_EQ(f.Prompt.Caption, "The dealer's next card");
     }},
    {"a hand of one card does not stand", true, {1, 2}, [](odds::Rules &) {}, "5 6 9 > t",
     [](TMainForm &f, TTableKeys &) {
         // Box 1 holds only the 5 when Right is pressed, so the key does not end its turn and the
         // ten still lands there.
         EXPECT_EQ(RowCards(f.FHands[1][1]), (std::vector<int>{5, cdTen}));
         EXPECT_EQ(RowCards(f.FHands[2][1]), (std::vector<int>{6}));
     }},
    {"a split hand of one card does not stand", true, {1}, [](odds::Rules &) {}, "8 6 8 s > > 3",
     [](TMainForm &f, TTableKeys &) {
         // After the split each hand has a single 8. Neither press of Right moves on, and the 3
         // goes to the first hand.
         EXPECT_EQ(RowCards(f.FHands[1][1]), (std::vector<int>{8, 3}));
         EXPECT_EQ(RowCards(f.FHands[1][2]), (std::vector<int>{8}));
         EXPECT_EQ(f.Prompt.Caption, "Box 1, hand 1: next card");
     }},
    {"Ctrl+D before the up card: the last box sits the deal out", true, {1, 2, 3}, [](odds::Rules &) {},
     "4 7 D 9 5", [](TMainForm &f, TTableKeys &keys) {
         // Box 3 has no card yet when Ctrl+D comes, so the 9 becomes the up card and the 5 is the
         // second card of box 1.
         EXPECT_EQ(RowCards(f.FDealer), (std::vector<int>{9}));
         EXPECT_EQ(RowCards(f.FHands[1][1]), (std::vector<int>{4, 5}));
         EXPECT_EQ(RowCards(f.FHands[2][1]), (std::vector<int>{7}));
         EXPECT_EQ(f.FHands[3][1][1], cdEmpty);
         EXPECT_EQ(keys.BoxesInPlay(), (std::vector<int>{1, 2}));
     }},
    {"a resplit hand is played right after the hand it came from", true, {1}, [](odds::Rules &) {},
     "8 6 8 s 8 s 2 3 > 4 > 5", [](TMainForm &f, TTableKeys &) {
         // The second split puts its new hand in row 3, yet it is played before row 2. The first
         // hand takes 2 and 3, row 3 then gets the 4 and row 2 the 5.
         EXPECT_EQ(RowCards(f.FHands[1][1]), (std::vector<int>{8, 2, 3}));
         EXPECT_EQ(RowCards(f.FHands[1][3]), (std::vector<int>{8, 4}));
         EXPECT_EQ(RowCards(f.FHands[1][2]), (std::vector<int>{8, 5}));
     }},
    {"aces the table does not split again say so", true, {1}, [](odds::Rules &r) { r.ResplitAces = false; },
     "a 6 a s a s", [](TMainForm &f, TTableKeys &) {
         // The second split is refused, so both aces stay in the first hand and the prompt gives
         // the reason.
         EXPECT_EQ(RowCards(f.FHands[1][1]), (std::vector<int>{cdAce, cdAce}));
         EXPECT_EQ(RowCards(f.FHands[1][2]), (std::vector<int>{cdAce}));
         EXPECT_EQ(f.Prompt.Caption, "Box 1: this table does not split aces again");
     }},
    {"the table's most hands", true, {1}, [](odds::Rules &r) { r.MaxHands = 2; }, "8 6 8 s 8 s",
     [](TMainForm &f, TTableKeys &) {
         // With MaxHands at 2 the first split uses up the limit, and the second must leave row 3
         // empty.
         EXPECT_EQ(f.FHands[1][3][1], cdEmpty);
         EXPECT_EQ(f.Prompt.Caption, "Box 1: the table allows no more than 2 hands");
     }},
    {"the prompt names the framed hand after each card", true, {1, 2}, [](odds::Rules &) {}, "5 6 9 t",
     [](TMainForm &f, TTableKeys &) { EXPECT_EQ(f.Prompt.Caption, "Box 2: next card"); }},
    {"Enter says where the next card goes, and deals on once the deal is over", true, {1}, [](odds::Rules &) {},
     "5 9 !", [](TMainForm &f, TTableKeys &) { EXPECT_EQ(f.Prompt.Caption, "Box 1: next card"); }},
    {"Enter after the deal starts the next one", true, {1}, [](odds::Rules &) {}, "t 9 t > 8 !",
     [](TMainForm &f, TTableKeys &) {
         // The player stands on 20 and the dealer's 9 and 8 make 17, which ends the deal. Only
         // then does Enter clear the table.
         EXPECT_EQ(f.FDealer[1], cdEmpty);
         EXPECT_EQ(f.FHands[1][1][1], cdEmpty);
     }},
    {"first deal box by box, every box in play: the frame leaves empty boxes alone", false, {1, 2, 3, 4, 5},
     [](odds::Rules &) {}, "6 t 7 > 9 9 > t 5 t t 8", [](TMainForm &f, TTableKeys &keys) {
         // The dealer's 6 is entered first and the boxes follow. Box 3 busts with 25, and since
         // boxes 4 and 5 are empty, the next ten goes to the dealer, who ends with 24.
         EXPECT_EQ(RowCards(f.FHands[3][1]), (std::vector<int>{cdTen, 5, cdTen}));
         EXPECT_EQ(f.FHands[4][1][1], cdEmpty);
         EXPECT_EQ(RowCards(f.FDealer), (std::vector<int>{6, cdTen, 8}));
         EXPECT_TRUE(Ended(f));
         // The next deal is played with the boxes that took cards.
         EXPECT_EQ(keys.BoxesInPlay(), (std::vector<int>{1, 2, 3, 4, 5}));
     }},
};

class RealDealsTest : public HandTest {
  protected:
    // The base class has to run first, since it provides the form. Language 1 gives the English
    // captions that the checks compare with.
    void SetUp() override {
        HandTest::SetUp();
        form->FLang = 1;
        form->ApplyLanguage();
    }
};

TEST_F(RealDealsTest, DealsOfARealTable) {
    for (const TRealDeal &deal : kDeals) {
        SCOPED_TRACE(deal.what);
        // Each deal on a table of its own, in a folder of its own.
        app.reset();
        // The folder goes only after the application has been destroyed, so nothing is still using
        // it when it is removed.
        folder.reset();
        folder = std::make_unique<TempFolder>();
        Start();
        // The language chosen in SetUp went away with the first form and has to be set again for
        // every deal.
        form->FLang = 1;
        form->ApplyLanguage();
        // The row's rules are put in place before the first key, so the whole deal is played under
        // them.
        deal.rules(form->FTableRules);
        app->Keys.UseSettings(deal.dealingOrder, deal.boxes);
        app->AfterEvent();
        for (const TStroke &stroke : Keys(deal.keys)) {
            // Every stroke must be accepted, even one that changes nothing on the table, such as
            // Right on a hand of one card.
            EXPECT_TRUE(app->Keys.Press(stroke));
            app->AfterEvent();
        }
        deal.check(*form, app->Keys);
        // The message reads front() only when the assertion fails, and in that case the list is
        // not empty.
        ASSERT_TRUE(host.unexpected.empty()) << host.unexpected.front();
    }
}

} // namespace
