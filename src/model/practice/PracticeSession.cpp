// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeSession.h"

#include "cards/Cards.h"

#include <algorithm>

namespace practice {

namespace {

// The count checks draw from a stream of their own, so that asking or not never moves the cards.
constexpr std::uint64_t kCheckStream = 0x9E3779B97F4A7C15ULL;

} // namespace

// The rules and the number of decks come from the caller and not from the table file, which gives
// the rest but the seed.
TPracticeSettings SettingsFrom(const TTableRules &file, const odds::Rules &rules, int decks,
                               std::uint64_t seed) {
    TPracticeSettings s;
    s.Rules = rules;
    s.Decks = decks;
    s.Penetration = file.Penetration;
    s.Burn = file.BurnCard;
    s.Count = file.Count;
    s.Boxes = file.BoxesInPlay;
    s.CheckDeals = file.CheckDeals;
    s.Seed = seed;
    s.Limits = file.Bet;
    return s;
}

// One seed feeds both the shoe and the count checks, so the same settings and the same play repeat
// the same shoe. A round then runs by phase: PlaceBet opens it, DealNext is called until it gives
// no card, and the phase tells whether Insure, Play, AnswerCount or the next PlaceBet is due.
TPracticeSession::TPracticeSession(const TPracticeSettings &settings)
    : FSettings(settings), FShoe(settings.Decks, settings.Penetration, settings.Burn, settings.Seed),
      FScheduler(settings.Seed ^ kCheckStream, settings.CheckDeals) {
    // A round needs at least one box: Insure takes FBoxes at FBoxAt without asking whether it is
    // there.
    if (FSettings.Boxes.empty()) FSettings.Boxes = {1};
}

// Refuses a bet out of turn or out of range, and changes nothing then. Written as !(units > 0),
// the test turns away a NaN as well.
bool TPracticeSession::PlaceBet(double units) {
    if (FPhase != TPhase::Bet || !(units > 0) || units > odds::kMostAmount) return false;
    FLastBet = units;
    ++FRound;
    // Kept before the first card is drawn, as the bet is judged by the shoe the player bet on.
    FBeforeDeal = FShoe.Unseen();
    // FRoundBets and FBetGrades grow together, one entry a round, so round n is at n - 1 in both.
    FRoundBets.push_back(units);
    FBetGrades.emplace_back();
    FBoxes.clear();
    for (const int number : FSettings.Boxes) {
        TBoxPlay box;
        box.Number = number;
        TPlayerHand hand;
        hand.Bet = units;
        box.Hands.push_back(hand);
        FBoxes.push_back(box);
    }
    FDealer.clear();
    FRoundCards.clear();
    FHoleCode = 0;
    FHoleDown = false;
    FInitialAt = 0;
    FBoxAt = FHandAt = 0;
    FStage = TStage::Initial;
    FPhase = TPhase::Dealing;
    // Counts one hand a box; a split later adds none. DealNext takes them back if the round is
    // void.
    FSum.Hands += static_cast<int>(FBoxes.size());
    return true;
}

// Rounds count from 1. The value comes from outside and may arrive rounds later; grading a round
// again replaces its grade, so its cost is not summed twice.
std::optional<TBetGrade> TPracticeSession::GradeRoundBet(int round, const odds::RoundOdds &value) {
    if (!FSettings.Limits || round < 1 || round > FRound) return std::nullopt;
    const auto at = static_cast<std::size_t>(round - 1);
    FBetGrades[at] = GradeBet(FRoundBets[at], value, *FSettings.Limits, FSettings.Rules);
    return FBetGrades[at];
}

// FRanOut tells an empty shoe from a stop for the player, as Step returns nothing for both. It
// stays set, and EndRound ends the shoe by it.
std::optional<int> TPracticeSession::Draw(bool faceDown) {
    const std::optional<int> code = FShoe.Draw(faceDown);
    if (!code) FRanOut = true;
    return code;
}

// Gives one card a call, and nothing when the player is to act or the round is over. The burn card
// comes first, once a shoe, without a code.
std::optional<TDealtCard> TPracticeSession::DealNext() {
    if (FPhase != TPhase::Dealing) return std::nullopt;
    if (FShoe.Burnt() && !FBurnShown) {
        FBurnShown = true;
        TDealtCard burn;
        burn.Burn = true;
        FRoundCards.push_back(burn);
        return burn;
    }
    const std::optional<TDealtCard> card = Step();
    if (card) FRoundCards.push_back(*card);
    // Only a round cut short gets here; one that ended in the usual way is at Done already.
    // Decisions graded before the cards ran out stay in the sums.
    if (!card && FRanOut && FStage != TStage::Done) {
        // The round cannot be finished: it is void, its bets neither won nor lost.
        FSum.Hands -= static_cast<int>(FBoxes.size());
        for (TBoxPlay &box : FBoxes)
            box.Results.assign(box.Hands.size(), 0.0);
        FStage = TStage::Done;
        EndRound();
    }
    return card;
}

// Whether some hand's result still hangs on the dealer's total: busts, surrenders and naturals do
// not.
bool TPracticeSession::AnyLive() const {
    for (const TBoxPlay &box : FBoxes)
        for (const TPlayerHand &h : box.Hands)
            if (!h.Surrendered && !Natural(h) && TotalOf(h.Cards).Total <= 21) return true;
    return false;
}

void TPracticeSession::StartPlay() {
    FStage = TStage::Hands;
    FBoxAt = FHandAt = 0;
}

// Moves through the stages until there is a card to show or a reason to stop. It keeps its place
// in FStage, FInitialAt, FBoxAt and FHandAt, so the next call goes on from there. Nothing is
// returned for insurance, for a decision, for an empty shoe and for a finished round.
std::optional<TDealtCard> TPracticeSession::Step() {
    const odds::Rules &rules = FSettings.Rules;
    const int boxes = static_cast<int>(FBoxes.size());
    for (;;) {
        switch (FStage) {
        case TStage::Initial: {
            // Dealing order: a card to each box, the up card, a second card to each box, then the
            // hole card where the dealer takes one.
            const int total = rules.HoleCard ? 2 * boxes + 2 : 2 * boxes + 1;
            if (FInitialAt < total) {
                // With two boxes and a hole card, 0 and 1 go to the boxes, 2 is the up card, 3 and
                // 4 go to the boxes again (3 - 2 - 1 = 0) and 5 is the hole card.
                const int i = FInitialAt++;
                TDealtCard card;
                card.FaceDown = i == 2 * boxes + 1;
                const std::optional<int> code = Draw(card.FaceDown);
                if (!code) return std::nullopt;
                card.Code = *code;
                if (i == boxes || card.FaceDown) {
                    card.Dealer = true;
                    FDealer.push_back(*code);
                    if (card.FaceDown) {
                        FHoleCode = *code;
                        FHoleDown = true;
                    }
                } else {
                    TBoxPlay &box = FBoxes[static_cast<std::size_t>(i < boxes ? i : i - boxes - 1)];
                    card.Box = box.Number;
                    box.Hands[0].Cards.push_back(*code);
                }
                return card;
            }
            // Set before the stop for insurance, so that dealing goes on with the peek once the
            // last box has answered, and the offer is not made twice.
            FStage = TStage::Peek;
            if (rules.HoleCard && FDealer[0] == cdAce) {
                FPhase = TPhase::Insurance;
                FBoxAt = 0;
                return std::nullopt;
            }
            continue;
        }
        case TStage::Peek: {
            const int up = ShoeValue(FDealer[0]);
            // Looks at the hole card while it is still face down to the player. A ten up is peeked
            // under too, without insurance.
            if (rules.HoleCard && (up == 1 || up == 10) && Blackjack(FDealer)) {
                // The dealer's blackjack ends the round before anyone acts.
                FHoleDown = false;
                // Must come before EndRound, whose question is made from the cards the shoe counts
                // as seen.
                FShoe.Show(FHoleCode);
                TDealtCard card;
                card.Code = FHoleCode;
                card.Dealer = true;
                card.Turned = true;
                FStage = TStage::Done;
                Settle();
                EndRound();
                return card;
            }
            StartPlay();
            continue;
        }
        case TStage::Hands: {
            while (FBoxAt < boxes) {
                TBoxPlay &box = FBoxes[static_cast<std::size_t>(FBoxAt)];
                // The size is read afresh on each turn, as a split adds a hand to the box being
                // played.
                if (FHandAt >= static_cast<int>(box.Hands.size())) {
                    ++FBoxAt;
                    FHandAt = 0;
                    continue;
                }
                TPlayerHand &h = box.Hands[static_cast<std::size_t>(FHandAt)];
                // A hand of a split, a hit or a double waits for its card.
                const bool wants = h.Cards.size() < 2 || FPendingCard;
                if (wants) {
                    FPendingCard = false;
                    const std::optional<int> code = Draw();
                    if (!code) return std::nullopt;
                    h.Cards.push_back(*code);
                    TDealtCard card;
                    card.Code = *code;
                    card.Box = box.Number;
                    card.Hand = FHandAt;
                    return card;
                }
                // Nothing to ask: the hand is closed, a natural, bust or at 21.
                if (h.Stood || h.Surrendered || h.Doubled || Natural(h) || TotalOf(h.Cards).Total >= 21) {
                    ++FHandAt;
                    continue;
                }
                const std::array<bool, odds::kMoves> allowed = Allowed();
                if (std::count(allowed.begin(), allowed.end(), true) <= 1) {
                    // Split aces with their one card: nothing to decide.
                    h.Stood = true;
                    ++FHandAt;
                    continue;
                }
                FPhase = TPhase::Play;
                return std::nullopt;
            }
            FStage = TStage::DealerTurn;
            continue;
        }
        case TStage::DealerTurn: {
            TDealtCard card;
            card.Dealer = true;
            // The hole card is turned even when every hand is bust, so that it is seen and
            // counted.
            if (FHoleDown) {
                FHoleDown = false;
                FShoe.Show(FHoleCode);
                card.Code = FHoleCode;
                card.Turned = true;
                return card;
            }
            bool standing = false; // a hand not bust is still to be settled
            for (const TBoxPlay &box : FBoxes)
                for (const TPlayerHand &h : box.Hands)
                    standing = standing || TotalOf(h.Cards).Total <= 21;
            const bool second = FDealer.size() < 2 && standing;
            // Without a hole card the dealer takes a second card for any hand not bust, a natural
            // among them, since a blackjack may still turn up. Further cards need a live hand:
            // against a lone natural, a 9 up and a 7 drawn stop at 16.
            if (second || (AnyLive() && DealerDraws(FDealer, rules.HitSoft17))) {
                const std::optional<int> code = Draw();
                if (!code) return std::nullopt;
                card.Code = *code;
                FDealer.push_back(*code);
                return card;
            }
            FStage = TStage::Done;
            Settle();
            EndRound();
            return std::nullopt;
        }
        case TStage::Done:
            return std::nullopt;
        }
    }
}

// Leaves one result a hand, in the order of Hands. Needs the dealer's cards complete, and runs
// once a round, as it adds to the running result.
void TPracticeSession::Settle() {
    for (TBoxPlay &box : FBoxes) {
        box.Results.clear();
        for (const TPlayerHand &h : box.Hands) {
            // Named with its namespace because the method of the same name hides the free
            // function.
            box.Results.push_back(practice::Settle(h, FDealer, FSettings.Rules));
            FSum.Result += box.Results.back();
        }
        if (box.Insured) {
            // Hands[0].Bet is still the box's first bet here: a split copies it and a double only
            // sets a flag.
            box.InsuranceResult = SettleInsurance(box.Hands[0].Bet, FDealer);
            FSum.Result += box.InsuranceResult;
        }
    }
}

void TPracticeSession::EndRound() {
    // Drawn every round, so that whether one is asked never depends on what came before.
    const bool ask = FScheduler.AskAfterDeal();
    // Reaching the cut does not break a round off; it is looked at only here, and a count question
    // then always closes the shoe.
    FShoeEnding = FShoe.CutReached() || FRanOut;
    if (ask || FShoeEnding) {
        FQuestion = AskCount(FSettings.Count, FShoe.Decks(), FShoe.Seen(), FShoe.CardsSeen());
        FPhase = TPhase::CountCheck;
        return;
    }
    FPhase = TPhase::Bet;
}

// The only way out of a count check. After the shoe's last one the phase is ShoeOver, in which
// PlaceBet refuses.
std::optional<TCountGrade> TPracticeSession::AnswerCount(const TCountAnswer &answer) {
    if (FPhase != TPhase::CountCheck) return std::nullopt;
    const TCountGrade grade = GradeCount(FQuestion, answer);
    ++(grade.Right() ? FSum.ChecksRight : FSum.ChecksWrong);
    FPhase = FShoeEnding ? TPhase::ShoeOver : TPhase::Bet;
    return grade;
}

// Gives the box's number, not its index, and 0 once every box has been played. During insurance it
// is the box being asked.
int TPracticeSession::CurrentBox() const {
    if (FBoxAt < 0 || FBoxAt >= static_cast<int>(FBoxes.size())) return 0;
    return FBoxes[static_cast<std::size_t>(FBoxAt)].Number;
}

int TPracticeSession::CurrentHand() const {
    return FHandAt;
}

// Asks the boxes one at a time, using FBoxAt for its place. The choice holds even when it could
// not be graded; it is then left out of the sums.
std::optional<TInsuranceGrade> TPracticeSession::Insure(bool take, double seconds) {
    if (FPhase != TPhase::Insurance) return std::nullopt;
    const TInsuranceGrade grade = GradeInsurance(FShoe.Unseen(), FSettings.Rules, take);
    FBoxes[static_cast<std::size_t>(FBoxAt)].Insured = take;
    if (grade.Graded) {
        ++FSum.Decisions;
        if (grade.Cost > 100 * TGrade::kNoCost) ++FSum.Mistakes;
        FSum.LostBest += grade.Cost;
        // Basic strategy declines, which is worth 0, so taking costs minus its value: a value of
        // -0.04 adds 4 and one of 0.02 takes off 2.
        FSum.LostBasic += take ? -100 * grade.Value : 0.0;
        FSum.Seconds += seconds;
    }
    if (++FBoxAt >= static_cast<int>(FBoxes.size())) {
        // Back to the first box, where the peek and then the hands begin.
        FBoxAt = 0;
        FPhase = TPhase::Dealing;
    }
    return grade;
}

// Gives an empty decision when no hand is being played. A hole card still face down counts as
// unseen, as the player does not know it.
TDecision TPracticeSession::CurrentDecision() const {
    TDecision d;
    if (FBoxAt >= static_cast<int>(FBoxes.size()) || FDealer.empty()) return d;
    const TBoxPlay &box = FBoxes[static_cast<std::size_t>(FBoxAt)];
    if (FHandAt >= static_cast<int>(box.Hands.size())) return d;
    d.Cards = box.Hands[static_cast<std::size_t>(FHandAt)].Cards;
    d.Up = FDealer[0];
    d.Unseen = FShoe.Unseen();
    d.SplitBox = box.Hands.size() > 1;
    d.HandsInBox = static_cast<int>(box.Hands.size());
    return d;
}

std::array<bool, odds::kMoves> TPracticeSession::Allowed() const {
    return AllowedMoves(CurrentDecision(), FSettings.Rules);
}

// Grades the move, then marks the hand; any card it calls for is drawn by the next DealNext. The
// range is tested before Allowed is indexed by the move.
std::optional<TGrade> TPracticeSession::Play(odds::Move move, double seconds) {
    if (FPhase != TPhase::Play || move < 0 || move >= odds::kMoves || !Allowed()[move]) return std::nullopt;
    // Taken before the hand changes, since the grade is for the cards the player was looking at.
    const TDecision decision = CurrentDecision();
    const TGrade grade = GradeMove(decision, move, FSettings.Rules);
    // Logged even when the engine could not value the hand, while the sums take graded moves only.
    FLog.push_back({decision, grade, seconds});
    if (grade.Graded()) {
        ++FSum.Decisions;
        if (grade.Mistake()) ++FSum.Mistakes;
        FSum.LostBest += grade.Cost;
        // Signed, unlike LostBest: with basic strategy's move worth 0.10 and the chosen one 0.12,
        // LostBasic falls by 2.
        if (grade.Basic && grade.Allowed[*grade.Basic])
            FSum.LostBasic += 100 * (grade.Value[*grade.Basic] - grade.Value[move]);
        FSum.Seconds += seconds;
    }
    std::vector<TPlayerHand> &hands = FBoxes[static_cast<std::size_t>(FBoxAt)].Hands;
    TPlayerHand &h = hands[static_cast<std::size_t>(FHandAt)];
    switch (move) {
    case odds::kStand:
        h.Stood = true;
        break;
    case odds::kHit:
        FPendingCard = true;
        break;
    case odds::kDouble:
        // The bet stays as it was; the flag alone marks the double, and closes the hand once its
        // card is in.
        h.Doubled = true;
        FPendingCard = true;
        break;
    // Both hands are left with one card, and Step gives each its second when its turn comes.
    case odds::kSplit: {
        TPlayerHand second;
        second.Bet = h.Bet;
        second.FromSplit = true;
        second.Cards.push_back(h.Cards.back());
        h.Cards.pop_back();
        h.FromSplit = true;
        // Put right after the hand in play, so that one is finished first. It has to be the last
        // step, since the insertion may move the hands in memory and leave h pointing nowhere.
        hands.insert(hands.begin() + FHandAt + 1, second);
        break;
    }
    case odds::kSurrender:
        h.Surrendered = true;
        break;
    case odds::kMoves:
        break;
    }
    FPhase = TPhase::Dealing;
    return grade;
}

// Adds the bets' costs to a copy, so it can be asked for at any time and repeatedly without
// counting them twice. Rounds whose bet has no grade add nothing.
TPracticeSummary TPracticeSession::Summary(std::int64_t date) const {
    TPracticeSummary sum = FSum;
    for (const std::optional<TBetGrade> &bet : FBetGrades)
        if (bet) sum.BetsCost += bet->Cost;
    sum.Date = date;
    return sum;
}

} // namespace practice
