// SPDX-License-Identifier: GPL-3.0-or-later
// Deals typed in the order they are dealt: where each card lands, the keys it takes, the slips it
// forgives, and the same table as the same deal entered box by box with the buttons.
#include "HandFixture.h"
#include "state/HandRules.h"
#include "TableSnapshot.h"
#include "text/Texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using TKey = TTableKeys::TKey;
using TStroke = TTableKeys::TStroke;

TStroke Card(char32_t c, bool shift = false) {
    return {TKey::Char, c, false, shift};
}
TStroke Ctrl(char32_t c) {
    return {TKey::Char, c, true, false};
}
const TStroke kStand{TKey::Right, 0, false, false};

class DealOrderTest : public HandTest {
  protected:
    void SetUp() override {
        HandTest::SetUp();
        form->FLang = 1;
        form->ApplyLanguage();
    }
    TTableKeys &keys() { return app->Keys; }
    // One key is one event, as the window hands it over.
    void Press(const TStroke &stroke) {
        EXPECT_TRUE(keys().Press(stroke));
        app->AfterEvent();
        ++pressed;
    }
    void Type(const std::u32string &text) {
        for (char32_t c : text)
            Press(Card(c));
    }
    void Play(std::vector<int> boxes) {
        keys().UseSettings(true, boxes);
        app->AfterEvent();
    }
    std::string Says(TText text, const std::string &box = "") {
        return box.empty() ? ::Say(text, 1) : ::Say(text, 1, {{"box", box}});
    }
    int pressed = 0;
};

// Three deals of the kinds a player meets, each one key per card plus one per stand and per split
// in dealing order; the same deals box by box for comparison.
TEST_F(DealOrderTest, DealsTakeOneKeyPerCardAndOnePerStandAndSplit) {
    struct Deal {
        const char *what;
        std::vector<int> boxes;
        std::vector<TStroke> keys;
        int cards, stands, splits;
        bool dealingOrder = true;
        int moves = 0; // box by box: the keys that move the target or choose a hand
    };
    const TStroke kDealer = Ctrl('d'), kDown{TKey::Down, 0, false, false}, kUp{TKey::Up, 0, false, false};
    const Deal deals[] = {
        // Boxes 1-3 first cards 10, 5, 9; up card 6; second cards 7, 6, 9; box 1 stands, box 2
        // draws a 10 (21), box 3 stands; the dealer draws a 10 and then an 8: bust.
        {"three boxes, no split",
         {1, 2, 3},
         {Card('t'), Card('5'), Card('9'), Card('6'), Card('7'), Card('6'), Card('9'), kStand, Card('t'), kStand,
          Card('t'), Card('8')},
         10, 2, 0},
        // Box 1 splits eights: hand 1 takes a 3 and doubles on a 10, hand 2 takes a 9 and
        // stands; box 2 a blackjack; box 3 stands on 18; the dealer (7) draws twice.
        {"a split, a double, a blackjack",
         {1, 2, 3},
         {Card('8'), Card('a'), Card('t'), Card('7'), Card('8'), Card('k'), Card('8'), Card('s'), Card('3'),
          Card('t', true), Card('9'), kStand, kStand, Card('2'), Card('9')},
         12, 2, 1},
        // Five boxes; box 1 stands on 19; box 2 splits nines and resplits to three hands; box 3
        // stands on 15; boxes 4 and 5 double; the dealer (5) draws a ten and a seven.
        {"five boxes, a resplit, two doubles",
         {1, 2, 3, 4, 5},
         {Card('t'), Card('9'), Card('5'), Card('6'), Card('5'), Card('5'), Card('9'), Card('9'), Card('t'),
          Card('4'), Card('6'), kStand, Card('s'), Card('9'), Card('s'), Card('2'), kStand, Card('3'), kStand,
          Card('t'), kStand, kStand, Card('3', true), Card('t', true), Card('t'), Card('7')},
         19, 5, 2},
        // The same three deals box by box, as the program took them before: the up card first,
        // each box whole, a key wherever the target cannot guess where the next card goes.
        {"three boxes, no split, box by box",
         {1, 2, 3},
         {Card('6'), Card('t'), Card('7'), kStand, Card('5'), Card('6'), Card('t'), Card('9'), Card('9'), kDealer,
          Card('t'), Card('8')},
         10, 0, 0, false, 2},
        {"a split, a double, a blackjack, box by box",
         {1, 2, 3},
         {Card('7'), Card('8'), Card('8'), Card('s'), Card('3'), Card('t', true), Card('9'), kStand, Card('a'),
          Card('k'), Card('t'), Card('8'), kDealer, Card('2'), Card('9')},
         12, 0, 1, false, 2},
        {"five boxes, a resplit, two doubles, box by box",
         {1, 2, 3, 4, 5},
         {Card('5'), Card('t'), Card('9'), kStand, Card('9'), Card('9'), Card('s'), Card('9'), Card('s'), Card('2'),
          kDown, Card('3'), kUp, kUp, Card('t'), kStand, Card('5'), Card('t'), kStand, Card('6'), Card('4'),
          Card('3', true), Card('5'), Card('6'), Card('t', true), Card('t'), Card('7')},
         19, 0, 2, false, 6},
    };
    for (const Deal &deal : deals) {
        SCOPED_TRACE(deal.what);
        if (form->FDealer[1] != cdEmpty) Press(Card('n'));
        keys().UseSettings(deal.dealingOrder, deal.boxes);
        app->AfterEvent();
        pressed = 0;
        const int seen = form->FCardsSeen;
        for (const TStroke &key : deal.keys)
            Press(key);
        EXPECT_EQ(form->FCardsSeen - seen, deal.cards);
        EXPECT_EQ(pressed, deal.cards + deal.stands + deal.splits + deal.moves);
        std::printf("[ measured ] %s: %d keys for %d cards\n", deal.what, pressed, deal.cards);
        EXPECT_TRUE(DealEnded()) << form->Prompt.Caption;
        if (&deal == &deals[1] || &deal == &deals[4]) {
            EXPECT_EQ(Hand(1, 1)[3], cdTen); // the double's card
            EXPECT_EQ(Hand(1, 2)[2], 9);
            EXPECT_EQ(Scope(2).Caption, "BlackJack");
            EXPECT_EQ(Hand(3, 1)[2], 8);
            EXPECT_EQ(form->FDealer[3], 9);
        }
        if (&deal == &deals[2] || &deal == &deals[5]) {
            EXPECT_EQ(Hand(2, 1)[2], 2);
            // In dealing order the hand split off hand 1 again is played right after it, as the
            // dealer plays it; box by box the keys chose hand 2 first.
            EXPECT_EQ(Hand(2, 2)[2], &deal == &deals[2] ? cdTen : 3);
            EXPECT_EQ(Hand(2, 3)[2], &deal == &deals[2] ? 3 : cdTen);
            EXPECT_EQ(Hand(4, 1)[3], 3);
            EXPECT_EQ(Hand(5, 1)[3], cdTen);
            EXPECT_EQ(form->FDealer[3], 7);
        }
    }
}

// Cards typed before the up card are shown where they will go, and enter their boxes with it.
TEST_F(DealOrderTest, CardsBeforeTheUpCardWaitWhereTheyWillGo) {
    Play({2, 4});
    EXPECT_EQ(keys().TargetBox(), 2);
    EXPECT_TRUE(keys().InPlayMark[2].Visible);
    EXPECT_FALSE(keys().InPlayMark[1].Visible);
    Type(U"k");
    EXPECT_EQ(keys().TargetBox(), 4);
    EXPECT_TRUE(keys().WaitingImage[2].Visible);
    EXPECT_EQ(keys().WaitingImage[2].PictureFile(), CardPictureFile(cdKing));
    EXPECT_EQ(Hand(2, 1)[1], cdEmpty);
    EXPECT_EQ(form->FCardsSeen, 0); // not counted until it is on the table
    EXPECT_EQ(form->Prompt.Caption, Says(TText::WaitUpCard, "2"));
    Type(U"5");
    EXPECT_EQ(keys().TargetBox(), 0);
    // Undo takes a waiting card back like any other.
    Press(Ctrl('z'));
    EXPECT_EQ(keys().Waiting().size(), 1u);
    EXPECT_EQ(keys().TargetBox(), 4);
    Type(U"5");
    Type(U"9"); // the up card
    EXPECT_EQ(form->FDealer[1], 9);
    EXPECT_EQ(Hand(2, 1)[1], cdKing);
    EXPECT_EQ(Hand(4, 1)[1], 5);
    EXPECT_EQ(form->FCardsSeen, 3);
    EXPECT_FALSE(keys().WaitingImage[2].Visible);
    EXPECT_EQ(keys().TargetBox(), 2); // the second cards
}

// The traps of fast entry, each with what the program now does and says.
TEST_F(DealOrderTest, SlipsAreToldAndNeverMoveACardElsewhere) {
    // Ctrl+3 before the up card, box by box: refused with a word, and the card still goes to the
    // dealer.
    Press(Ctrl('3'));
    EXPECT_EQ(form->Prompt.Caption, Says(TText::NoUpCardYet));
    Type(U"6");
    EXPECT_EQ(form->FDealer[1], 6);

    // S on a box without a pair.
    Type(U"t7");
    Press(Card('s'));
    EXPECT_EQ(form->Prompt.Caption, Says(TText::NoPair, "1"));
    EXPECT_EQ(Hand(1, 2)[1], cdEmpty);

    // Up in an unsplit box, and a key that is no key of the table.
    Press({TKey::Up, 0, false, false});
    EXPECT_EQ(form->Prompt.Caption, Says(TText::NoHandThere, "1"));
    Press(Card('b'));
    EXPECT_EQ(form->Prompt.Caption, ::Say(TText::KeyHelp, 1, {{"key", "b"}}));

    // Boxes in play cannot change in the middle of a deal.
    form->InPlayItems[3].Click();
    EXPECT_EQ(form->Prompt.Caption, Says(TText::BoxesLocked));
    EXPECT_TRUE(form->InPlayItems[3].Checked);

    // A card after the deal has ended starts the next deal with it; one undo takes back both.
    Press(Ctrl('d'));
    Type(U"t"); // dealer 16
    Type(U"k"); // 26: the deal is over
    ASSERT_TRUE(DealEnded());
    const int seen = form->FCardsSeen;
    Type(U"4");
    EXPECT_EQ(form->FDealer[1], 4);
    EXPECT_EQ(form->FDealer[2], cdEmpty);
    EXPECT_EQ(form->FCardsSeen, seen + 1);
    EXPECT_EQ(form->Prompt.Caption, Says(TText::NextDealStarted));
    Press(Ctrl('z'));
    EXPECT_EQ(form->FCardsSeen, seen);
    EXPECT_EQ(form->FDealer[3], cdKing);
    EXPECT_EQ(form->Prompt.Caption, Says(TText::Undone));
}

// Box by box: once the last box in play is finished the next card is the dealer's, not an empty
// box's; the boxes of a deal stay in play for the next.
TEST_F(DealOrderTest, BoxByBoxTheTargetGoesToTheDealerAfterTheLastBoxInPlay) {
    keys().UseSettings(false, {1, 2});
    Type(U"6");
    Type(U"t9");
    Press(kStand); // box by box Right moves on
    EXPECT_EQ(keys().TargetBox(), 2);
    Type(U"t5k"); // 25: box 2 is over
    EXPECT_EQ(keys().TargetBox(), 0);
    Type(U"t");
    Type(U"2");
    EXPECT_EQ(form->FDealer[3], 2);
    EXPECT_EQ(Hand(5, 1)[1], cdEmpty);

    // A deal played on boxes 1 and 3 makes them the boxes in play.
    Press(Card('n'));
    Type(U"6");
    Type(U"t9");
    Press(Ctrl('3'));
    Type(U"t8");
    Press(Ctrl('d'));
    Type(U"tt");
    Press(Card('n'));
    EXPECT_EQ(keys().BoxesInPlay(), (std::vector<int>{1, 3}));
}

// After a split or a resplit the target is the hand still waiting for its second card, and a
// restart leaves it where it was.
TEST_F(DealOrderTest, TargetFollowsTheHandWaitingForItsSecondCardAndOutlivesARestart) {
    Play({1, 2});
    Type(U"83"); // first cards
    Type(U"6");  // up card
    Type(U"8t"); // second cards: box 1 eights, box 2 13
    Press(Card('s'));
    EXPECT_EQ(keys().TargetBox(), 1);
    EXPECT_EQ(keys().TargetHand(), 1);
    Type(U"9"); // hand 1: 17
    Press(kStand);
    EXPECT_EQ(keys().TargetHand(), 2);
    Type(U"8"); // hand 2: eights again
    Press(Card('s'));
    EXPECT_EQ(keys().TargetHand(), 2) << "the resplit hand waits for its card, not the hand stood on";
    Type(U"2");
    EXPECT_EQ(Hand(1, 2)[2], 2);
    Press(kStand);
    EXPECT_EQ(keys().TargetHand(), 3);

    app->Store.Flush();
    host.answers.push_back(true);
    Start();
    app->AfterEvent();
    EXPECT_EQ(keys().TargetBox(), 1);
    EXPECT_EQ(keys().TargetHand(), 3);
    Type(U"t");
    EXPECT_EQ(Hand(1, 3)[2], cdTen);
}

// A card for a split box goes to that box's checked hand, or its first open one, never to a hand
// number another box left current.
TEST_F(DealOrderTest, ACardForASplitBoxGoesToOneOfItsOwnHands) {
    Enter(0, 6);
    Deal(1, {8, 8});
    Deal(2, {9, 9});
    ClickSplit(1);
    ClickSplit(2);
    Enter(2, 9);
    ClickSplit(2);
    ClickHand(2, 3);
    ASSERT_FALSE(form->FHandRadios[1][1]->Checked()); // the one group took box 1's check
    Enter(1, 5);
    EXPECT_EQ(Hand(1, 1)[2], 5);
    EXPECT_EQ(Hand(1, 3)[1], cdEmpty);
}

// A split ace takes one card and stands, unless the table lets it split another ace again.
TEST_F(DealOrderTest, SplitAcesTakeOneCardUnderTheTablesRules) {
    struct Case {
        bool resplitAces;
        int card;
        bool open;
        const char *advice;
    };
    const Case cases[] = {
        {false, 7, false, "Stand!"},
        {false, cdAce, false, "Stand!"},
        {true, 7, false, "Stand!"},
        {true, cdAce, true, "Split!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.resplitAces) + " " + std::to_string(c.card));
        FreshDeal();
        form->FTableRules.ResplitAces = c.resplitAces;
        Enter(0, 6);
        Deal(1, {cdAce, cdAce});
        ClickSplit(1);
        Enter(1, c.card);
        EXPECT_EQ(form->FHandRadios[1][1]->Visible, c.open);
        EXPECT_EQ(Step(1).Caption, c.advice);
        EXPECT_TRUE(form->FHandRadios[1][2]->Visible); // the other ace still to play
    }
}

// The questions that throw a shoe away answer No to Enter and Space; not answering the start-up
// question continues the shoe.
TEST_F(DealOrderTest, QuestionsThatDiscardTheShoeDefaultToNo) {
    Enter(0, 6);
    host.answers.push_back(false);
    form->NewShuffle.Click();
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].kind, TAskKind::Discards);
    EXPECT_EQ(form->FCardsSeen, 1);
    host.answers.push_back(false);
    form->N16.Click(); // Options > Load
    EXPECT_EQ(host.questions[1].kind, TAskKind::Discards);
    EXPECT_EQ(form->FCardsSeen, 1);

    // No at the start keeps the shoe as a step: Undo brings it back whole, also after a restart.
    app->AfterEvent();
    app->Store.Flush();
    host.answers.push_back(false);
    Start();
    app->AfterEvent();
    EXPECT_EQ(host.questions.back().kind, TAskKind::Keeps);
    EXPECT_EQ(form->FCardsSeen, 0);
    app->Store.Flush();
    Start(); // nothing to continue: no question
    app->AfterEvent();
    EXPECT_EQ(form->FCardsSeen, 0);
    Press(Ctrl('z'));
    EXPECT_EQ(form->FCardsSeen, 1);
    EXPECT_EQ(form->FDealer[1], 6);
}

// A whole six-deck shoe of random deals, typed in dealing order and entered box by box with the
// buttons and the picker into a second table: after every deal the two tables hold the same cards,
// totals, counts and results. The keys per card are reported.
TEST_F(DealOrderTest, ShoeTypedInDealingOrderEqualsTheShoeEnteredBoxByBox) {
    ScriptedHost otherHost;
    TBlackJackApp other(otherHost);
    TMainForm &b = other.MainForm;
    b.FormShow();
    b.FLang = 1;
    b.ApplyLanguage();
    std::mt19937 rng(11);
    std::vector<int> shoe;
    for (int d = 0; d < 6 * 4; ++d)
        for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, cdJack, cdQueen, cdKing})
            shoe.push_back(code);
    std::shuffle(shoe.begin(), shoe.end(), rng);
    size_t next = 0;

    struct Event {
        bool split;
        int hand, code;
    };
    int deals = 0, cards = 0, keyStrokes = 0;
    while (next < shoe.size() * 3 / 4) {
        std::vector<int> boxes;
        for (int box = 1; box <= kBoxes; ++box)
            if (rng() % 2) boxes.push_back(box);
        if (boxes.empty()) boxes.push_back(1 + static_cast<int>(rng() % kBoxes));
        if (form->FDealer[1] != cdEmpty) Press(Card('n'));
        Play(boxes);
        pressed = 0;
        const int seenBefore = form->FCardsSeen;

        // The deal in dealing order, each box's events noted as they land.
        std::map<int, std::vector<Event>> log;
        std::vector<int> dealerCards;
        int hands[kBoxes + 1][kHands + 1][kSlots + 1];
        auto snapshot = [&] { std::memcpy(hands, form->FHands, sizeof hands); };
        auto note = [&] {
            for (int box = 1; box <= kBoxes; ++box) {
                int before = 0, after = 0;
                for (int h = 2; h <= kHands; ++h) {
                    before += hands[box][h][1] != cdEmpty;
                    after += form->FHands[box][h][1] != cdEmpty;
                }
                if (after > before)
                    for (int h = 1; h <= kHands; ++h)
                        if (hands[box][h][2] != cdEmpty && form->FHands[box][h][2] == cdEmpty)
                            log[box].push_back({true, h, 0});
                for (int h = 1; h <= kHands; ++h)
                    for (int s = 1; s <= kSlots; ++s)
                        if (hands[box][h][s] == cdEmpty && form->FHands[box][h][s] != cdEmpty &&
                            !(s == 1 && h > 1 && after > before))
                            log[box].push_back({false, h, form->FHands[box][h][s]});
            }
        };
        for (int guard = 0; guard < 200 && !DealEnded(); ++guard) {
            const int target = keys().TargetBox();
            const int *row = form->FHands[target][keys().TargetHand()];
            snapshot();
            const int dealerBefore = hand::DealerCountableCards(form->FDealer);
            if (target != 0 && hand::CanSplit(row) && rng() % 2) {
                Press(Card('s'));
            } else if (target != 0 && row[2] != cdEmpty && (row[0] >= 17 || rng() % 4 == 0)) {
                Press(kStand);
            } else {
                const int code = shoe[next++];
                Press(Card(CardKeyOf(code), target != 0 && row[2] != cdEmpty && row[3] == cdEmpty && rng() % 8 == 0));
                if (hand::DealerCountableCards(form->FDealer) > dealerBefore) dealerCards.push_back(code);
            }
            note();
        }
        ASSERT_TRUE(DealEnded()) << "deal " << deals;
        cards += form->FCardsSeen - seenBefore;
        keyStrokes += pressed;

        // The same deal box by box with the buttons: the up card, each box whole, the dealer.
        if (b.FDealer[1] != cdEmpty) b.Next.Click();
        auto enter = [&](TButton &add, int code) {
            TImage &picture = other.AddForm1.ImageFor(code);
            otherHost.modalActions.push_back([&picture](TForm &) { picture.OnClick(&picture); });
            add.Click();
        };
        enter(b.AddD, dealerCards[0]);
        for (const auto &[box, events] : log)
            for (const Event &e : events) {
                if (b.FHands[box][2][1] != cdEmpty) b.FHandRadios[box][e.hand]->Click();
                if (e.split)
                    b.FSplitButtons[box]->Click();
                else
                    enter(*b.FAddButtons[box], e.code);
            }
        for (size_t i = 1; i < dealerCards.size(); ++i)
            enter(b.AddD, dealerCards[i]);
        ASSERT_TRUE(otherHost.modalActions.empty()) << "deal " << deals << ": a button took no card";

        const TTableSnapshot typed = TTableSnapshot::Of(*form, false), clicked = TTableSnapshot::Of(b, false);
        ASSERT_TRUE(typed.SameTable(clicked)) << "deal " << deals;
        ASSERT_EQ(form->ScopeD.Caption, b.ScopeD.Caption);
        for (int box = 1; box <= kBoxes; ++box) {
            ASSERT_EQ(Scope(box).Caption, b.FScopeLabels[box]->Caption) << "deal " << deals << " box " << box;
            ASSERT_EQ(Step(box).Caption, b.FStepLabels[box]->Caption) << "deal " << deals << " box " << box;
            for (int h = 1; h <= kHands; ++h)
                ASSERT_EQ(form->HandResult[box][h].Caption, b.HandResult[box][h].Caption);
        }
        ++deals;
    }
    EXPECT_GT(deals, 15);
    ::testing::Test::RecordProperty("KeysPerCard", std::to_string(double(keyStrokes) / cards));
    std::printf("[ measured ] %d deals, %d cards, %d keys: %.3f keys a card\n", deals, cards, keyStrokes,
                double(keyStrokes) / cards);
}

} // namespace
