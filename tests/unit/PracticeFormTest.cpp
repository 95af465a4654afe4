// SPDX-License-Identifier: GPL-3.0-or-later
// The practice shoe played on the program's own table by keys, as the view hands them on, with the
// after-event work the view runs after each: what the table shows, what each decision is graded,
// the count checks, and the live shoe's kept game, which practice never touches.
#include "StoreFixture.h"
#include "cards/Cards.h"
#include "count/CountSystems.h"
#include "odds/Odds.h"
#include "practice/PracticeDealer.h"
#include "practice/PracticeGrade.h"
#include "practice/PracticeRecord.h"
#include "state/HandRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

// A namespace of its own: compiled in one batch with other tests, its helpers (Total, Soft, Row,
// TKey) keep their names.
namespace practice_form_test {

using practice::TPhase;
using TKey = TPracticeForm::TKey;

odds::Rules Rules(bool hole, bool h17) {
    odds::Rules r;
    r.HoleCard = hole;
    r.HitSoft17 = h17;
    r.Surrender = true;
    r.DoubleAny = h17;
    r.ResplitAces = hole;
    return r;
}

// A value as the practice window writes it: in % of the bet, signed, two places.
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f", 100 * value);
    std::string out = text;
    return out == "+0.00" || out == "-0.00" ? "0.00" : out;
}

// The total of a row of card codes, an ace as eleven where it can be.
int Total(const std::vector<int> &codes) {
    int sum = 0;
    bool ace = false;
    for (const int c : codes) {
        sum += ShoeValue(c);
        ace = ace || c == cdAce;
    }
    return ace && sum + 10 <= 21 ? sum + 10 : sum;
}

bool Soft(const std::vector<int> &codes) {
    int sum = 0;
    bool ace = false;
    for (const int c : codes) {
        sum += ShoeValue(c);
        ace = ace || c == cdAce;
    }
    return ace && sum + 10 <= 21;
}

std::vector<int> Row(const int *row) {
    std::vector<int> cards;
    for (int s = 1; s <= kSlots && row[s] != cdEmpty; ++s)
        cards.push_back(row[s]);
    return cards;
}

class PracticeFormTest : public KeptTableTest {
  protected:
    double clock = 0;
    std::optional<TTableRules> file; // table.rules as the practice reads it; the default file's else

    TPracticeForm &P() { return app->Practice; }
    const practice::TPracticeSession &S() { return *app->Practice.Session(); }
    TPhase Phase() { return S().Phase(); }

    // The live table a player left: three cards in, each an event the view followed.
    void LiveShoe() {
        for (const auto &[box, code] : {std::pair{0, cdKing}, {1, 5}, {1, 9}}) {
            Enter(box, code);
            app->AfterEvent();
        }
        Keep();
    }

    void Practise(std::uint64_t seed, const odds::Rules &rules, int decks = 6) {
        F().FTableRules = rules;
        F().FDecks = decks;
        P().NewSeed = [seed] { return seed; };
        P().Clock = [this] { return clock; };
        P().Now = [] { return std::int64_t{1766000000}; };
        if (file) P().TableRulesFile = [this] { return *file; };
        F().PracticeItem.Click();
        app->AfterEvent();
        ASSERT_TRUE(P().Active());
    }

    bool Press(TPracticeForm::TStroke stroke) {
        const bool taken = P().Press(stroke);
        app->AfterEvent();
        return taken;
    }
    bool Key(char32_t c, bool ctrl = false) { return Press({TKey::Char, c, ctrl}); }
    void Type(const std::string &text) {
        for (const char c : text)
            Key(static_cast<unsigned char>(c));
    }
    void Enter() { Press({TKey::Enter}); }
    using KeptTableTest::Enter;

    // The dealing timer's ticks until the deal waits for the player or the round is over.
    void DealOut() {
        for (int i = 0; P().CardComing(); ++i) {
            ASSERT_LT(i, 100) << "the dealing never stops";
            P().Tick();
            app->AfterEvent();
        }
    }

    bool Says(TText text) { return F().FPrompt == static_cast<int>(text); }

    // The decision the player sees: the box and hand the prompt names, their cards on the table, the
    // up card, and the shoe as the table keeps it (every card not yet seen on it).
    odds::Spot SpotOnTable() {
        const int box = F().FPromptArgs[0];
        const int handNo = Says(TText::PracticePromptHand) ? F().FPromptArgs[1] : 1;
        odds::Spot spot;
        for (int v = 1; v <= 10; ++v)
            spot.shoe[static_cast<size_t>(v)] = F().FShoe[v];
        spot.up = ShoeValue(hand::DealerUpCard(F().FDealer));
        for (const int code : Row(F().FHands[box][handNo]))
            spot.cards.push_back(ShoeValue(code));
        spot.splitBox = F().FHands[box][2][1] != cdEmpty;
        spot.handsInBox = hand::HandsInBox(F(), box);
        return spot;
    }

    // Plays the shoe to its end by keys: bets of one (Enter), no insurance, the move `choose` names
    // for the decision, the exact count at every check (or what `answer` types).
    std::function<odds::Move(const practice::TDecision &, const std::array<bool, odds::kMoves> &)> choose;
    std::function<void(const practice::TCountQuestion &)> answer;
    std::function<void()> beforeMove, roundOver;
    void PlayShoe() {
        int reported = 0;
        for (int steps = 0;; ++steps) {
            ASSERT_LT(steps, 100000) << "the shoe never ends";
            DealOut();
            const TPhase phase = Phase();
            if (phase == TPhase::Bet || phase == TPhase::CountCheck || phase == TPhase::ShoeOver)
                if (S().Round() > reported) {
                    reported = S().Round();
                    if (roundOver) roundOver();
                }
            switch (phase) {
            case TPhase::Bet:
                Enter();
                ASSERT_NE(Phase(), TPhase::Bet) << "bet refused";
                break;
            case TPhase::Insurance:
                Key('n');
                break;
            case TPhase::Play: {
                if (beforeMove) beforeMove();
                const odds::Move move = choose(S().CurrentDecision(), S().Allowed());
                Key(U"SHDPR"[move]);
                break;
            }
            case TPhase::CountCheck:
                if (answer) {
                    answer(S().Question());
                } else {
                    const count::TCountReading &exact = S().Question().Exact;
                    Type(count::FormatHalves(exact.RunningHalves));
                    Enter();
                    if (exact.TrueCount) {
                        Type(std::to_string(*exact.TrueCount));
                        Enter();
                    }
                }
                break;
            case TPhase::Dealing:
                FAIL() << "a deal that waits for nothing";
            case TPhase::ShoeOver:
                return;
            }
        }
    }

    // One round at a table without a hole card: a bet of one, every hand stood.
    void PlayARound() {
        Enter();
        DealOut();
        while (Phase() == TPhase::Play) {
            Key('s');
            DealOut();
        }
    }

    void UseBasicStrategy(const odds::Rules &rules) {
        choose = [rules](const practice::TDecision &d, const std::array<bool, odds::kMoves> &allowed) {
            const std::optional<odds::Move> basic = practice::BasicPlay(d, rules);
            return basic && allowed[*basic] ? *basic : odds::kStand;
        };
    }

    void SetUp() override { Start(); }
};

// ---- the deal on the table ----------------------------------------------------------------------------

// Two practice shoes of one seed deal the same cards to the same places of the table, card by card,
// and another seed deals others.
TEST_F(PracticeFormTest, SameSeedSameDealsOnTheTable) {
    const odds::Rules rules = Rules(true, false);
    auto play = [&](std::uint64_t seed) {
        app.reset();
        Start();
        std::vector<std::string> tables;
        Practise(seed, rules);
        UseBasicStrategy(rules);
        roundOver = [&] {
            std::string table;
            for (int b = 1; b <= kBoxes; ++b)
                for (int h = 1; h <= kHands; ++h)
                    for (const int code : Row(F().FHands[b][h]))
                        table += std::to_string(b) + "." + std::to_string(h) + ":" + std::to_string(code) + " ";
            for (const int code : Row(F().FDealer))
                table += "d:" + std::to_string(code) + " ";
            tables.push_back(table);
        };
        PlayShoe();
        return tables;
    };
    const std::vector<std::string> first = play(2026);
    EXPECT_GT(first.size(), 10u) << "five boxes in play: a round takes about 16 cards";
    EXPECT_EQ(play(2026), first);
    EXPECT_NE(play(2027), first);
}

// Every round at every table shows on the table exactly what the practice dealt: each box's hands
// (a split box's in the order they were made), the dealer's cards, and the result of each box the
// table settles by its own rules; and the dealer stands where the table's rule says, never before.
TEST_F(PracticeFormTest, TheTableShowsEveryDealAndTheDealerFollowsEachRule) {
    int splits = 0, peeked = 0, surrendered = 0;
    for (const bool hole : {false, true})
        for (const bool h17 : {false, true}) {
            const odds::Rules rules = Rules(hole, h17);
            const std::string where = std::string(hole ? "hole card" : "no hole card") + (h17 ? ", H17" : ", S17");
            app.reset();
            Start();
            Practise(31 + 2 * hole + h17, rules);
            UseBasicStrategy(rules);
            int decisions = 0;
            beforeMove = [&] { ++decisions; };
            roundOver = [&] {
                if (S().RanOut()) return;
                const std::vector<int> &dealer = S().DealerCards();
                EXPECT_EQ(Row(F().FDealer), dealer) << where;
                bool live = false;
                for (const practice::TBoxPlay &box : S().Boxes()) {
                    for (size_t i = 0; i < box.Hands.size(); ++i) {
                        const practice::TPlayerHand &h = box.Hands[i];
                        EXPECT_EQ(Row(F().FHands[box.Number][P().TableHand(box.Number, static_cast<int>(i))]), h.Cards)
                            << where << ", box " << box.Number << " hand " << i;
                        live = live || (!h.Surrendered && !practice::Natural(h) && Total(h.Cards) <= 21);
                    }
                    splits += box.Hands.size() > 1;
                    if (box.Hands.size() > 1) continue;
                    surrendered += box.Hands[0].Surrendered;
                    const double won = box.Results[0];
                    const table::TResult told = won > 0 ? table::TResult::Win : won < 0 ? table::TResult::Lose
                                                                                       : table::TResult::Tie;
                    EXPECT_EQ(F().FTold[box.Number], table::Told::kResult + static_cast<int>(told))
                        << where << ", box " << box.Number;
                }
                const bool blackjack = dealer.size() == 2 && Total(dealer) == 21;
                if (hole && blackjack && (ShoeValue(dealer[0]) == 10 || dealer[0] == cdAce)) {
                    ++peeked;
                    EXPECT_EQ(decisions, 0) << where << ": nobody acts against a peeked blackjack";
                }
                if (live && !blackjack) {
                    const int total = Total(dealer);
                    EXPECT_TRUE(total > 21 || (total >= 17 && !(h17 && total == 17 && Soft(dealer)))) << where;
                    for (size_t n = 2; n < dealer.size(); ++n) {
                        const std::vector<int> before(dealer.begin(), dealer.begin() + static_cast<long>(n));
                        const int t = Total(before);
                        EXPECT_TRUE(t < 17 || (h17 && t == 17 && Soft(before))) << where << ": drew on " << t;
                    }
                }
                decisions = 0;
            };
            PlayShoe();
        }
    EXPECT_GT(splits, 0);
    EXPECT_GT(peeked, 0);
    EXPECT_GT(surrendered, 0);
}

// ---- the grades --------------------------------------------------------------------------------------

// Each decision of whole shoes, the splits' hands among them: the values the window shows are the
// engine's own for the hand, the up card and the shoe the table shows, worked out here apart; so is
// the cost of the move, and the grade names basic strategy where it differs from the best. Each
// insurance offered is valued against the tens among the cards the table has not shown.
TEST_F(PracticeFormTest, EveryGradeShownEqualsTheEnginesValuesForTheTable) {
    const odds::Rules rules = Rules(true, true);
    Practise(4, rules);
    // Now the best move, now basic strategy's, now the first allowed: mistakes and deviations both.
    int turn = 0;
    choose = [&](const practice::TDecision &d, const std::array<bool, odds::kMoves> &allowed) {
        ++turn;
        if (turn % 3 == 0)
            for (int m = 0; m < odds::kMoves; ++m)
                if (allowed[m]) return static_cast<odds::Move>(m);
        const std::optional<odds::Move> basic = practice::BasicPlay(d, rules);
        if (turn % 3 == 1 && basic && allowed[*basic]) return *basic;
        return odds::EvaluateHand(practice::SpotOf(d), rules).best;
    };
    odds::HandOdds expected;
    beforeMove = [&] { expected = odds::EvaluateHand(SpotOnTable(), rules); };
    int graded = 0, mistakes = 0, deviations = 0, splitHands = 0, insured = 0;
    for (int steps = 0; steps < 5000 && Phase() != TPhase::ShoeOver; ++steps) {
        DealOut();
        if (Phase() != TPhase::Play) {
            if (Phase() == TPhase::Bet) Enter();
            if (Phase() == TPhase::Insurance) {
                // Half the bet on the hole card being a ten, at 2 to 1, for the unseen cards the
                // table shows: taken and declined in turn.
                int unseen = 0;
                for (int v = 1; v <= 10; ++v)
                    unseen += F().FShoe[v];
                const double ten = static_cast<double>(F().FShoe[10]) / unseen;
                const double value = (3 * ten - 1) / 2;
                const bool take = ++insured % 2 == 0;
                Key(take ? 'y' : 'n');
                ASSERT_TRUE(P().LastInsurance());
                EXPECT_NEAR(P().LastInsurance()->Value, value, 1e-12);
                EXPECT_EQ(P().MoveValue[0].Caption, Shown(value));
                EXPECT_EQ(P().MoveValue[1].Caption, "0.00");
                EXPECT_EQ(P().MoveMark[0].Caption.find("best") != std::string::npos, value > 0);
                EXPECT_EQ(P().MoveMark[0].Caption.find("yours") != std::string::npos, take);
                ++graded;
                mistakes += take != (value > 0);
            }
            if (Phase() == TPhase::CountCheck) {
                Type(count::FormatHalves(S().Question().Exact.RunningHalves));
                Enter();
                Type(std::to_string(*S().Question().Exact.TrueCount));
                Enter();
            }
            continue;
        }
        beforeMove();
        const odds::Move move = choose(S().CurrentDecision(), S().Allowed());
        const int box = F().FPromptArgs[0];
        splitHands += F().FHands[box][2][1] != cdEmpty;
        Key(U"SHDPR"[move]);
        // Named above its values, though the next hand may be in play by now.
        EXPECT_EQ(P().ValuesTitle.Caption.rfind("Box " + std::to_string(box) + ": ", 0), 0u) << P().ValuesTitle.Caption;
        ASSERT_TRUE(P().LastGrade());
        const practice::TGrade &grade = *P().LastGrade();
        ASSERT_EQ(expected.refusal, odds::Refusal::None);
        ASSERT_TRUE(grade.Graded());
        ++graded;
        EXPECT_EQ(grade.Allowed, expected.allowed);
        EXPECT_EQ(grade.Best, expected.best);
        int row = 0;
        for (int m = 0; m < odds::kMoves; ++m) {
            if (!expected.allowed[m]) continue;
            EXPECT_DOUBLE_EQ(grade.Value[m], expected.value[m]) << practice::MoveName(static_cast<odds::Move>(m), 1);
            EXPECT_EQ(P().MoveName[row].Caption, practice::MoveName(static_cast<odds::Move>(m), kEnglish));
            EXPECT_EQ(P().MoveValue[row].Caption, Shown(expected.value[m]));
            EXPECT_EQ(P().MoveMark[row].Caption.find("best") != std::string::npos, m == expected.best);
            EXPECT_EQ(P().MoveMark[row].Caption.find("yours") != std::string::npos, m == move);
            ++row;
        }
        for (int r = row; r < odds::kMoves; ++r)
            EXPECT_FALSE(P().MoveName[r].Visible);
        const double cost = 100 * (expected.value[expected.best] - expected.value[move]);
        if (cost > 1e-9) {
            ++mistakes;
            char percent[32];
            std::snprintf(percent, sizeof percent, "%.2f%% of the bet below", cost);
            EXPECT_NE(P().GradeLine.Caption.find(percent), std::string::npos) << P().GradeLine.Caption;
        } else {
            EXPECT_NE(P().GradeLine.Caption.find("the best play"), std::string::npos) << P().GradeLine.Caption;
        }
        const bool differs = grade.Basic && expected.allowed[*grade.Basic] &&
                             100 * (expected.value[expected.best] - expected.value[*grade.Basic]) > 1e-9;
        deviations += differs;
        EXPECT_EQ(P().GradeLine.Caption.find("Basic strategy says") != std::string::npos, differs)
            << P().GradeLine.Caption;
    }
    EXPECT_GT(graded, 50);
    EXPECT_GT(mistakes, 5);
    EXPECT_GT(deviations, 0);
    EXPECT_GT(splitHands, 0);
    EXPECT_GT(insured, 1);
    // The shoe so far adds up what the window graded.
    EXPECT_EQ(S().Summary().Decisions, graded);
    EXPECT_EQ(S().Summary().Mistakes, mistakes);
}

// With a bankroll and limits set, each round's bet is graded against the bet suggested for the shoe
// as it stood before the deal, valued by the engine here apart.
TEST_F(PracticeFormTest, TheBetIsGradedAgainstTheSuggestionForTheShoeBeforeTheDeal) {
    file.emplace();
    odds::BetLimits limits;
    limits.bankroll = 10000;
    limits.minimum = 5;
    limits.maximum = 500;
    limits.unit = 5;
    file->Bet = limits;
    app->Keys.UseSettings(false, {2});
    const odds::Rules rules = Rules(false, false);
    Practise(9, rules, 1);
    UseBasicStrategy(rules);
    for (int round = 0; round < 4; ++round) {
        DealOut();
        while (Phase() != TPhase::Bet) {
            if (Phase() == TPhase::Play) Key(U"SHDPR"[choose(S().CurrentDecision(), S().Allowed())]);
            if (Phase() == TPhase::CountCheck) {
                Type("0");
                Enter();
                Type("0");
                Enter();
            }
            DealOut();
        }
        odds::Counts shoe{};
        for (int v = 1; v <= 10; ++v)
            shoe[static_cast<size_t>(v)] = F().FShoe[v];
        const std::optional<odds::RoundOdds> value = odds::NextRound(shoe, rules);
        ASSERT_TRUE(value);
        const std::string bet = round % 2 ? "5" : "250";
        Type(bet);
        Enter();
        const practice::TBetGrade expected = practice::GradeBet(std::stod(bet), *value, limits, rules);
        EXPECT_EQ(P().BetLine.Caption, practice::BetText(expected, kEnglish)) << "round " << round;
    }
}

// ---- the count checks ---------------------------------------------------------------------------------

// The checks of whole shoes under three counts, answered right and wrong in turn by keys: each is
// graded against the count this test works out from the cards the table has shown since the shoe
// began, halves and true counts as the system has them.
TEST_F(PracticeFormTest, CountChecksGradedAgainstTheTestsOwnCountOfTheTable) {
    count::TCountChoice ko, halves;
    ko.System = count::TSystem::KO;
    halves.System = count::TSystem::Halves;
    const count::TCountChoice hiLo;
    // Tags in halves, ace to ten, written out here.
    const std::array<int, 11> hiLoTags{0, -2, 2, 2, 2, 2, 2, 0, 0, 0, -2};
    const std::array<int, 11> koTags{0, -2, 2, 2, 2, 2, 2, 2, 0, 0, -2};
    const std::array<int, 11> halvesTags{0, -2, 1, 2, 2, 3, 2, 1, 0, -1, -2};
    struct Case {
        count::TCountChoice choice;
        std::array<int, 11> tags;
        bool trueCount;
        int start; // the running count a shoe starts at, in halves
    };
    const int decks = 2;
    for (const Case &c : {Case{hiLo, hiLoTags, true, 0}, Case{ko, koTags, false, -8 * (decks - 1)},
                          Case{halves, halvesTags, true, 0}}) {
        app.reset();
        Start();
        file.emplace();
        file->Count = c.choice;
        file->CheckDeals = 2;
        app->Keys.UseSettings(false, {3}); // one box: rounds enough in a short shoe
        const odds::Rules rules = Rules(false, false);
        Practise(17, rules, decks);
        UseBasicStrategy(rules);
        int checks = 0, right = 0, wrong = 0;
        answer = [&](const practice::TCountQuestion &question) {
            EXPECT_EQ(question.AskTrue, c.trueCount);
            int running = c.start, seen = 0;
            for (int v = 1; v <= 10; ++v) {
                running += c.tags[static_cast<size_t>(v)] * F().FOut[v];
                seen += F().FOut[v];
            }
            EXPECT_EQ(seen, F().FCardsSeen);
            // The true count the counter panel shows: per deck not yet begun, truncated.
            const int begun = (seen - 1) / 52;
            const int trueCount = running / 2 / (decks - begun);
            const bool sayRight = ++checks % 2 == 1;
            const int given = sayRight ? running : running + 2;
            std::string typed = std::to_string(given / 2);
            if (given % 2 != 0) typed = (given < 0 && given / 2 == 0 ? "-0" : typed) + ".5";
            Type(typed);
            Enter();
            if (c.trueCount) {
                EXPECT_TRUE(Says(TText::PracticeTrueQuestion));
                Type(std::to_string(trueCount));
                Enter();
            }
            (sayRight ? right : wrong) += 1;
            const std::string said = P().GradeLine.Caption;
            EXPECT_EQ(said.find("Count check: Right") != std::string::npos, sayRight) << said;
            EXPECT_EQ(said.find("Count check: Wrong") != std::string::npos, !sayRight) << said;
        };
        PlayShoe();
        EXPECT_GT(checks, 5) << count::NameOf(c.choice);
        EXPECT_EQ(S().Summary().ChecksRight, right) << count::NameOf(c.choice);
        EXPECT_EQ(S().Summary().ChecksWrong, wrong) << count::NameOf(c.choice);
    }
}

// ---- the live shoe ------------------------------------------------------------------------------------

// A whole practice shoe, the table's undo keys and menu items tried during it, leaves the live shoe
// as it was: its kept file byte for byte, the table, the keys and the undo history, which takes back
// the live shoe's own last card afterwards. Its summary is the practice record's.
TEST_F(PracticeFormTest, TheLiveKeptGameIsTheSameAfterAPracticeShoeAndItsUndoKeys) {
    LiveShoe();
    const std::string kept = ReadFile("table.vbj");
    ASSERT_FALSE(kept.empty());
    const TTableState live = F();
    std::string keys;
    app->Keys.Save(keys);
    const size_t steps = app->Undo.UndoSteps();

    const odds::Rules rules = Rules(false, true);
    Practise(5, rules);
    UseBasicStrategy(rules);
    int tried = 0;
    beforeMove = [&] {
        if (++tried % 7 != 0) return;
        EXPECT_TRUE(Key('z', true));
        EXPECT_TRUE(Says(TText::PracticeNoUndo));
        EXPECT_TRUE(Key('y', true));
        EXPECT_TRUE(Says(TText::PracticeNoUndo));
        F().UndoItem.Click();
        F().RedoItem.Click();
        app->AfterEvent();
        Store().Flush();
        EXPECT_EQ(ReadFile("table.vbj"), kept) << "kept during practice";
    };
    PlayShoe();
    EXPECT_GT(tried, 20);
    const practice::TPracticeSummary shoe = S().Summary();
    Press({TKey::Escape});
    EXPECT_FALSE(P().Active());
    EXPECT_TRUE(host->questions.empty()) << "a shoe over leaves without a question";
    Keep();
    EXPECT_EQ(ReadFile("table.vbj"), kept);
    EXPECT_TRUE(static_cast<const TTableState &>(F()) == live);
    std::string keysAfter;
    app->Keys.Save(keysAfter);
    EXPECT_EQ(keysAfter, keys);
    EXPECT_EQ(app->Undo.UndoSteps(), steps);
    ASSERT_EQ(P().Record().size(), 1u);
    EXPECT_EQ(P().Record()[0].Hands, shoe.Hands);
    EXPECT_EQ(P().Record()[0].Decisions, shoe.Decisions);
    const practice::TRecordFile record = practice::LoadRecord("practice.record");
    ASSERT_EQ(record.Status, practice::TRecordStatus::Loaded);
    EXPECT_EQ(record.Shoes, P().Record());

    app->Keys.Undo();
    app->AfterEvent();
    EXPECT_EQ(F().FCardsSeen, 2) << "the live shoe's last card taken back";
    EXPECT_EQ(F().FHands[1][1][2], cdEmpty);
}

// The odds window's history of the live shoe, kept with it, takes no point from the practice's
// deals: a practice round ends on the table without the live table's Next deal.
TEST_F(PracticeFormTest, TheShoeHistoryRecordsNoPracticeDeal) {
    auto odds = std::make_unique<TOddsForm>(F());
    Store().AddSection(odds->History());
    odds->LoadRules();
    odds->Follow();
    LiveShoe();
    host->answers = {true}; // the dealer's lone card: yes, the deal is over
    F().Next.Click();
    app->AfterEvent();
    odds->Follow();
    Keep();
    const std::vector<TShoePoint> points = odds->History().Points();
    ASSERT_EQ(points.size(), 1u);
    const std::string kept = ReadFile("table.vbj");

    const odds::Rules rules = Rules(true, true);
    Practise(6, rules);
    UseBasicStrategy(rules);
    roundOver = [&] { EXPECT_EQ(odds->History().Points().size(), 1u) << "round " << S().Round(); };
    PlayShoe();
    Press({TKey::Escape});
    odds->Follow();
    Keep();
    EXPECT_EQ(odds->History().Points(), points);
    EXPECT_EQ(ReadFile("table.vbj"), kept);
    odds.reset();
}

// The program killed in the middle of a practice shoe: the kept file is the live shoe's as it was
// before the practice, and the next start continues that shoe.
TEST_F(PracticeFormTest, AKillDuringPracticeLeavesTheLiveShoeToContinue) {
    LiveShoe();
    const std::string kept = ReadFile("table.vbj");
    const TTableState live = F();
    const odds::Rules rules = Rules(true, false);
    Practise(8, rules);
    UseBasicStrategy(rules);
    for (int i = 0; i < 30 && Phase() != TPhase::ShoeOver; ++i) {
        DealOut();
        if (Phase() == TPhase::Bet) Enter();
        if (Phase() == TPhase::Play) Key('s');
        if (Phase() == TPhase::Insurance) Key('y');
        if (Phase() == TPhase::CountCheck) {
            Type("1");
            Enter();
            Type("1");
            Enter();
        }
    }
    EXPECT_GT(S().Round(), 3);
    Store().Flush();
    EXPECT_EQ(ReadFile("table.vbj"), kept);
    Start({true}); // the windows gone without a word, as a kill leaves them
    ASSERT_EQ(host->questions.size(), 1u) << "the live shoe offered";
    EXPECT_TRUE(static_cast<const TTableState &>(F()) == live);
    EXPECT_FALSE(std::filesystem::exists("practice.record")) << "no shoe ended";
}

// Leaving in the middle of a shoe asks first, Enter answering No; leaving keeps the shoe so far in
// the record, and the table is the live one again.
TEST_F(PracticeFormTest, LeavingMidShoeAsksAndKeepsTheShoeSoFar) {
    LiveShoe();
    const TTableState live = F();
    const odds::Rules rules = Rules(false, false);
    Practise(12, rules);
    Enter();
    DealOut();
    ASSERT_EQ(Phase(), TPhase::Play);
    Key('s');
    DealOut();
    host->answers = {false};
    Press({TKey::Escape});
    ASSERT_EQ(host->questions.size(), 1u);
    EXPECT_EQ(host->questions[0].kind, TAskKind::Discards);
    EXPECT_TRUE(P().Active());
    EXPECT_TRUE(P().Record().empty());
    host->answers = {true};
    F().PracticeItem.Click(); // F12 again
    app->AfterEvent();
    EXPECT_FALSE(P().Active());
    ASSERT_EQ(P().Record().size(), 1u);
    EXPECT_EQ(P().Record()[0].Hands, 5);
    EXPECT_EQ(P().Record()[0].Decisions, 1);
    EXPECT_TRUE(static_cast<const TTableState &>(F()) == live);
    // Every control the practice closed is open again as the live table had it.
    EXPECT_TRUE(F().Next.Enabled);
    EXPECT_TRUE(F().N4.Enabled);
    EXPECT_TRUE(F().UndoItem.Enabled);
    EXPECT_TRUE(F().GroupBox1.Visible);
    EXPECT_EQ(F().Caption, "Vornak Black Jack");

    // The shoe so far is in the record's file, which the next start reads and adds the next to.
    const std::vector<practice::TPracticeSummary> first = P().Record();
    EXPECT_EQ(practice::LoadRecord("practice.record").Shoes, first);
    Start({true}); // the live shoe continued
    Practise(13, rules);
    PlayARound();
    host->answers = {true};
    Press({TKey::Escape});
    ASSERT_FALSE(P().Active());
    const practice::TRecordFile both = practice::LoadRecord("practice.record");
    ASSERT_EQ(both.Shoes.size(), 2u);
    EXPECT_EQ(both.Shoes[0], first[0]);
    EXPECT_EQ(both.Shoes, P().Record());
}

// A shoe played to its end is the record's, drawn on the chart (the value lost per 100 hands
// against the best play and basic strategy, the count errors) and exported by E at the shoe's end or
// by the button, in the language of the table; a cancelled export writes nothing, and one that
// cannot be written says where.
TEST_F(PracticeFormTest, TheRecordIsChartedAndExportedInEitherLanguage) {
    const odds::Rules rules = Rules(false, false);
    Practise(21, rules);
    EXPECT_FALSE(P().ExportButton.Enabled) << "nothing to export yet";
    UseBasicStrategy(rules);
    int check = 0;
    answer = [&](const practice::TCountQuestion &question) { // every third check a half off
        const int halves = question.Exact.RunningHalves + (++check % 3 == 0);
        Type(count::FormatHalves(halves));
        Enter();
        if (question.AskTrue) {
            Type(std::to_string(*question.Exact.TrueCount));
            Enter();
        }
    };
    PlayShoe();
    ASSERT_EQ(P().Record().size(), 1u);
    const practice::TPracticeSummary &shoe = P().Record()[0];
    EXPECT_GT(shoe.ChecksWrong, 0);
    EXPECT_NE(P().ShoeLine.Caption, "");
    EXPECT_TRUE(P().Chart.Visible);
    ASSERT_EQ(P().Chart.Series.size(), 3u);
    const double expected[] = {shoe.LostBestPer100(), shoe.LostBasicPer100(), static_cast<double>(shoe.ChecksWrong)};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(P().Chart.Series[i].Points.size(), 1u) << i;
        EXPECT_DOUBLE_EQ(P().Chart.Series[i].Points[0].Y, expected[i]) << i;
    }
    EXPECT_TRUE(P().ExportButton.Enabled);

    struct Case {
        int lang;
        const char *file;
        bool byKey;
    };
    for (const Case &c : {Case{kEnglish, "shoes.csv", true}, Case{kRussian, "башмаки.csv", false}}) {
        if (c.lang == kRussian) F().Rus.Click();
        TFileDialog chosen;
        chosen.FileName = c.file;
        host->fileAnswers.push_back(chosen);
        if (c.byKey)
            Key(U'e');
        else
            P().ExportButton.Click();
        EXPECT_EQ(host->fileDialogs.back().DefaultExt, "csv");
        EXPECT_EQ(ReadFile(c.file), practice::RecordCsv(P().Record(), c.lang)) << c.file;
    }
    host->fileAnswers.push_back(TFileDialog{}); // Cancel
    Key(U'e');
    EXPECT_TRUE(host->errors.empty());
    TFileDialog nowhere;
    nowhere.FileName = "no such folder/shoes.csv";
    host->fileAnswers.push_back(nowhere);
    Key(U'e');
    ASSERT_EQ(host->errors.size(), 1u);
    EXPECT_NE(host->errors[0].find("no such folder/shoes.csv"), std::string::npos) << host->errors[0];
    EXPECT_FALSE(std::filesystem::exists("no such folder"));
}

// ---- the keys -------------------------------------------------------------------------------------------

// While practising the table is the practice's: its mouse controls are closed, its counter panel
// and its advice hidden, and every key that has nothing to do says why on the prompt line.
TEST_F(PracticeFormTest, AKeyWithNothingToDoSaysWhyAndTheTableIsClosedToTheMouse) {
    const odds::Rules rules = Rules(false, false);
    Practise(3, rules);
    EXPECT_FALSE(F().GroupBox1.Visible);
    struct Case {
        const char *what;
        TPracticeForm::TStroke stroke;
        TText said;
    };
    const Case atBet[] = {
        {"a letter for a bet", {TKey::Char, U'h'}, TText::PracticeBetKeys},
        {"Ctrl+Z", {TKey::Char, U'z', true}, TText::PracticeNoUndo},
        {"Ctrl+1", {TKey::Char, U'1', true}, TText::PracticeCommandOff},
        {"F3", {TKey::Function, 3}, TText::PracticeOddsHidden},
        {"F2", {TKey::Function, 2}, TText::PracticeCommandOff},
    };
    for (const Case &c : atBet) {
        EXPECT_TRUE(Press(c.stroke)) << c.what;
        EXPECT_TRUE(Says(c.said)) << c.what << ": " << F().PromptText();
    }
    EXPECT_FALSE(Press({TKey::Function, 1})) << "F1 stays the help's";
    Type("0");
    Enter();
    EXPECT_TRUE(Says(TText::PracticeBetRefused));
    Press({TKey::Backspace});
    Enter(); // the last bet, one
    ASSERT_EQ(Phase(), TPhase::Dealing);
    EXPECT_TRUE(Key('s'));
    EXPECT_TRUE(Says(TText::PracticeWaitDealing));
    DealOut();
    ASSERT_EQ(Phase(), TPhase::Play);
    // Nothing on the table opens to the mouse, nor gives basic strategy's move away.
    for (int b = 1; b <= kBoxes; ++b) {
        EXPECT_FALSE(F().Add[b].Enabled);
        EXPECT_FALSE(F().Split[b].Enabled);
        EXPECT_FALSE(F().BoxImage[b][1][1].Enabled);
        EXPECT_LT(F().FTold[b], table::Told::kAdvice);
    }
    EXPECT_FALSE(F().AddD.Enabled);
    EXPECT_FALSE(F().Next.Enabled);
    EXPECT_FALSE(F().N24.Enabled);
    EXPECT_FALSE(F().InPlayMenu.Enabled);
    const Case inPlay[] = {
        {"a card key", {TKey::Char, U'7'}, TText::PracticeNotAMove},
        {"Enter", {TKey::Enter}, TText::PracticeNotAMove},
    };
    for (const Case &c : inPlay) {
        Press(c.stroke);
        EXPECT_TRUE(Says(c.said)) << c.what << ": " << F().PromptText();
    }
    Key('h');
    DealOut();
    if (Phase() == TPhase::Play && S().CurrentDecision().Cards.size() == 3) {
        Key('d');
        EXPECT_TRUE(Says(TText::PracticeMoveRefused)) << "a double on three cards";
    }
    // The Russian layout's letters by their keys: Р is the H key's place.
    const int before = S().Summary().Decisions;
    while (Phase() == TPhase::Play) {
        Key(U'ы'); // S
        DealOut();
    }
    EXPECT_GT(S().Summary().Decisions, before);
}

// A practice record that is damaged or another program's is moved aside when practice first needs
// it, and said so; the next shoe starts a new record in its place.
TEST_F(PracticeFormTest, ADamagedRecordIsKeptAside) {
    WriteFile("practice.record", "Vornak Black Jack practice record\n1\nnot a shoe\n");
    host->messages.clear(); // the start's own, of a folder without options
    Practise(1, Rules(false, false));
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_NE(host->messages[0].find("practice.record.damaged"), std::string::npos) << host->messages[0];
    EXPECT_EQ(ReadFile("practice.record.damaged"), "Vornak Black Jack practice record\n1\nnot a shoe\n");
    EXPECT_FALSE(std::filesystem::exists("practice.record"));
    // A round played and left: the shoe so far starts a new record, the damaged one left as it was.
    PlayARound();
    host->answers = {true};
    Press({TKey::Escape});
    const practice::TRecordFile fresh = practice::LoadRecord("practice.record");
    ASSERT_EQ(fresh.Status, practice::TRecordStatus::Loaded);
    ASSERT_EQ(fresh.Shoes.size(), 1u);
    EXPECT_EQ(fresh.Shoes, P().Record());
    EXPECT_EQ(ReadFile("practice.record.damaged"), "Vornak Black Jack practice record\n1\nnot a shoe\n");
}

} // namespace practice_form_test
