// SPDX-License-Identifier: GPL-3.0-or-later
#include "PracticeDealer.h"

#include "cards/Cards.h"

namespace practice {

// Totals hands from card codes and settles finished ones in the unit of their bets. The blackjack
// test, the dealer's drawing rule and both settlements all rest on the one total, so an ace is
// valued alike everywhere.
THandTotal TotalOf(const std::vector<int> &codes) {
    int hard = 0;
    bool ace = false;
    for (const int code : codes) {
        hard += ShoeValue(code);
        ace = ace || code == cdAce;
    }
    // Aces are summed as 1 and at most one is raised, since two elevens make 22: ace and six give
    // a soft 17, and a nine more gives a hard 16.
    if (ace && hard + 10 <= 21) return {hard + 10, true};
    return {hard, false};
}

bool Blackjack(const std::vector<int> &codes) {
    return codes.size() == 2 && TotalOf(codes).Total == 21;
}

bool DealerDraws(const std::vector<int> &dealer, bool hitSoft17) {
    if (dealer.size() < 2) return true;
    const THandTotal t = TotalOf(dealer);
    return t.Total < 17 || (hitSoft17 && t.Total == 17 && t.Soft);
}

bool Natural(const TPlayerHand &hand) {
    return !hand.FromSplit && Blackjack(hand.Cards);
}

double Settle(const TPlayerHand &hand, const std::vector<int> &dealer, const odds::Rules &rules) {
    const bool dealerBlackjack = Blackjack(dealer);
    if (hand.Surrendered) {
        const bool lostWhole = dealerBlackjack && !rules.HoleCard && !rules.SurrenderKeepsHalf;
        return lostWhole ? -hand.Bet : -hand.Bet / 2;
    }
    if (Natural(hand)) return dealerBlackjack ? 0 : hand.Bet * (rules.SixToFive ? 1.2 : 1.5);
    const int total = TotalOf(hand.Cards).Total;
    // A bust hand is settled before the dealer's total is looked at, so it loses even when he
    // busts too.
    if (dealerBlackjack || total > 21) return -hand.Stake();
    const int dealerTotal = TotalOf(dealer).Total;
    if (dealerTotal > 21 || total > dealerTotal) return hand.Stake();
    return total == dealerTotal ? 0 : -hand.Stake();
}

double SettleInsurance(double bet, const std::vector<int> &dealer) {
    // For a hand's bet of 10 the insurance stake is 5: it wins 10 or loses 5.
    return Blackjack(dealer) ? bet : -bet / 2;
}

} // namespace practice
