// SPDX-License-Identifier: GPL-3.0-or-later
// Whole shoes dealt by a dealer of the test's own, under each rule a table can have, and typed into
// the table through its keys as a player at that table would type them: in dealing order and box by
// box. The dealer here knows the rules (soft 17, the hole card and its peek, naturals, splits,
// resplits and split aces, doubles) and plays every box and its own hand; the table is told only the
// keys. After every deal every card must be where it was dealt, the shoe's counts and the running
// count must match the cards dealt, and every total and result must be the dealer's.
#include "HandFixture.h"
#include "TableCompare.h"
#include "state/HandRules.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TKey = TTableKeys::TKey;
using TStroke = TTableKeys::TStroke;

struct TTableRulesCase {
    const char *name;
    bool hitSoft17, holeCard, resplitAces, doubleAfterSplit, doubleAny;
    int maxHands;
    bool surrender; // offered (the advice follows it); nobody here takes it
};

constexpr TTableRulesCase kTables[] = {
    {"S17, no hole card, doubles on 9-11, DAS, 4 hands", false, false, false, true, false, 4, false},
    {"H17, hole card, resplit aces, DAS, 4 hands, surrender", true, true, true, true, false, 4, true},
    {"H17, no hole card, no DAS, 2 hands", true, false, false, false, true, 2, false},
    {"S17, hole card, resplit aces, double any two, 3 hands, surrender", false, true, true, true, true, 3, true},
};

int HardSum(const std::vector<int> &cards) {
    int sum = 0;
    for (int c : cards)
        sum += ShoeValue(c);
    return sum;
}
bool Soft(const std::vector<int> &cards) {
    return std::find(cards.begin(), cards.end(), cdAce) != cards.end() && HardSum(cards) + 10 <= 21;
}
int Total(const std::vector<int> &cards) {
    return Soft(cards) ? HardSum(cards) + 10 : HardSum(cards);
}
bool TwoCardTwentyOne(const std::vector<int> &cards) {
    return cards.size() == 2 && Total(cards) == 21;
}

// One hand as the dealer at the test's table plays it.
struct SimHand {
    int number = 1; // the table's hand number: a split takes the lowest free one
    std::vector<int> cards;
    bool splitAces = false;
    bool closed = false; // the table closes it by itself (bust, 21, a split ace's card, a natural)
    bool stood = false;
};

struct SimBox {
    int box = 0;
    std::vector<SimHand> hands; // in the order the dealer plays them
    bool Split() const { return hands.size() > 1; }
    const SimHand *Hand(int number) const {
        for (const SimHand &h : hands)
            if (h.number == number) return &h;
        return nullptr;
    }
    bool Natural() const { return !Split() && TwoCardTwentyOne(hands[0].cards); }
};

class DealSimulatorTest : public HandTest {
  protected:
    void SetUp() override {
        HandTest::SetUp();
        form->FLang = 1;
        form->ApplyLanguage();
    }

    void UseTable(const TTableRulesCase &t) {
        rules = t;
        odds::Rules &r = form->FTableRules;
        r.HitSoft17 = t.hitSoft17;
        r.HoleCard = t.holeCard;
        r.ResplitAces = t.resplitAces;
        r.DoubleAfterSplit = t.doubleAfterSplit;
        r.MaxHands = t.maxHands;
        form->FDoubleAny = t.doubleAny;
        form->FSurrender = t.surrender;
    }

    // What the window shows of the deal's progress, set at random: the hand marks shown and
    // checked, the Add and Split buttons and menu items enabled, the prompt's words. The table
    // keeps its own state, so none of this may change where a card goes or what a key does.
    void ScrambleWindow() {
        auto coin = [this] { return noise() % 2 == 0; };
        for (int b = 1; b <= kBoxes; ++b) {
            for (int h = 1; h <= kHands; ++h) {
                form->FHandRadios[b][h]->Visible = coin();
                form->FHandRadios[b][h]->RestoreChecked(coin());
            }
            form->FAddButtons[b]->Enabled = coin();
            form->FSplitButtons[b]->Enabled = coin();
        }
        for (int p = 0; p <= kBoxes; ++p)
            form->FAddItems[p]->Enabled = coin();
        form->AddD.Enabled = coin();
        form->Prompt.Caption = coin() ? Say(TText::AddUpCard, form->FLang) : "";
    }

    void Press(const TStroke &stroke) {
        if (scramble) ScrambleWindow();
        EXPECT_TRUE(app->Keys.Press(stroke)) << Where();
        // What follows every event for the table (the undo step and the kept file are tested
        // apart, and would make a shoe of keys cost its square).
        app->Keys.Follow();
        ++keys;
        if (!scramble) ExpectWindowDrawnFromTheTable();
    }

    // The window is drawn from the table alone: another window given nothing but this table's
    // fields (and the rules, count and colours it is played under) shows every control of the table
    // and every menu item the deal opens as this one does.
    void ExpectWindowDrawnFromTheTable() {
        if (!mirror) mirror = std::make_unique<TMainForm>(mirrorHost);
        TMainForm &m = *mirror;
        static_cast<TTableState &>(m) = *form;
        m.FTableRules = form->FTableRules;
        m.FCount = form->FCount;
        m.Color = form->Color;
        m.Font.Color = form->Font.Color;
        m.ApplyLanguage();
        m.ShowTable();
        // The keys' own marks come after the table's controls.
        for (size_t i = 0; i < form->Controls.size() && form->Controls[i]->Name != "TargetMark"; ++i)
            tablecompare::ExpectSameControl(*form->Controls[i], *m.Controls[i], form->Controls[i] == &form->Prompt);
        for (int place = 0; place <= kBoxes; ++place) {
            EXPECT_EQ(form->FAddItems[place]->Enabled, m.FAddItems[place]->Enabled) << place;
            EXPECT_EQ(form->FEditItems[place]->Enabled, m.FEditItems[place]->Enabled) << place;
        }
        EXPECT_EQ(form->Edit1.Enabled, m.Edit1.Enabled);
        ASSERT_FALSE(HasFailure()) << Where();
    }
    void Type(int code, bool doubled = false) {
        Press({TKey::Char, CardKeyOf(code), false, doubled});
        ++typed;
    }
    void Ctrl(char32_t c) { Press({TKey::Char, c, true, false}); }

    // The next card of the shoe, as the dealer deals it.
    int Draw() {
        const int code = shoe.at(next++);
        --left[ShoeValue(code)];
        runningCount += HiLoWeight(code);
        return code;
    }
    // Puts these cards next in the shoe, in this order, taking them from what is left.
    void Stack(const std::vector<int> &cards) {
        for (size_t i = 0; i < cards.size(); ++i) {
            auto found = std::find(shoe.begin() + static_cast<long>(next + i), shoe.end(), cards[i]);
            ASSERT_NE(found, shoe.end()) << "no " << cards[i] << " left to stack at " << i;
            std::rotate(shoe.begin() + static_cast<long>(next + i), found, found + 1);
        }
    }

    std::string Where() const {
        std::ostringstream out;
        out << rules.name << (dealingOrder ? ", dealing order" : ", box by box") << ", deal " << deals << ": "
            << form->Prompt.Caption;
        return out.str();
    }

    // The deal as dealt and as the table holds it, for a failure's message.
    std::string Describe(const std::vector<SimBox> &table, const std::vector<int> &dealer) const {
        std::ostringstream out;
        out << "dealt: dealer";
        for (int c : dealer)
            out << ' ' << c;
        for (const SimBox &box : table) {
            out << " | box " << box.box << ':';
            for (const SimHand &h : box.hands) {
                out << " [" << h.number << ']';
                for (int c : h.cards)
                    out << ' ' << c;
            }
        }
        out << "\ntable: dealer";
        for (int s = 1; s <= kSlots; ++s)
            out << ' ' << form->FDealer[s];
        for (int b = 1; b <= kBoxes; ++b) {
            out << " | box " << b << " \"" << form->FStepLabels[b]->Caption << "\":";
            for (int h = 1; h <= kHands; ++h) {
                if (form->FHands[b][h][1] == cdEmpty) continue;
                out << " [" << h << ']';
                for (int s = 1; s <= kSlots && form->FHands[b][h][s] != cdEmpty; ++s)
                    out << ' ' << form->FHands[b][h][s];
            }
        }
        return out.str();
    }

    bool CanDouble(const SimBox &box, const SimHand &hand) const {
        if (hand.cards.size() != 2 || hand.splitAces) return false;
        if (box.Split() && !rules.doubleAfterSplit) return false;
        const int hard = HardSum(hand.cards);
        if (hard >= 12 && !Soft(hand.cards)) return false; // no player doubles a stiff or a made hand
        return rules.doubleAny || (!Soft(hand.cards) && hard >= 9 && hard <= 11);
    }

    bool CanSplit(const SimBox &box, const SimHand &hand) const {
        if (hand.cards.size() != 2 || static_cast<int>(box.hands.size()) >= rules.maxHands) return false;
        const int a = hand.cards[0], b = hand.cards[1];
        if (!(a == b || (IsTenValued(a) && IsTenValued(b)))) return false;
        return !(hand.splitAces && !rules.resplitAces);
    }

    // The keys that finish a hand the player stands on: Right in dealing order; box by box, the
    // keys that take the frame to the next hand of the box still to play, or to the next box.
    void StandKeys() {
        if (dealingOrder) Press({TKey::Right, 0, false, false});
    }

    // Box by box the table moves on by itself only from a closed hand; from a hand that stood the
    // player moves the frame: Up and Down among the box's hands (in their rows on the screen), to
    // the next box or the dealer with Ctrl and its key.
    void GoOnBoxByBox(const SimBox &box, size_t index) {
        if (index + 1 < box.hands.size()) {
            const SimHand &from = box.hands[index], &to = box.hands[index + 1];
            // Once a hand is closed, the table's frame goes to the first open hand in the order of
            // play by itself.
            int at = from.number;
            if (from.closed) {
                at = 0;
                for (const SimHand &h : box.hands)
                    if (!h.closed && at == 0) at = h.number;
                if (at == to.number) return;
            }
            constexpr int kRows[kHands] = {3, 1, 2, 4};
            auto row = [&](int number) { return static_cast<int>(std::find(kRows, kRows + kHands, number) - kRows); };
            const int direction = row(to.number) > row(at) ? 1 : -1;
            for (int r = row(at) + direction; r != row(to.number) + direction; r += direction) {
                const SimHand *h = box.Hand(kRows[r]);
                if (h && !h->closed) Press({direction > 0 ? TKey::Down : TKey::Up, 0, false, false});
            }
        }
    }

    // Box by box, once a box is played: the table moves on by itself when every hand of it is
    // closed; a hand that stood keeps the box open, and the player moves on with Ctrl.
    void NextBoxBoxByBox(const SimBox &box, const std::vector<int> &boxes) {
        if (dealingOrder) return;
        bool anyOpen = false;
        for (const SimHand &h : box.hands)
            anyOpen = anyOpen || !h.closed;
        if (!anyOpen) return;
        const auto me = std::find(boxes.begin(), boxes.end(), box.box);
        if (me + 1 != boxes.end())
            Ctrl(static_cast<char32_t>(U'0' + *(me + 1)));
        else
            Ctrl(U'd');
    }

    void PlayBox(SimBox &box, bool bust) {
        for (size_t i = 0; i < box.hands.size(); ++i) {
            const int stand = bust ? 22 : std::uniform_int_distribution<int>(12, 19)(rng);
            for (;;) {
                SimHand &hand = box.hands[i];
                if (hand.cards.size() == 1) {
                    const int code = Draw();
                    Type(code);
                    hand.cards.push_back(code);
                    if (hand.splitAces) {
                        const bool again = code == cdAce && rules.resplitAces &&
                                           static_cast<int>(box.hands.size()) < std::min(rules.maxHands, kHands);
                        if (!again) {
                            hand.closed = true;
                            break;
                        }
                        if (rng() % 2) continue; // split them again below
                        hand.stood = true;
                        StandKeys();
                        break;
                    }
                    continue;
                }
                const int total = Total(hand.cards);
                if (total >= 21 || (!box.Split() && TwoCardTwentyOne(hand.cards))) {
                    hand.closed = true;
                    break;
                }
                if (CanSplit(box, hand) && rng() % 3 != 0) {
                    Press({TKey::Char, U's', false, false});
                    SimHand fresh;
                    fresh.number = static_cast<int>(box.hands.size()) + 1;
                    fresh.cards = {hand.cards[1]};
                    hand.cards.pop_back();
                    fresh.splitAces = hand.splitAces = hand.cards[0] == cdAce;
                    box.hands.insert(box.hands.begin() + static_cast<long>(i) + 1, fresh);
                    continue;
                }
                if (!bust && CanDouble(box, hand) && rng() % 5 == 0) {
                    const int code = Draw();
                    Type(code, true);
                    hand.cards.push_back(code);
                    hand.closed = true; // a doubled hand takes its one card and stands
                    break;
                }
                if (total >= stand) {
                    hand.stood = true;
                    StandKeys();
                    break;
                }
                const int code = Draw();
                Type(code);
                hand.cards.push_back(code);
            }
            if (!dealingOrder) GoOnBoxByBox(box, i);
        }
    }


    static bool DealerStands(const std::vector<int> &cards, bool hitSoft17) {
        const int total = Total(cards);
        if (total < 17) return false;
        return !(hitSoft17 && total == 17 && Soft(cards));
    }

    // One deal from the shoe, typed; then checked against the table.
    void PlayDeal(std::vector<int> boxes, bool allBust, size_t sitOut) {
        std::vector<SimBox> table;
        for (int b : boxes)
            table.push_back({b, {SimHand{}}});
        std::vector<int> dealer;
        const size_t playing = boxes.size() - sitOut;
        table.resize(playing);
        boxes.resize(playing);

        int hole = 0;
        if (dealingOrder) {
            for (SimBox &box : table) {
                box.hands[0].cards.push_back(Draw());
                Type(box.hands[0].cards[0]);
            }
            if (sitOut != 0) Ctrl(U'd'); // the up card comes next
            dealer.push_back(Draw());
            Type(dealer[0]);
            for (SimBox &box : table) {
                box.hands[0].cards.push_back(Draw());
                Type(box.hands[0].cards[1]);
            }
            if (rules.holeCard) hole = Draw();
        } else {
            // Box by box the dealer's up card is typed first, then each box whole. The cards come
            // from the shoe in the order a table deals them all the same.
            for (SimBox &box : table)
                box.hands[0].cards.push_back(Draw());
            dealer.push_back(Draw());
            for (SimBox &box : table)
                box.hands[0].cards.push_back(Draw());
            if (rules.holeCard) hole = Draw();
            Type(dealer[0]);
        }
        for (SimBox &box : table)
            if (box.Natural()) box.hands[0].closed = true;
        // Box by box, each box's two cards are typed when its turn comes.
        auto firstTwo = [&](const SimBox &box) {
            if (dealingOrder) return;
            Type(box.hands[0].cards[0]);
            Type(box.hands[0].cards[1]);
        };

        const bool mayHaveBlackJack = dealer[0] == cdAce || IsTenValued(dealer[0]);
        if (rules.holeCard && mayHaveBlackJack && TwoCardTwentyOne({dealer[0], hole})) {
            // The dealer peeks and turns a blackjack at once: no box draws.
            if (dealingOrder)
                Ctrl(U'd');
            else
                for (const SimBox &box : table) {
                    firstTwo(box);
                    NextBoxBoxByBox(box, boxes);
                }
            dealer.push_back(hole);
            Type(hole);
        } else {
            for (SimBox &box : table) {
                firstTwo(box);
                if (!box.hands[0].closed) PlayBox(box, allBust);
                NextBoxBoxByBox(box, boxes);
            }
            bool live = false, natural = false;
            for (const SimBox &box : table) {
                natural = natural || box.Natural();
                for (const SimHand &h : box.hands)
                    live = live || (!box.Natural() && Total(h.cards) <= 21);
            }
            if (rules.holeCard) {
                dealer.push_back(hole);
                Type(hole);
            }
            if (live) {
                while (!DealerStands(dealer, rules.hitSoft17)) {
                    dealer.push_back(Draw());
                    Type(dealer.back());
                }
            } else if (!rules.holeCard && natural && mayHaveBlackJack) {
                dealer.push_back(Draw());
                Type(dealer.back());
            }
        }
        Check(table, dealer);
    }

    // What the table must show once the deal is over.
    void Check(const std::vector<SimBox> &table, const std::vector<int> &dealer) {
        const std::string where = Where() + "\n" + Describe(table, dealer);
        ASSERT_TRUE(DealEnded()) << where;
        for (size_t s = 0; s < static_cast<size_t>(kSlots); ++s)
            ASSERT_EQ(form->FDealer[s + 1], s < dealer.size() ? dealer[s] : cdEmpty) << where << " dealer slot " << s + 1;
        const bool dealerBlackJack = TwoCardTwentyOne(dealer);
        ASSERT_EQ(form->FDealer[0], dealerBlackJack ? 0 : Total(dealer)) << where;
        for (int b = 1; b <= kBoxes; ++b) {
            const auto box = std::find_if(table.begin(), table.end(), [b](const SimBox &x) { return x.box == b; });
            for (int h = 1; h <= kHands; ++h) {
                const SimHand *hand = box == table.end() ? nullptr : box->Hand(h);
                const int *row = form->FHands[b][h];
                for (size_t s = 0; s < static_cast<size_t>(kSlots); ++s)
                    ASSERT_EQ(row[s + 1], hand && s < hand->cards.size() ? hand->cards[s] : cdEmpty)
                        << where << " box " << b << " hand " << h << " slot " << s + 1;
                if (!hand) continue;
                const int total = Total(hand->cards);
                ASSERT_EQ(row[0], total > 21 ? HardSum(hand->cards) : total) << where << " box " << b << " hand " << h;
                // The result, worked out here from the dealer's hand.
                const bool natural = box->Natural();
                const int dealerTotal = Total(dealer);
                std::string result;
                if (total > 21)
                    result = Lose();
                else if (dealerBlackJack)
                    result = natural ? Tie() : Lose();
                else if (natural || dealerTotal > 21 || total > dealerTotal)
                    result = Win();
                else
                    result = total == dealerTotal ? Tie() : Lose();
                if (box->Split()) {
                    const std::string mark = result == Win() ? "+" : result == Lose() ? "-" : "=";
                    ASSERT_EQ(form->HandResult[b][h].Caption, mark) << where << " box " << b << " hand " << h;
                } else {
                    ASSERT_EQ(Step(b).Caption, result) << where << " box " << b;
                }
            }
        }
        for (int v = 1; v <= 10; ++v)
            ASSERT_EQ(form->FShoe[v], left[v]) << where << " value " << v;
        ASSERT_EQ(form->FRunCount, runningCount) << where;
        ASSERT_EQ(form->FCardsSeen, typed) << where;
    }

    // A whole six-deck shoe to three quarters, some deals stacked to meet what random deals meet
    // seldom: every box a natural, every box bust, a dealer's soft 17, resplits.
    void PlayShoe(unsigned seed) {
        rng.seed(seed);
        shoe.clear();
        for (int d = 0; d < 6 * 4; ++d)
            for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, cdJack, cdQueen, cdKing})
                shoe.push_back(code);
        std::shuffle(shoe.begin(), shoe.end(), rng);
        next = 0;
        for (int v = 1; v <= 10; ++v)
            left[v] = v == 10 ? 96 : 24;
        runningCount = 0;
        form->FDecks = 6;
        form->ResetShoe();
        typed = 0;

        std::vector<int> inPlay = {1, 2, 3};
        app->Keys.UseSettings(dealingOrder, inPlay);
        app->AfterEvent();
        for (deals = 0; next < shoe.size() * 3 / 4; ++deals) {
            bool allBust = rng() % 6 == 0;
            switch (deals) {
            case 0: // box 1 holds 2 3, hits six twos and four aces: twelve cards to 21
                allBust = true;
                Stack(rules.holeCard ? std::vector<int>{2, 10, 10, 6, 3, 9, 9, 5, 2, 2, 2, 2, 2, 2, cdAce, cdAce, cdAce, cdAce}
                                     : std::vector<int>{2, 10, 10, 6, 3, 9, 9, 2, 2, 2, 2, 2, 2, cdAce, cdAce, cdAce, cdAce});
                break;
            case 6: // every box stands on 19; the dealer draws ten cards past the up card
                Stack({10, 10, 10, 2, 9, 9, 9, 2, 2, 2, 2, 2, cdAce, cdAce, cdAce, cdAce, 2});
                break;
            case 1: // every box a natural against a six, then against an ace
                Stack({cdAce, cdAce, cdAce, 6, cdKing, cdQueen, cdTen, 9, 5, 5, 5});
                break;
            case 2:
                Stack({cdAce, cdAce, cdAce, cdAce, cdKing, cdQueen, cdTen, 9, 5, 5, 5});
                break;
            case 3: // every box bust
                allBust = true;
                break;
            case 4: // the dealer's soft 17: an ace up, a six in the hole or next
                Stack({10, 10, 10, cdAce, 7, 7, 7, 6, 3, 2, 4, 5, 2, 2, 2});
                break;
            case 5: // eights to split and split again, aces to split
                Stack({8, cdAce, 10, 6, 8, cdAce, 7, 10, 8, 8, cdAce, 3, 2, 9, 4, 5, 6, 7});
                break;
            default:
                break;
            }
            // Now and then the last box sits a deal out (dealing order: Ctrl+D before the up card).
            size_t sitOut = 0;
            if (dealingOrder && inPlay.size() > 1 && deals > 6 && rng() % 8 == 0) sitOut = 1;
            PlayDeal(inPlay, allBust, sitOut);
            if (HasFatalFailure()) return;
            if (sitOut != 0) inPlay.pop_back();
            if (inPlay.size() < 2 && dealingOrder) {
                // Between deals the player takes another box into play from the menu.
                const int more = inPlay.back() + 1 <= kBoxes ? inPlay.back() + 1 : inPlay.front() - 1;
                // The first card of the next deal would open it; a box is chosen between deals.
                Press({TKey::Char, U'n', false, false});
                form->InPlayItems[more].Click();
                inPlay.push_back(more);
                std::sort(inPlay.begin(), inPlay.end());
            }
        }
    }

    TTableRulesCase rules{};
    bool dealingOrder = true;
    bool scramble = false;
    ScriptedHost mirrorHost;
    std::unique_ptr<TMainForm> mirror;
    std::mt19937 noise{7};
    std::mt19937 rng;
    std::vector<int> shoe;
    size_t next = 0;
    int left[11] = {};
    int runningCount = 0, typed = 0, keys = 0, deals = 0;
};

TEST_F(DealSimulatorTest, WholeShoesTypedAsDealtUnderEveryTablesRules) {
    for (const bool order : {true, false}) {
        int allKeys = 0, allCards = 0;
        for (const TTableRulesCase &t : kTables) {
            SCOPED_TRACE(t.name);
            dealingOrder = order;
            UseTable(t);
            keys = 0;
            PlayShoe(static_cast<unsigned>(&t - kTables) + (order ? 100 : 200));
            if (HasFatalFailure()) return;
            std::printf("[ measured ] %s, %s: %d deals, %d cards, %d keys: %.3f keys a card\n", t.name,
                        order ? "dealing order" : "box by box", deals, typed, keys, double(keys) / typed);
            allKeys += keys;
            allCards += typed;
            // The next shoe starts from a cleared table, as after the last deal's N.
            if (form->FDealer[1] != cdEmpty) form->NextClick(nullptr);
            app->AfterEvent();
        }
        if (order) {
            EXPECT_LE(double(allKeys) / allCards, 1.2);
        }
    }
}

// The table's logic reads the table's own state, never what the window shows of it: with the hand
// marks, the buttons, the menu items and the prompt set at random before every key, whole shoes
// still go where the dealer deals them and settle as they should.
TEST_F(DealSimulatorTest, WhatTheWindowShowsIsNeverReadAsTheTable) {
    scramble = true;
    for (const bool order : {true, false}) {
        SCOPED_TRACE(order ? "dealing order" : "box by box");
        dealingOrder = order;
        const TTableRulesCase &t = kTables[order ? 1 : 3];
        UseTable(t);
        PlayShoe(order ? 301 : 302);
        if (HasFatalFailure()) return;
        if (form->FDealer[1] != cdEmpty) form->NextClick(nullptr);
        app->AfterEvent();
    }
}

} // namespace
