// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeGrade.h"

#include "PracticeDealer.h"
#include "cards/Cards.h"
#include "text/Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace practice {

// Grades the player's moves, insurance and bets by the expected value they give up, and words the
// results. A decision's card codes are turned into plain values for the odds functions, and the
// chosen move and basic strategy's move are then measured on the same evaluation. The grade
// structs carry the figures to the text functions, which work out no odds themselves. Move and
// insurance costs are in percent of the hand's bet, which is why they are compared with 100 times
// kNoCost; a bet's cost is in the unit of the bet itself.
odds::Spot SpotOf(const TDecision &d) {
    odds::Spot spot;
    spot.shoe = d.Unseen;
    spot.up = ShoeValue(d.Up);
    for (const int code : d.Cards)
        spot.cards.push_back(ShoeValue(code));
    spot.splitBox = d.SplitBox;
    spot.handsInBox = d.HandsInBox;
    return spot;
}

// Works the moves out from the table's rules alone, without the odds. BasicPlay uses the result to
// fit the advice to the table, and GradeMove falls back on it when the odds are refused. Fewer
// than two cards or a bust hand allow nothing, and any 21 may only stand.
std::array<bool, odds::kMoves> AllowedMoves(const TDecision &d, const odds::Rules &rules) {
    std::array<bool, odds::kMoves> allowed{};
    if (d.Cards.size() < 2) return allowed;
    const THandTotal t = TotalOf(d.Cards);
    if (t.Total > 21) return allowed;
    allowed[odds::kStand] = true;
    const bool twoCards = d.Cards.size() == 2;
    const bool natural = !d.SplitBox && twoCards && t.Total == 21;
    if (natural || t.Total == 21) return allowed;
    const bool splitAces = d.SplitBox && d.Cards[0] == cdAce;
    // Split aces get neither a hit nor a double; beyond standing, only another split can be open
    // to them.
    if (!splitAces) {
        allowed[odds::kHit] = true;
        allowed[odds::kDouble] = twoCards && (!d.SplitBox || rules.DoubleAfterSplit) &&
                                 (rules.DoubleAny || (t.Total >= 9 && t.Total <= 11));
    }
    // Compared by value, so two ten-valued cards with different codes may be split here, while
    // BasicMove takes only equal codes for a pair.
    const bool pair = twoCards && ShoeValue(d.Cards[0]) == ShoeValue(d.Cards[1]);
    // A hand count below one is read as one hand. With MaxHands at 4, a box of three hands may
    // split once more and a box of four may not.
    allowed[odds::kSplit] =
        pair && std::max(1, d.HandsInBox) < rules.MaxHands && (!splitAces || rules.ResplitAces);
    const int up = ShoeValue(d.Up);
    // An ace up needs SurrenderAce as well as Surrender.
    allowed[odds::kSurrender] = !d.SplitBox && twoCards && rules.Surrender && (up != 1 || rules.SurrenderAce);
    return allowed;
}

// Asks BasicMove for its advice and turns it into a move the table allows. The result is empty
// where BasicMove has no advice or the hand is bust.
std::optional<odds::Move> BasicPlay(const TDecision &d, const odds::Rules &rules) {
    const std::array<bool, odds::kMoves> allowed = AllowedMoves(d, rules);
    TBasicSpot spot;
    spot.Cards = d.Cards;
    spot.Up = d.Up;
    spot.Surrender = rules.Surrender;
    spot.SurrenderAce = rules.SurrenderAce;
    spot.SplitBox = d.SplitBox;
    spot.HandsInBox = d.HandsInBox;
    spot.MaxHands = rules.MaxHands;
    spot.ResplitAces = rules.ResplitAces;
    // BasicMove then plays a pair that may not be split by its total, so a Split that comes back
    // needs no further check.
    spot.MaySplit = allowed[odds::kSplit];
    for (int round = 0; round < 3; ++round) {
        const std::optional<TBasicMove> move = BasicMove(spot);
        if (!move || *move == TBasicMove::None) return std::nullopt;
        switch (*move) {
        case TBasicMove::None:
            return std::nullopt;
        case TBasicMove::Stand:
            return odds::kStand;
        case TBasicMove::Hit:
            if (allowed[odds::kHit]) return odds::kHit;
            return odds::kStand; // split aces that took their card
        case TBasicMove::Double:
            if (allowed[odds::kDouble]) return odds::kDouble;
            // A refused double becomes a hit: an 11 in a split box hits where doubling after a
            // split is barred.
            return allowed[odds::kHit] ? odds::kHit : odds::kStand;
        case TBasicMove::Split:
            return odds::kSplit; // asked only where it is allowed
        case TBasicMove::Surrender:
            if (allowed[odds::kSurrender]) return odds::kSurrender;
            // With the flag cleared BasicMove cannot return Surrender again, so the second pass
            // settles the move. Eights against a ten in a split box show it: surrender is refused
            // there, and the next pass splits them.
            spot.Surrender = false; // played on as a table without surrender would
            break;
        }
    }
    return std::nullopt;
}

// Evaluates the spot once and reads the chosen move, the best move and basic strategy's move from
// the same table of values, so their costs can be compared directly.
TGrade GradeMove(const TDecision &d, odds::Move chosen, const odds::Rules &rules) {
    TGrade grade;
    grade.Chosen = chosen;
    const odds::HandOdds hand = odds::EvaluateHand(SpotOf(d), rules);
    grade.Refusal = hand.refusal;
    // A refused evaluation has no values to compare, so the grade leaves early with the reason and
    // the moves the rules allow.
    if (hand.refusal != odds::Refusal::None) {
        grade.Allowed = AllowedMoves(d, rules);
        return grade;
    }
    grade.Value = hand.value;
    grade.Allowed = hand.allowed;
    grade.Best = hand.best;
    const double best = hand.value[hand.best];
    // Values are per unit bet: a best move worth -0.04 against a chosen one worth -0.10 costs 6
    // percent.
    if (hand.allowed[chosen]) grade.Cost = std::max(0.0, 100 * (best - hand.value[chosen]));
    grade.Basic = BasicPlay(d, rules);
    if (grade.Basic && hand.allowed[*grade.Basic]) {
        grade.BasicCost = std::max(0.0, 100 * (best - hand.value[*grade.Basic]));
        // Basic strategy counts as differing only when its move loses more than the tolerance, so
        // a near tie with the best move is not reported.
        grade.BasicDiffers = grade.BasicCost > 100 * TGrade::kNoCost;
    }
    return grade;
}

TInsuranceGrade GradeInsurance(const odds::Counts &unseen, const odds::Rules &rules, bool taken) {
    TInsuranceGrade grade;
    grade.Taken = taken;
    // The up card is given as 1, the ace, the card insurance is offered against.
    const odds::DealerOdds dealer = odds::DealerOutcomes(unseen, 1, rules);
    if (!dealer.ok) return grade;
    grade.Graded = true;
    // The insurance stake is half the hand's bet, so halving its value per unit staked gives a
    // figure per unit of the hand's bet: 0.04 becomes 0.02.
    grade.Value = dealer.insurance / 2;
    grade.BestTake = grade.Value > 0;
    const double best = std::max(0.0, grade.Value);
    // Declining is worth exactly zero. At a value of 0.02 declining costs 2 and taking costs
    // nothing; at -0.03 taking costs 3 and declining nothing.
    grade.Cost = 100 * (best - (taken ? grade.Value : 0.0));
    // Basic strategy is taken as never insuring, so it gives up the whole of any positive value.
    grade.BasicCost = 100 * best;
    return grade;
}

TBetGrade GradeBet(double bet, const odds::RoundOdds &round, const odds::BetLimits &limits,
                   const odds::Rules &rules) {
    TBetGrade grade;
    grade.Bet = bet;
    grade.Edge = round.value;
    if (odds::ValidLimits(limits))
        grade.Suggested = odds::SuggestBet(round.value, round.variance, limits, rules).bet;
    // With an edge of 0.01, betting 10 where 50 is suggested costs 0.4. With an edge of -0.005,
    // betting 10 where 0 is suggested costs 0.05. A bet above the suggestion at a positive edge
    // gives a negative product, which is cut to zero.
    grade.Cost = std::max(0.0, round.value * (grade.Suggested - bet));
    return grade;
}

const char *MoveName(odds::Move move, int lang) {
    switch (move) {
    case odds::kStand:
        return Say(TText::OddsMoveStand, lang);
    case odds::kHit:
        return Say(TText::OddsMoveHit, lang);
    case odds::kDouble:
        return Say(TText::OddsMoveDouble, lang);
    case odds::kSplit:
        return Say(TText::OddsMoveSplit, lang);
    case odds::kSurrender:
        return Say(TText::OddsMoveSurrender, lang);
    case odds::kMoves:
        break;
    }
    return "";
}

std::string Decimal(double value, int places, int lang) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string out = text;
    // The comparison serves as the start index, 1 to drop the sign and 0 to keep the text whole:
    // -0.004 at two places becomes 0.00. This must precede the change to a comma, which is not
    // among the characters searched for.
    if (out.find_first_not_of("-0.") == std::string::npos) out = out.substr(out[0] == '-'); // no "-0.00"
    if (lang == kRussian) std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

std::string Percent(double value, int lang) {
    return Decimal(value, 2, lang);
}

std::string GradeText(const TGrade &grade, int lang) {
    if (!grade.Graded()) return Say(TText::PracticeNotGraded, lang);
    const std::string chosen = MoveName(grade.Chosen, lang);
    const std::string best = MoveName(grade.Best, lang);
    std::string text = grade.Mistake()
                           ? Say(TText::PracticeCost, lang,
                                 {{"move", chosen}, {"cost", Percent(grade.Cost, lang)}, {"best", best}})
                           : Say(TText::PracticeBest, lang, {{"move", chosen}});
    // The second line appears only where following basic strategy would itself have cost something
    // here, whether or not the player chose well.
    if (grade.BasicDiffers && grade.Basic)
        text += "\n" + Say(TText::PracticeBasicDiffers, lang,
                           {{"basic", MoveName(*grade.Basic, lang)}, {"best", best}});
    return text;
}

std::string InsuranceText(const TInsuranceGrade &grade, int lang) {
    if (!grade.Graded) return Say(TText::PracticeNotGraded, lang);
    auto name = [lang](bool take) {
        return Say(take ? TText::PracticeInsure : TText::PracticeNoInsurance, lang);
    };
    const std::string chosen = name(grade.Taken), best = name(grade.BestTake);
    // A cost within the tolerance is worded as the best choice, even when BestTake names the other
    // one.
    std::string text = grade.Cost > 100 * TGrade::kNoCost
                           ? Say(TText::PracticeCost, lang,
                                 {{"move", chosen}, {"cost", Percent(grade.Cost, lang)}, {"best", best}})
                           : Say(TText::PracticeBest, lang, {{"move", chosen}});
    if (grade.BasicCost > 100 * TGrade::kNoCost)
        text += "\n" + Say(TText::PracticeBasicDiffers, lang, {{"basic", name(false)}, {"best", best}});
    return text;
}

std::string BetText(const TBetGrade &grade, int lang) {
    // Whole amounts are shown without decimals and others with two: 25 stays 25, and 12.5 becomes
    // 12.50.
    auto amount = [lang](double value) { return Decimal(value, value == std::floor(value) ? 0 : 2, lang); };
    std::string text = grade.Suggested > 0
                           ? Say(TText::PracticeBetGrade, lang,
                                 {{"bet", amount(grade.Bet)}, {"suggested", amount(grade.Suggested)}})
                           : Say(TText::PracticeBetNone, lang, {{"bet", amount(grade.Bet)}});
    if (grade.Cost > 0)
        text += "\n" + Say(TText::PracticeBetCost, lang, {{"cost", Decimal(grade.Cost, 3, lang)}});
    return text;
}

} // namespace practice
