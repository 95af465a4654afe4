// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeDriver.h"
#include "cards/Cards.h"
#include "count/CountSystems.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

namespace {

using namespace practice;
using practice_test::BasicPlayer;
using practice_test::PlayShoe;
using practice_test::TPlayer;

// Plays seeded shoes through a practice session and compares its deals, payouts, count checks and
// summary with what each test works out itself. Settings and Basic supply the common starting
// point: a configuration and a player that moves by BasicPlayer. A test then replaces the
// callbacks it cares about and hands the player to PlayShoe, which drives the session and calls
// them back. The callbacks capture the test's locals by reference, so tallies kept during the shoe
// can be compared once PlayShoe returns. The tests of refused moves and of file settings step the
// session by hand instead.
TPracticeSettings Settings(const odds::Rules &rules, std::uint64_t seed, std::vector<int> boxes = {1, 3, 5}) {
    TPracticeSettings s;
    s.Rules = rules;
    s.Seed = seed;
    s.Boxes = std::move(boxes);
    return s;
}

TPlayer Basic(const odds::Rules &rules) {
    TPlayer player;
    // The lambda keeps its own copy of the rules because it is called long after Basic has
    // returned. Capturing the parameter by reference would tie the player to the lifetime of the
    // caller's object.
    player.Move = [rules](const TDecision &d, const std::array<bool, odds::kMoves> &allowed) {
        return BasicPlayer(d, allowed, rules);
    };
    return player;
}

// Each call of deal plays a whole shoe and returns every card in order, so comparing two vectors
// compares two complete shoes. The player's moves depend only on the decision and the rules, which
// leaves the seed as the one input that differs.
TEST(PracticeSessionTest, SameSeedSameDeals) {
    odds::Rules rules;
    rules.HoleCard = true;
    auto deal = [&](std::uint64_t seed) {
        std::vector<TDealtCard> cards, round;
        TPracticeSession session(Settings(rules, seed));
        TPlayer player = Basic(rules);
        player.Card = [&](const TDealtCard &c) {
            cards.push_back(c);
            round.push_back(c);
        };
        // The session's own list of the round's cards is the cards it dealt in the round.
        player.RoundOver = [&](const TPracticeSession &s) {
            // The burn card is not filtered out of round, so the session's list for the first
            // round has to include it as well.
            EXPECT_EQ(s.RoundCards(), round);
            round.clear();
        };
        PlayShoe(session, player);
        return cards;
    };
    const std::vector<TDealtCard> first = deal(77);
    // A shoe that stopped after a few cards could still repeat itself, so the equality below only
    // means something with a long list.
    EXPECT_GT(first.size(), 200u);
    EXPECT_EQ(deal(77), first);
    EXPECT_NE(deal(78), first);
    EXPECT_TRUE(first.front().Burn) << "a fresh shoe burns its first card";
}

// One set of rules together with the words that failure messages use for it.
struct RulesTable {
    const char *name;
    odds::Rules rules;
};

std::vector<RulesTable> RulesTables() {
    std::vector<RulesTable> tables;
    // Four tables come out of the two loops, one for each pairing of hole card and soft 17 rule.
    for (const bool hole : {true, false})
        for (const bool h17 : {false, true}) {
            odds::Rules r;
            r.HoleCard = hole;
            r.HitSoft17 = h17;
            // Surrender and DoubleAny ride on the two loop variables, so both settings of each get
            // played without more tables. With hole false and h17 true, for example, the table
            // offers surrender and doubling on any hand.
            r.Surrender = !hole;
            r.DoubleAny = h17;
            tables.push_back({hole ? (h17 ? "hole card, hits soft 17" : "hole card, stands on soft 17")
                                   : (h17 ? "no hole card, hits soft 17" : "no hole card, stands on soft 17"),
                              r});
        }
    return tables;
}

// Every round of seeded shoes at each table: the cards go out in dealing order, the dealer draws to
// the table's rule and stops there, a hole-card dealer's blackjack ends the round at once, and the
// hands are paid as the table pays.
TEST(PracticeSessionTest, DealerFollowsEachRuleOfTheTable) {
    // Counted over all tables and seeds, because a single shoe need not contain a dealer blackjack
    // under an ace or a ten.
    int peekedBlackjacks = 0;
    for (const RulesTable &table : RulesTables())
        for (const std::uint64_t seed : {5ULL, 6ULL, 7ULL}) {
            const odds::Rules &rules = table.rules;
            TPracticeSession session(Settings(rules, seed));
            std::vector<TDealtCard> round;
            // decisionsThisRound starts again after each round, while dealerDraws runs on through
            // the shoe and is judged once at its end.
            int decisionsThisRound = 0, dealerDraws = 0;
            TPlayer player = Basic(rules);
            // The original move is copied before player.Move is replaced. The wrapper counts the
            // decision and passes it to this copy; calling player.Move from inside it would call
            // the wrapper again without end.
            const auto basicMove = player.Move;
            player.Move = [&](const TDecision &d, const std::array<bool, odds::kMoves> &allowed) {
                ++decisionsThisRound;
                return basicMove(d, allowed);
            };
            // This runs only when the session offers insurance, so the two expectations check the
            // moments at which the offer is made.
            player.Insure = [&](const TPracticeSession &s) {
                EXPECT_TRUE(rules.HoleCard) << table.name << ": insurance without a hole card";
                EXPECT_EQ(s.DealerCards().front(), cdAce) << table.name << ": insurance without an ace up";
                return false;
            };
            player.Card = [&](const TDealtCard &c) {
                // The burn card has no place in the dealing order. Keeping it would shift the
                // first round by one and break the fixed indexes used below.
                if (!c.Burn) round.push_back(c);
            };
            player.RoundOver = [&](const TPracticeSession &s) {
                const std::vector<int> &dealer = s.DealerCards();
                const std::string where = std::string(table.name) + ", seed " + std::to_string(seed);
                // Dealing order: a card to each box, the up card, a second to each box, the hole card.
                const std::vector<int> boxes{1, 3, 5};
                // Three boxes with two cards each and the up card make 7. A failed ASSERT leaves
                // the lambda here, before indexes 0 to 6 are read.
                ASSERT_GE(round.size(), 7u) << where;
                for (size_t i = 0; i < 3; ++i) {
                    EXPECT_EQ(round[i].Box, boxes[i]) << where;
                    // Indexes 0 to 2 are the first cards and 3 is the up card, so the second card
                    // of box i is at i + 4.
                    EXPECT_EQ(round[i + 4].Box, boxes[i]) << where;
                }
                EXPECT_TRUE(round[3].Dealer && !round[3].FaceDown) << where;
                if (rules.HoleCard) {
                    EXPECT_TRUE(round[7].Dealer && round[7].FaceDown) << where;
                }
                // A dealer with a hole card looks for blackjack only under an ace or a ten-value
                // card, whose shoe values are 1 and 10.
                const bool up = ShoeValue(dealer[0]) == 1 || ShoeValue(dealer[0]) == 10;
                if (rules.HoleCard && up && Blackjack(dealer)) {
                    ++peekedBlackjacks;
                    EXPECT_EQ(decisionsThisRound, 0) << where << ": nobody acts against a peeked blackjack";
                    // Nobody has acted, so no box has split and its first hand is its only one. A
                    // natural ties the dealer and gets 0, and every other hand loses 1.
                    for (const TBoxPlay &box : s.Boxes())
                        EXPECT_EQ(box.Results.front(), Natural(box.Hands.front()) ? 0.0 : -1.0) << where;
                }
                // The dealer stands where the rule says and never before, when a hand is left to play
                // against.
                bool live = false;
                // A surrendered hand, a natural and a hand over 21 are settled without the
                // dealer's total. If a round has no other hand, the dealer may stop early and the
                // drawing rule is not checked.
                for (const TBoxPlay &box : s.Boxes())
                    for (const TPlayerHand &h : box.Hands)
                        live = live || (!h.Surrendered && !Natural(h) && TotalOf(h.Cards).Total <= 21);
                if (live && !Blackjack(dealer)) {
                    // The finished hand must not call for another card; together with the loop
                    // below this fixes the exact stopping point.
                    EXPECT_FALSE(DealerDraws(dealer, rules.HitSoft17)) << where;
                    // Each shorter hand, from two cards up, must have called for a draw. For a
                    // dealer with 6, 5, 4, 3 the loop checks 6, 5 (11) and 6, 5, 4 (15), and the
                    // check above has accepted the final 18.
                    for (size_t n = 2; n < dealer.size(); ++n) {
                        const std::vector<int> before(dealer.begin(), dealer.begin() + static_cast<long>(n));
                        EXPECT_TRUE(DealerDraws(before, rules.HitSoft17)) << where;
                        ++dealerDraws;
                    }
                }
                // Split hands are settled one by one, with Results and Hands running in parallel
                // under the same index.
                for (const TBoxPlay &box : s.Boxes())
                    for (size_t h = 0; h < box.Hands.size(); ++h)
                        EXPECT_DOUBLE_EQ(box.Results[h], Settle(box.Hands[h], dealer, rules)) << where;
                // Cleared only after all the checks, so the next round's first card is again at
                // index 0.
                round.clear();
                decisionsThisRound = 0;
            };
            PlayShoe(session, player);
            // Without enough draws the loop over shorter hands could pass while checking next to
            // nothing.
            EXPECT_GT(dealerDraws, 10) << table.name;
        }
    EXPECT_GT(peekedBlackjacks, 0) << "no round met a peeked blackjack";
}

// Count checks under several systems, the player's own tags among them: the session asks after the
// last round of every shoe and now and then before, and grades answers against the count the test
// keeps itself from the cards it saw.
TEST(PracticeSessionTest, CountChecksGradedAgainstTheTestsOwnCount) {
    count::TCountChoice ko;
    ko.System = count::TSystem::KO;
    count::TCountChoice own;
    own.System = count::TSystem::Custom;
    // The tags are looked up by shoe value, from 1 for an ace to 10 for the ten-value cards. No
    // card has the value 0, so the first entry only fills the slot.
    own.CustomTags = {0, -3, 1, 2, 2, 3, 2, 1, 0, -1, -2};
    for (const count::TCountChoice &choice : {count::TCountChoice{}, ko, own}) {
        odds::Rules rules;
        rules.HoleCard = true;
        TPracticeSettings settings = Settings(rules, 21, {2});
        settings.Count = choice;
        settings.CheckDeals = 3;
        TPracticeSession session(settings);
        const count::THalfTags tags = count::TagsOf(choice);
        // The starting count depends on the system and the number of decks. A system such as KO
        // does not have to start at zero, so the test takes the start from the same tags it adds
        // up later.
        int running = count::InitialRunningHalves(tags, settings.Decks), seen = 0;
        int asked = 0, right = 0, wrong = 0, rounds = 0;
        bool lastWasCheck = false;
        TPlayer player = Basic(rules);
        player.Card = [&](const TDealtCard &c) {
            // A burnt or face-down card tells a counter nothing, so it changes neither the running
            // count nor the number of cards seen.
            if (c.Burn || c.FaceDown) return;
            running += tags[static_cast<size_t>(ShoeValue(c.Code))];
            ++seen;
        };
        player.RoundOver = [&](const TPracticeSession &) {
            ++rounds;
            // Each finished round clears the flag and each check sets it. It is still set after
            // PlayShoe only if a check followed the last round.
            lastWasCheck = false;
        };
        player.Count = [&](const TPracticeSession &s) {
            lastWasCheck = true;
            TCountAnswer answer;
            answer.RunningHalves = running;
            // Only a balanced system is asked for a true count. For KO, which is unbalanced, the
            // answer leaves it empty and the session must not ask for it.
            if (count::Balanced(tags))
                answer.TrueCount = count::TableTrueCount(running, settings.Decks, seen);
            EXPECT_EQ(s.Question().AskTrue, count::Balanced(tags));
            // Every third answer a point off.
            if (++asked % 3 == 0) {
                // The count is held in halves, so adding 2 makes it one point too high. Because
                // asked is raised before the test, answers 3, 6, 9 and so on are the wrong ones;
                // the true count in them is left as it was.
                answer.RunningHalves += 2;
                ++wrong;
            } else {
                ++right;
            }
            return answer;
        };
        PlayShoe(session, player);
        const std::string name = count::NameOf(choice);
        EXPECT_TRUE(lastWasCheck) << name << ": the shoe ends with a count check";
        // These are loose bounds around a check every few deals. In a shoe of 40 rounds, asked has
        // to be more than 6 and less than 40.
        EXPECT_GT(asked, rounds / 6) << name;
        EXPECT_LT(asked, rounds) << name << ": not after every deal";
        const TPracticeSummary sum = session.Summary();
        EXPECT_EQ(sum.ChecksRight, right) << name;
        EXPECT_EQ(sum.ChecksWrong, wrong) << name;
    }
}

TEST(PracticeSessionTest, WrongTrueCountIsAWrongAnswer) {
    TCountQuestion q;
    // Six halves are a count of 3, which is the number the texts below must print.
    q.Exact.RunningHalves = 6;
    q.Exact.TrueCount = 1;
    q.AskTrue = true;
    EXPECT_TRUE(GradeCount(q, {6, 1}).Right());
    EXPECT_FALSE(GradeCount(q, {6, 2}).Right());
    // When the true count is asked for, leaving it out is as wrong as giving a different one.
    EXPECT_FALSE(GradeCount(q, {6, std::nullopt}).Right());
    // A correct true count does not make up for a wrong running count.
    EXPECT_FALSE(GradeCount(q, {4, 1}).Right());
    EXPECT_EQ(CountText(q, {6, 1}, kEnglish), "Right: the count is 3 / 1");
    EXPECT_EQ(CountText(q, {5, 1}, kEnglish), "Wrong: the count is 3 / 1, not 2.5 / 1");
    // The Russian text writes the same five halves with a decimal comma, 2,5 in place of 2.5.
    EXPECT_EQ(CountText(q, {5, 1}, kRussian), "Неверно: счёт 3 / 1, а не 2,5 / 1");
}

// A refused call returns false and must leave the session as it was. The valid bet after the four
// refusals, and the stand after the refused surrender, show that play can still go on.
TEST(PracticeSessionTest, MovesOutOfTurnOrNotAllowedAreRefused) {
    odds::Rules rules; // no surrender
    TPracticeSession session(Settings(rules, 3, {1}));
    EXPECT_FALSE(session.PlaceBet(0));
    EXPECT_FALSE(session.PlaceBet(-1));
    EXPECT_FALSE(session.Play(odds::kStand));
    EXPECT_FALSE(session.AnswerCount({}));
    ASSERT_TRUE(session.PlaceBet(5));
    EXPECT_FALSE(session.PlaceBet(5)) << "one bet a round";
    // Deal to the first decision of some round.
    for (int guard = 0; session.Phase() != TPhase::Play && guard < 10000; ++guard) {
        if (session.Phase() == TPhase::Bet) {
            // Repeating LastBet carries the 5 into whichever round is reached, which is what the
            // check of the hand's bet relies on.
            ASSERT_TRUE(session.PlaceBet(session.LastBet()));
        }
        if (session.Phase() == TPhase::CountCheck) {
            // The grade of this answer does not matter; it only moves the session past the check.
            session.AnswerCount({});
        }
        session.DealNext();
    }
    ASSERT_EQ(session.Phase(), TPhase::Play);
    EXPECT_FALSE(session.Play(odds::kSurrender));
    // The phase must still be Play, otherwise the refused surrender would have used up the turn.
    EXPECT_EQ(session.Phase(), TPhase::Play);
    EXPECT_EQ(session.Boxes().front().Hands.front().Bet, 5) << "the last bet kept";
    EXPECT_TRUE(session.Play(odds::kStand));
}

TEST(PracticeSessionTest, AShoeThatRunsOutVoidsItsLastRound) {
    odds::Rules rules;
    int ranOut = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        TPracticeSettings settings = Settings(rules, seed, {1, 2, 3, 4, 5});
        settings.Decks = 1;
        // The cut lies so near the end of the 52 cards that only about three remain behind it. The
        // first deal to five boxes takes at least 11 cards, so a round begun shortly before the
        // cut can exhaust the shoe.
        settings.Penetration = 0.95;
        TPracticeSession session(settings);
        TPlayer player;
        // Hits to the end: a short shoe with five boxes cannot last.
        player.Move = [](const TDecision &, const std::array<bool, odds::kMoves> &allowed) {
            return allowed[odds::kHit] ? odds::kHit : odds::kStand;
        };
        const int rounds = PlayShoe(session, player);
        EXPECT_EQ(session.Phase(), TPhase::ShoeOver);
        // Whether a shoe runs out depends on its order. Seeds that finish normally are skipped,
        // and the check after the loop demands at least one that did not.
        if (!session.RanOut()) continue;
        ++ranOut;
        // PlayShoe counts the voided round but the summary must not. This player never splits, so
        // each box is one hand: three rounds with the last one void leave 10 hands.
        EXPECT_EQ(session.Summary().Hands, 5 * (rounds - 1)) << "seed " << seed;
        // The boxes still show the voided round here, and each of its hands must have a result of
        // 0.
        for (const TBoxPlay &box : session.Boxes())
            for (const double r : box.Results)
                EXPECT_EQ(r, 0) << "seed " << seed;
    }
    EXPECT_GT(ranOut, 0);
}

// The shoe's summary adds up what the test saw of each round and each grade.
TEST(PracticeSessionTest, SummaryAddsUpTheShoe) {
    odds::Rules rules; // no hole card: no insurance, every decision a move
    rules.Surrender = true;
    TPracticeSettings settings = Settings(rules, 31, {1, 2});
    settings.Limits = odds::BetLimits{1000, 1, 20, 1, 0.5};
    TPracticeSession session(settings);
    EXPECT_FALSE(TPracticeSession(Settings(rules, 31)).GradeRoundBet(1, {0.01, 1.3}))
        << "no limits, no grade";
    // The test's own record of the shoe. Only cards dealt face up are taken out, so the burnt card
    // stays in it.
    odds::Counts unseen = odds::FullShoe(settings.Decks);
    double result = 0, betsCost = 0;
    int rounds = 0, checks = 0;
    TPlayer player;
    // Every decision takes the same time, so the average must be 1.5 whatever the number of
    // decisions.
    player.Seconds = 1.5;
    // Stands on everything: many decisions cost something, some nothing.
    player.Move = [](const TDecision &, const std::array<bool, odds::kMoves> &) { return odds::kStand; };
    player.Bet = [&](const TPracticeSession &s) {
        // The callback runs while Round() still gives the previous round, hence the + 1. With
        // Round() at 2 the bet for round 3 is 8, which matches the check in RoundOver.
        return (s.Round() + 1) % 3 == 0 ? 8.0 : 2.0;
    }; // the next round's
    player.Card = [&](const TDealtCard &c) {
        if (!c.Burn && !c.FaceDown) --unseen[static_cast<size_t>(ShoeValue(c.Code))];
    };
    player.Count = [&](const TPracticeSession &) {
        ++checks;
        // No shoe gets near a count of 9999 halves, so every check has to be graded wrong.
        return TCountAnswer{9999, std::nullopt};
    };
    // This starts as the full shoe. At each round's end it is compared with the session's record
    // from before the deal and then replaced by the current state, which is where the next round
    // begins.
    odds::Counts beforeRound = unseen;
    player.RoundOver = [&](const TPracticeSession &s) {
        ++rounds;
        for (const TBoxPlay &box : s.Boxes())
            for (const double r : box.Results)
                result += r;
        EXPECT_EQ(s.ShoeBeforeDeal(), beforeRound);
        beforeRound = unseen;
        // A round value handed in as the caller's engine would; an edge that grows with the round.
        const odds::RoundOdds value{0.002 * (s.Round() % 10) - 0.005, 1.3};
        // The costs of these grades must come back as BetsCost in the summary, so each round is
        // graded exactly once.
        const std::optional<TBetGrade> bet = session.GradeRoundBet(s.Round(), value);
        ASSERT_TRUE(bet);
        EXPECT_EQ(bet->Bet, s.Round() % 3 == 0 ? 8.0 : 2.0);
        const TBetGrade expected = GradeBet(bet->Bet, value, *settings.Limits, rules);
        EXPECT_EQ(bet->Suggested, expected.Suggested);
        EXPECT_DOUBLE_EQ(bet->Cost, expected.Cost);
        betsCost += expected.Cost;
    };
    PlayShoe(session, player);
    double lostBest = 0, lostBasic = 0;
    int decisions = 0, mistakes = 0;
    for (const TDecisionLog &log : session.Decisions()) {
        if (!log.Grade.Graded()) continue;
        ++decisions;
        // The player always stands, so a decision is a mistake when the best move is worth more
        // than standing. The 1e-9 keeps rounding noise between equal values from counting.
        mistakes += log.Grade.Value[log.Grade.Best] > log.Grade.Value[odds::kStand] + 1e-9;
        // The factor 100 turns the loss into hundredths: a best value of -0.30 against -0.45 for
        // standing adds 15.
        lostBest += 100 * (log.Grade.Value[log.Grade.Best] - log.Grade.Value[odds::kStand]);
        // Basic strategy may have no move here, or one that is not allowed, and then nothing is
        // added. Where standing is worth more than the basic move, the term is negative and lowers
        // the sum.
        if (log.Grade.Basic && log.Grade.Allowed[*log.Grade.Basic])
            lostBasic += 100 * (log.Grade.Value[*log.Grade.Basic] - log.Grade.Value[odds::kStand]);
    }
    const TPracticeSummary sum = session.Summary(1797563700);
    EXPECT_EQ(sum.Hands, 2 * rounds);
    EXPECT_EQ(sum.Decisions, decisions);
    EXPECT_EQ(sum.Mistakes, mistakes);
    // Both kinds of decision have to occur, or the mistake count would prove little.
    EXPECT_GT(mistakes, 0);
    EXPECT_LT(mistakes, decisions);
    EXPECT_NEAR(sum.LostBest, lostBest, 1e-9);
    EXPECT_NEAR(sum.LostBasic, lostBasic, 1e-9);
    // The losses are already in hundredths, so dividing by the number of hands gives the figure
    // per 100 hands. A lostBest of 30 over 20 hands is 1.5.
    EXPECT_NEAR(sum.LostBestPer100(), lostBest / (2 * rounds), 1e-9);
    EXPECT_NEAR(sum.LostBestPerDecision(), lostBest / decisions, 1e-9);
    EXPECT_DOUBLE_EQ(sum.SecondsPerDecision(), 1.5);
    EXPECT_EQ(sum.ChecksWrong, checks);
    EXPECT_EQ(sum.ChecksRight, 0);
    EXPECT_NEAR(sum.Result, result, 1e-9);
    EXPECT_NEAR(sum.BetsCost, betsCost, 1e-9);
    EXPECT_GT(betsCost, 0);
    EXPECT_EQ(sum.Date, 1797563700);
}

TEST(PracticeSessionTest, SettingsComeFromTheTablesFile) {
    TTableRules file;
    file.Penetration = 0.5;
    file.BurnCard = false;
    file.CheckDeals = 1;
    file.BoxesInPlay = {2, 4};
    file.Count.System = count::TSystem::Zen;
    odds::Rules rules;
    rules.SixToFive = true;
    TPracticeSession session(SettingsFrom(file, rules, 2, 9));
    // Half of two decks: 0.5 of 104 cards puts the cut at 52.
    EXPECT_EQ(session.Shoe().CutAt(), 52);
    EXPECT_FALSE(session.Shoe().Burnt());
    EXPECT_EQ(session.Settings().Rules, rules);
    EXPECT_EQ(session.Settings().Count, file.Count);
    ASSERT_TRUE(session.PlaceBet(1));
    std::vector<int> boxes;
    // DealNext returns no card once the session waits for the player or the round is over, and
    // that ends the loop. With the burn card off, the first card already goes to a box.
    while (const auto card = session.DealNext())
        if (!card->Dealer && (boxes.empty() || boxes.back() != card->Box)) boxes.push_back(card->Box);
    // Cards alternate between the boxes in the first deal, so the first two entries are enough to
    // show which boxes play and in what order.
    EXPECT_EQ(std::vector<int>(boxes.begin(), boxes.begin() + 2), (std::vector<int>{2, 4}));
}

} // namespace
